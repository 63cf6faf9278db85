/*
 * Runs the finder pane around a CFinderModel: each control's event changes the model, and
 * ShowModel then redraws both lists and the preview from it. Construction makes and binds the
 * controls first and ends with InitDialog, which leads to OnInitDialogBar for the first search,
 * the grip and the stored list height. Sizes come from LayoutFinder, applied by LayoutControls
 * after a resize or a drag of the grip. Placing and editing are left to the main window, reached
 * by command.
 */
#include "library/gui/get_find_wnd.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "library/finder_layout.h"
#include "library/gui/dialog_controls.h"
#include "library/gui/symbol_preview_wnd.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "simulation/gui/resize_wnd.h"

namespace {

constexpr wchar_t kListHeightValue[] = L"SymbolTreeHeightPx";

// The pane's controls in dialog units: position and size.
struct Place {
  int x, y, w, h;
};
constexpr Place kLibraryLabel{4, 6, 30, 8};
constexpr Place kCombo{4, 17, 206, 12};
constexpr Place kSearchLabel{4, 36, 21, 8};
constexpr Place kSearch{4, 47, 206, 14};
constexpr Place kModelOnly{7, 68, 128, 10};
constexpr Place kList{4, 85, 206, 209};
constexpr Place kPreview{4, 300, 206, 127};

// The main window handles the finder's commands as its design view does.
// The command is handled before this returns, not queued: a placement the
// user chose has started before the next click reaches the view, however
// busy the program is.
void SendToMainWindow(int command) {
  // Without a main window, as while the program closes, the command is dropped.
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top == nullptr) return;
  wxCommandEvent event(wxEVT_MENU, ToWxId(command));
  event.SetEventObject(top);
  top->HandleWindowEvent(event);
}

}  // namespace

CGetFindWnd::CGetFindWnd(wxWindow* parent, wxWindowID id) : CInitDialogBar(parent, id) {
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  const auto rect = [this](const Place& p) { return DialogRect(this, p.x, p.y, p.w, p.h); };
  libraryLabel_ = new wxStaticText(this, wxID_ANY, L"库列表:");
  combo_ = new wxChoice(this, wxID_ANY);
  searchLabel_ = new wxStaticText(this, wxID_ANY, L"搜索:");
  search_ = new wxTextCtrl(this, wxID_ANY, L"");
  modelOnly_ = new wxCheckBox(this, wxID_ANY, L"仅检索有仿真模型的元件");
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  preview_ = new CSymbolPreviewWnd(this, wxID_ANY);
  const std::pair<wxWindow*, Place> places[] = {
      {libraryLabel_, kLibraryLabel}, {combo_, kCombo}, {searchLabel_, kSearchLabel},
      {search_, kSearch}, {modelOnly_, kModelOnly}, {list_, kList}, {preview_, kPreview}};
  for (const auto& [control, place] : places) control->SetSize(rect(place));

  // The three filters and the list share one pattern: tell the model, then ShowModel. ShowModel
  // never writes to the search box or the check box, so typing keeps its caret and raises no
  // second text event.
  combo_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    model_.SelectLibrary(combo_->GetSelection());
    ShowModel();
  });
  search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    model_.SetSearchText(search_->GetValue().ToStdWstring());
    ShowModel();
  });
  modelOnly_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    model_.SetModelOnly(modelOnly_->IsChecked());
    ShowModel();
  });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    model_.SelectResult(list_->GetSelection());
    ShowModel();
  });
  list_->Bind(wxEVT_LISTBOX_DCLICK, &CGetFindWnd::OnResultDoubleClick, this);
  list_->Bind(wxEVT_CONTEXT_MENU, &CGetFindWnd::OnResultMenu, this);
  Bind(wxEVT_SIZE, &CGetFindWnd::OnSize, this);
  // The grip made in OnInitDialogBar carries this same id; its drags arrive here as menu commands.
  Bind(wxEVT_MENU, &CGetFindWnd::OnGripDragged, this, ToWxId(ID_HORZ_RESIZE));
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown()) search_->SetFocus();
    event.Skip();
  });
  // Must come last: it runs OnInitDialogBar, which uses the controls made above. The call reaches
  // this class's override because the base part is already built.
  InitDialog();
}

