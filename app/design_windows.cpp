/*
 * Presents the main frame's notebook pages as a list of design windows and keeps the Window menu
 * in step with it. No list is stored: each call reads the notebook again through Child, and Find
 * searches it for a handle. A page's index also fixes its menu item, so FillWindowMenu and
 * ActivateItem must both count as Child does.
 */
#include "app/design_windows.h"

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/control.h>
#include <wx/menu.h>

#include <vector>

#include "app/child_frame.h"
#include "editor/kestrolin_view.h"
#include "platform/command_ids.h"

namespace {

bool IsWindowItem(int wxId) {
  const int command = FromWxId(wxId);
  return command >= ID_WINDOW_FIRST_CHILD && command <= ID_WINDOW_LAST_CHILD;
}

}  // namespace

std::vector<DesignWindowInfo> CDesignWindows::Windows() const {
  std::vector<DesignWindowInfo> windows;
  const wxAuiMDIChildFrame* active = frame_.GetActiveChild();
  // Child gives null past the last page, which ends the loop. A window without a CKestrolinView
  // counts as having its run over.
  for (size_t index = 0; CChildFrame* child = Child(index); ++index) {
    const auto* view = dynamic_cast<const CKestrolinView*>(child->GetView());
    windows.push_back({child, child->GetTitle().ToStdWstring(), child == active,
                       view == nullptr || view->IsRunOver()});
  }
  return windows;
}

void CDesignWindows::Activate(const void* window) {
  // The handle is only compared with the open pages and not dereferenced; one that matches none
  // does nothing.
  if (CChildFrame* child = Find(window)) child->Activate();
}

void CDesignWindows::Save(const void* window) {
  if (CChildFrame* child = Find(window); child != nullptr && child->GetDocument() != nullptr)
    child->GetDocument()->Save();
}

void CDesignWindows::Close(const void* window) {
  if (CChildFrame* child = Find(window)) child->Close();
}

void CDesignWindows::FillWindowMenu(wxMenu& menu) const {
  size_t position = 0;
  // The window-manager item both identifies the right menu and gives the position to insert at.
  if (menu.FindChildItem(ToWxId(ID_WINDOW_MANAGER), &position) == nullptr) return;
  const std::vector<DesignWindowInfo> windows = Windows();
  // The first window, titled "A&B", becomes "&1 A&&B"; the tenth gets "10 " without a mnemonic.
  std::vector<wxString> labels;
  for (size_t index = 0; index < windows.size(); ++index) {
    // More windows than reserved ids are left out, so labels may be shorter than windows.
    if (ID_WINDOW_FIRST_CHILD + static_cast<int>(index) > ID_WINDOW_LAST_CHILD) break;
    // The first nine windows are chosen by their digit.
    labels.push_back(wxString::Format(index < 9 ? L"&%zu %s" : L"%zu %s", index + 1,
                                      wxControl::EscapeMnemonics(windows[index].title)));
  }
  // The list shown: the window items just above the window-manager item.
  std::vector<wxMenuItem*> shown;
  size_t first = position;
  // Walks upwards from the manager item; inserting at the front restores top-to-bottom order for
  // the comparison.
  while (first > 0 && IsWindowItem(menu.FindItemByPosition(first - 1)->GetId())) {
    --first;
    shown.insert(shown.begin(), menu.FindItemByPosition(first));
  }
  bool same = shown.size() == labels.size();
  // Equal sizes are required first, which keeps labels[i] in range.
  for (size_t i = 0; same && i < shown.size(); ++i) same = shown[i]->GetItemLabel() == labels[i];
  if (same) {
    // Only the check mark may have moved.
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i]->IsChecked() != windows[i].active) shown[i]->Check(windows[i].active);
    return;
  }
  // Removes the old list and its separator, stopping at the first other item. With a command, a
  // separator, two windows and the manager at 4, items 3, 2 and 1 go and position ends at 1.
  for (size_t i = position; i-- > 0;) {
    wxMenuItem* item = menu.FindItemByPosition(i);
    if (!IsWindowItem(item->GetId()) && !item->IsSeparator()) break;
    menu.Destroy(item);
    --position;
  }
  if (labels.empty()) return;
  menu.InsertSeparator(position++);
  for (size_t index = 0; index < labels.size(); ++index)
    menu.InsertCheckItem(position++, ToWxId(ID_WINDOW_FIRST_CHILD + static_cast<int>(index)),
                         labels[index])
        ->Check(windows[index].active);
}

void CDesignWindows::ActivateItem(int wxId) {
  // The check also keeps the subtraction below from going negative before the cast to size_t.
  if (!IsWindowItem(wxId)) return;
  if (CChildFrame* child = Child(static_cast<size_t>(FromWxId(wxId) - ID_WINDOW_FIRST_CHILD)))
    child->Activate();
}

CChildFrame* CDesignWindows::Child(size_t index) const {
  wxAuiNotebook* tabs = frame_.GetNotebook();
  if (tabs == nullptr || index >= tabs->GetPageCount()) return nullptr;
  return dynamic_cast<CChildFrame*>(tabs->GetPage(index));
}

// Returns the page typed as CChildFrame, so callers need no cast from the untyped handle.
CChildFrame* CDesignWindows::Find(const void* window) const {
  for (size_t index = 0; CChildFrame* child = Child(index); ++index)
    if (child == window) return child;
  return nullptr;
}
