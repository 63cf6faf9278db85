/*
 * Installs wxWidgets' Chinese catalog and hooks into modal dialogs to label message boxes from it.
 */
#include "app/framework_texts.h"

#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

bool UseChineseFrameworkTexts() {
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_CHINESE_SIMPLIFIED);
  const bool loaded = translations->AddStdCatalog();
  // wxWidgets takes over the object and deletes it later. It is installed even when the catalog
  // was not found.
  wxTranslations::Set(translations);
  return loaded;
}

int CMessageBoxButtonTexts::Enter(wxDialog* dialog) {
  auto* box = dynamic_cast<wxMessageDialog*>(dialog);
  if (box != nullptr && !box->HasCustomLabels()) {
    // Texts, not stock ids: a stock id would bring back the toolkit's own.
    const auto text = [](int id) { return wxGetStockLabel(id, wxSTOCK_FOR_BUTTON); };
    box->SetYesNoCancelLabels(text(wxID_YES), text(wxID_NO), text(wxID_CANCEL));
    box->SetOKLabel(text(wxID_OK));
    box->SetHelpLabel(text(wxID_HELP));
  }
  // wxID_NONE lets the dialog open as usual; another value would be taken as its answer.
  return wxID_NONE;
}
