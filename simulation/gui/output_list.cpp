#include "simulation/gui/output_list.h"

#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include <utility>

#include "platform/command_ids.h"
#include "platform/user_messages.h"

COutputList::COutputList(wxWindow* parent, platform::IUserMessages& messages,
                         OutputMenuFactory contextMenu)
    : wxListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                wxLB_SINGLE | wxLB_HSCROLL | wxLB_ALWAYS_SB),
      messages_(messages),
      contextMenu_(std::move(contextMenu)) {
  Bind(wxEVT_CONTEXT_MENU, &COutputList::OnContextMenu, this);
  Bind(wxEVT_MENU, &COutputList::OnEditClear, this, ToWxId(ID_EDIT_CLEAR));
  Bind(wxEVT_MENU, &COutputList::OnEditCopy, this, ToWxId(ID_EDIT_COPY));
  Bind(wxEVT_MENU, &COutputList::OnViewOutput, this, ToWxId(ID_VIEW_OUTPUTWND));
}

void COutputList::AppendLine(const wxString& text) {
  if (text.empty()) return;
  const int line = Append(text);
  SetSelection(line);
  EnsureVisible(line);
}

void COutputList::OnContextMenu(wxContextMenuEvent& event) {
  const std::unique_ptr<wxMenu> menu = contextMenu_();
  wxPoint point = event.GetPosition();
  point = point == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(point);
  PopupMenu(menu.get(), point);
  SetFocus();
}

void COutputList::OnEditClear(wxCommandEvent&) { Clear(); }

// The lists offer no copy: the command only says so.
void COutputList::OnEditCopy(wxCommandEvent&) {
  messages_.MessageBox(L"复制输出", L"Kestrolin", MB_OK | MB_ICONEXCLAMATION);
}

// Hides the docking pane that holds the list: the nearest ancestor that a
// docking manager knows as a pane (the tabs have a manager of their own).
void COutputList::OnViewOutput(wxCommandEvent&) {
  for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
    wxAuiManager* manager = wxAuiManager::GetManager(window);
    if (!manager) continue;
    wxAuiPaneInfo& pane = manager->GetPane(window);
    if (pane.IsOk()) {
      pane.Hide();
      manager->Update();
      return;
    }
  }
}
