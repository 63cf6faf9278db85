/*
 * Builds a bottom-tabbed notebook of text lists and routes status lines to the first of them. The
 * lists share one font setting and one menu factory, and the notebook's own events stop at this
 * panel.
 */
#include "simulation/gui/output_wnd.h"

#include <wx/aui/auibook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "simulation/gui/output_list.h"

namespace {

struct TabText {
  const wchar_t* label;
  const wchar_t* placeholder;
};

// The order must match OutputTab: the constructor pairs kTabs[i] with lists_[i], and List indexes
// by the enum's value.
constexpr TabText kTabs[] = {
    {L"状态", L"操作状态显示在此处"},
    {L"运行", L"交互状态显示在此处"},
    {L"信息", L"其他信息显示在此处"},
};

}  // namespace

COutputWnd::COutputWnd(wxWindow* parent, platform::IUserMessages& messages,
                       const OutputMenuFactory& contextMenu)
    : wxPanel(parent, wxID_ANY) {
  // Flat tabs at the bottom, without close buttons; a tab can be dragged
  // aside to show two lists at once.
  tabs_ = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT);
  tabs_->SetArtProvider(new wxAuiSimpleTabArt);
  for (size_t i = 0; i < lists_.size(); ++i)
    lists_[i] = new COutputList(tabs_, messages, contextMenu);
  UpdateFonts();
  for (size_t i = 0; i < lists_.size(); ++i) {
    tabs_->AddPage(lists_[i], kTabs[i].label);
    // Append, unlike AppendLine, leaves the placeholder unselected.
    lists_[i]->Append(kTabs[i].placeholder);
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tabs_, 1, wxEXPAND);
  SetSizer(sizer);
}

bool COutputWnd::TryAfter(wxEvent& event) {
  // Returning false here keeps the event from going on to the parent; other events, such as menu
  // commands, still do.
  if (dynamic_cast<wxAuiNotebookEvent*>(&event) != nullptr) return false;
  return wxPanel::TryAfter(event);
}

void COutputWnd::AppendStatus(std::wstring_view text) {
  List(OutputTab::Status).AppendLine(wxString(text.data(), text.size()));
}

void COutputWnd::UpdateFonts() {
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  for (COutputList* list : lists_) list->SetFont(font);
}