bool CGetFindWnd::OnInitDialogBar() {
  CInitDialogBar::OnInitDialogBar();
  const wxFont font = DialogFont();
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           libraryLabel_, searchLabel_, list_, combo_, search_, modelOnly_})
    control->SetFont(font);
  model_.SearchAllLibraries();
  ShowModel();
  // The grip is made only once, even if the initialisation runs again. Until it exists
  // LayoutControls does nothing, which covers size events that come during construction.
  if (grip_ == nullptr) {
    grip_ = new CResizeWnd(this, ToWxId(ID_HORZ_RESIZE));
    grip_->SetSize(0, 0, 10, 10);
    grip_->SetOwnerCursor(wxCursor(wxCURSOR_SIZENS));
  }
  // The height given by kList is the default when no height has been stored.
  listHeight_ = CRegistry::GetInt(kListHeightValue, list_->GetSize().y);
  list_->SetSize(list_->GetPosition().x, list_->GetPosition().y, list_->GetSize().x, listHeight_);
  LayoutControls();
  return true;
}

// The preview always shows part 0 of the chosen component. The two counters remember which
// revision each control shows, so unchanged lists are not filled again.
void CGetFindWnd::ShowModel() {
  ShowListModel(*combo_, model_.Combo(), comboShown_);
  ShowListModel(*list_, model_.Results(), listShown_);
  preview_->ShowSymbol(model_.Chosen(), 0);
}

void CGetFindWnd::RefreshFinder() {
  model_.Refresh();
  ShowModel();
}

// The model has to let go of the library first; the redraw then takes its records out of the
// controls.
void CGetFindWnd::ReleaseLibrary(const CLibraryStore& library) {
  model_.ReleaseLibrary(library);
  // Neither the list nor the preview may show a record once it is freed.
  ShowModel();
}

LibraryNameRecord* CGetFindWnd::TakeChosenComponent() { return model_.TakeChosenComponent(); }

// The list's place and height and the preview's left edge go into LayoutFinder, which returns the
// new rectangles. The choice and the search box keep their place and height and only stretch to
// the common right edge: one starting at 8 with the edge at 300 becomes 292 wide.
void CGetFindWnd::LayoutControls() {
  if (grip_ == nullptr) return;
  const wxSize client = GetClientSize();
  const wxPoint listAt = list_->GetPosition();
  const FinderLayout layout = LayoutFinder(client.x, client.y, listAt.x, listAt.y,
                                           list_->GetSize().y, preview_->GetPosition().x);
  const auto place = [](wxWindow* window, const DeviceRect& r) {
    window->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
  };
  place(list_, layout.list);
  place(grip_, layout.grip);
  place(preview_, layout.preview);
  for (wxWindow* control : {static_cast<wxWindow*>(combo_), static_cast<wxWindow*>(search_)}) {
    const wxRect r = control->GetRect();
    control->SetSize(r.x, r.y, layout.controlsRight - r.x, r.height);
  }
}

void CGetFindWnd::OnSize(wxSizeEvent& event) {
  // Skipped first so that the base class still handles the size event.
  event.Skip();
  LayoutControls();
}

// Moves the border between list and preview while the preview's bottom stays put: a drag of 40
// makes a list of 300 pixels 340 high, and the preview starts 40 lower and is 40 shorter.
// LayoutControls then fits the result to the pane.
void CGetFindWnd::OnGripDragged(wxCommandEvent&) {
  const int d = grip_->DragDistance();
  const wxRect r = list_->GetRect();
  list_->SetSize(r.x, r.y, r.width, r.height + d);
  listHeight_ = r.height + d;
  CRegistry::SetInt(kListHeightValue, listHeight_);
  const wxRect p = preview_->GetRect();
  preview_->SetSize(p.x, p.y + d, p.width, p.height - d);
  LayoutControls();
}

void CGetFindWnd::OnResultDoubleClick(wxCommandEvent&) {
  // A double click can come with no line selected; there is then nothing to place.
  if (list_->GetSelection() == wxNOT_FOUND) return;
  SendToMainWindow(ID_SELECT_COMPONENT);
}

void CGetFindWnd::OnResultMenu(wxContextMenuEvent&) {
  wxMenu menu;
  menu.Append(ToWxId(ID_EDIT_COMPONENT), L"编辑元件");
  menu.Append(ToWxId(ID_SELECT_COMPONENT), L"选择元件");
  // The menu returns the chosen id instead of sending an event, so the command must be passed on
  // here. Closing the menu without a choice gives wxID_NONE.
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  if (chosen != wxID_NONE) SendToMainWindow(FromWxId(chosen));
}
