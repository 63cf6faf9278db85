/*
 * Creates one hidden child window for each pane and afterwards switches between them. Which pane
 * is current is not stored separately: ShowPane hides the other windows, and Shown looks for the
 * one left visible. An idle handler compares the current pane's editable state with the last one
 * seen and refreshes the controls when it differs.
 */
#include "editor/panes/gui/edit_toolbar.h"

#include "editor/panes/gui/label_pane_window.h"
#include "editor/panes/gui/pane_window.h"

namespace {

// The panes' sizes in dialog units.
wxSize PaneSize(int32_t resource) {
  // Sizes are chosen by the pane's resource number; one not listed gets 187 by 200.
  switch (resource) {
    case 333:
      return {235, 51};
    case 345:
      return {187, 354};
    case 336:
      return {187, 369};
    case 352:
      return {186, 359};
    default:
      return {187, 200};
  }
}

}  // namespace

CEditToolbar::CEditToolbar(wxWindow* owner, const wxRect& rect, CPropertyPanes& panes)
    : wxMiniFrame(owner, wxID_ANY, "Tool", rect.GetPosition(), rect.GetSize(),
                  wxCAPTION | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT |
                      wxFRAME_NO_TASKBAR) {
  for (CEditDlg* pane : panes.Panes()) {
    const wxSize size = PaneSize(pane->Resource());
    // The label pane is recognised by its address, since it needs the window class that adds radio
    // buttons and font and colour buttons.
    CPaneWindow* window = pane == &panes.labelEdit
                              ? new CLabelPaneWindow(this, panes.labelEdit, size)
                              : new CPaneWindow(this, *pane, size);
    window->Hide();
    // These pointers do not own the windows: the frame is their parent and destroys them.
    windows_.push_back(window);
  }
  Bind(wxEVT_IDLE, &CEditToolbar::OnIdle, this);
  // The window has no close button; it is hidden by its panes only.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
  });
}

CPaneWindow& CEditToolbar::Window(const CEditDlg& pane) {
  for (CPaneWindow* window : windows_)
    if (&window->Pane() == &pane) return *window;
  // A pane that is not hosted here gets the first window, so the list must not be empty.
  return *windows_.front();
}

CPaneWindow* CEditToolbar::Shown() {
  for (CPaneWindow* window : windows_)
    if (window->IsShown()) return window;
  return nullptr;
}

// With `shown` false the pane is still switched, sized and titled before the frame hides. Its own
// visible flag stays set, so Shown keeps returning it while the frame is hidden.
void CEditToolbar::ShowPane(CEditDlg& pane, const std::wstring& title, bool shown) {
  CPaneWindow& window = Window(pane);
  for (CPaneWindow* other : windows_)
    if (other != &window) other->Hide();
  SetClientSize(window.GetSize());
  window.SetPosition(wxPoint(0, 0));
  window.Show();
  window.Raise();
  SetTitle(wxString(title));
  if (shown) {
    // Showing without activating leaves the keyboard with the window the user is working in.
    if (!IsShown()) ShowWithoutActivating();
  } else {
    Hide();
  }
}

void CEditToolbar::OnIdle(wxIdleEvent& event) {
  // Skipping lets the toolkit's own idle work go on.
  event.Skip();
  CPaneWindow* shown = Shown();
  if (shown == nullptr || shown->Pane().Editable() == editable_) return;
  editable_ = shown->Pane().Editable();
  shown->ShowAll();
}

void CEditToolbar::PaneChanged(CEditDlg& pane) { Window(pane).ShowAll(); }

void CEditToolbar::FocusText(CEditDlg& pane) { Window(pane).FocusText(); }

void CEditToolbar::AskForText(CEditDlg& pane) {
  FocusText(pane);
  // The focus inside this window reaches the keyboard only while the window
  // is the active one, and the click on the sheet made the frame active.
  if (IsShown()) Raise();
}
