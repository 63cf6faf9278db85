#include "app/quit_questions.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include <vector>

#include "editor/design_document.h"

namespace {

// The framework's own question before a design closes, over its window.
int AskToSave(wxDocument& design) {
  return wxMessageBox(wxString::Format(_("Do you want to save changes to %s?"), design.GetUserReadableName()),
                      wxTheApp->GetAppDisplayName(), wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE,
                      design.GetDocumentWindow());
}

bool AskThenSave(wxDocManager& manager) {
  // Weak: a design that closes while a later question shows is passed by.
  std::vector<wxWeakRef<wxDocument>> to_save;
  std::vector<wxWeakRef<wxDocument>> to_discard;
  for (wxDocument* design : manager.GetDocumentsVector()) {
    // Asked about at rest: its run stopped, its drag or typed text ended.
    if (auto* at_rest = dynamic_cast<CDesignDocument*>(design)) at_rest->SettleForClose();
    if (!design->IsModified()) continue;
    switch (AskToSave(*design)) {
      case wxYES:
        to_save.emplace_back(design);
        break;
      case wxNO:
        to_discard.emplace_back(design);
        break;
      default:
        return false;
    }
  }
  for (wxDocument* design : to_save) {
    if (design != nullptr && !design->Save()) return false;
  }
  for (wxDocument* design : to_discard) {
    if (design != nullptr) design->Modify(false);
  }
  return true;
}

}  // namespace

bool CQuitQuestions::AskAll(wxDocManager& manager) {
  asking_ = true;
  const bool go_on = AskThenSave(manager);
  asking_ = false;
  return go_on;
}
