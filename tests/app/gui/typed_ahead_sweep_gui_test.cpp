// Keys typed while each dialog of the menus is being opened, in real
// windows: sent before the dialog shows, they wait for it and do there what
// the same keys typed one by one into the dialog shown do. The items come
// from the main frame's report, as in the dialog sweep.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <iostream>
#include <vector>

#include "tests/app/gui/dialog_sweep.h"
#include "tests/app/gui/quick_keys.h"

namespace {

using namespace dialog_sweep;
using testing_support::Pressed;
using testing_support::PumpUntil;
using testing_support::SendAtOnce;
using testing_support::Settle;
using testing_support::Stroke;
using testing_support::Typed;

// Keys that change something in a grid, a property grid, a list or a text:
// a move down and right, a value, a move that ends it, another value and
// another move.
const std::vector<Stroke> kKeys = {Pressed(WXK_DOWN), Pressed(WXK_RIGHT), Pressed(WXK_RIGHT), Typed("7"),
                                   Pressed(WXK_DOWN), Typed("8"),         Pressed(WXK_DOWN)};

wxString ClassOf(const wxWindow& window) { return window.GetClassInfo()->GetClassName(); }

// What the dialog shows that the keys change: its grids' cells, cursor and
// open edit, its property grids' rows and the row selected, its texts,
// check boxes, choices and lists, and the control that has the keys.
wxString DialogState(wxDialog& dialog) {
  wxString out;
  for (wxGrid* grid : All<wxGrid>(dialog)) {
    out << "grid cursor " << grid->GetGridCursorRow() << "," << grid->GetGridCursorCol()
        << (grid->IsCellEditControlShown() ? " editing" : "") << "\n";
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
      for (int column = 0; column < grid->GetNumberCols(); ++column) out << grid->GetCellValue(row, column) << "|";
      out << "\n";
    }
  }
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    const wxPGProperty* selected = grid->GetSelection();
    out << "selected " << (selected != nullptr ? selected->GetLabel() : wxString("none")) << "\n";
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
      out << "row " << (*it)->GetLabel() << " = " << (*it)->GetValueAsString() << "\n";
  }
  for (wxTextCtrl* text : All<wxTextCtrl>(dialog)) out << "text " << text->GetValue() << "\n";
  for (wxCheckBox* box : All<wxCheckBox>(dialog)) out << "check " << box->GetLabel() << " " << box->GetValue() << "\n";
  for (wxChoice* choice : All<wxChoice>(dialog)) out << "choice " << choice->GetSelection() << "\n";
  for (wxComboBox* combo : All<wxComboBox>(dialog)) out << "combo " << combo->GetValue() << "\n";
  for (wxListBox* list : All<wxListBox>(dialog)) {
    // A list may take several rows (the window manager's list of windows).
    wxArrayInt selected;
    list->GetSelections(selected);
    out << "list";
    for (const int row : selected) out << " " << row;
    out << "\n";
  }
  const wxWindow* focus = wxWindow::FindFocus();
  out << "focus " << (focus != nullptr ? ClassOf(*focus) + " " + focus->GetLabel() : wxString("none")) << "\n";
  return out;
}

// The keys of kKeys by their X names, sent to the X server at once as the
// dialog is asked to show: nothing of the program runs in between (the
// toolkit's simulator lets the program handle what is queued as it types).
void SendToTheServerAtOnce() {
  void* display = Gtk<void* (*)(void*)>("gdk_x11_display_get_xdisplay")(
      Gtk<void* (*)()>("gdk_display_get_default")());
  static void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(xtest, nullptr);
  const auto fake = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
      dlsym(xtest, "XTestFakeKeyEvent"));
  const auto keysym = Gtk<unsigned long (*)(const char*)>("XStringToKeysym");
  const auto keycode = Gtk<unsigned char (*)(void*, unsigned long)>("XKeysymToKeycode");
  for (const char* name : {"Down", "Right", "Right", "7", "Down", "8", "Down"}) {
    const unsigned code = keycode(display, keysym(name));
    fake(display, code, 1, 0);
    fake(display, code, 0, 0);
  }
  Gtk<int (*)(void*)>("XFlush")(display);
}

// While it lives, types the keys as the first dialog of the program is
// asked to show, before it shows.
class KeysAsTheDialogOpens final : public wxModalDialogHook {
 public:
  KeysAsTheDialogOpens() { Register(); }
  ~KeysAsTheDialogOpens() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (typed_ || IsChooser(dialog)) return wxID_NONE;
    typed_ = true;
    SendToTheServerAtOnce();
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  bool typed_ = false;
};

class TypedAheadOfTheDialog : public DialogSweep {};

// Each dialog the menus open, on a fresh design: the keys typed one by one
// into the dialog shown, then the same keys typed as the dialog is being
// opened. Once they have reached it, the dialog shows the same; Escape then
// leaves it.
TEST_F(TypedAheadOfTheDialog, EveryDialog) {
  const std::vector<DialogItem> items = DialogItems();
  ASSERT_FALSE(items.empty());
  int dialogs = 0;
  for (const DialogItem& item : items) {
    SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
    wxString slowly;
    const Walk slow = WalkDialog(item, [&](wxDialog& dialog) {
      PointAt(dialog);
      for (const Stroke& key : kKeys) SendAtOnce({key});
      Settle();
      slowly = DialogState(dialog);
      EscapeOut(dialog);
    });
    wxString ahead;
    {
      // Keys go to the window under the pointer when no window manager
      // runs: the main window, until the dialog shows.
      PointAt(*frame_);
      const KeysAsTheDialogOpens keys;
      const Walk quick = WalkDialog(item, [&](wxDialog& dialog) {
        // The keys held for the dialog reach it one at a time.
        PumpUntil([&] { return DialogState(dialog) == slowly; });
        ahead = DialogState(dialog);
        EscapeOut(dialog);
      });
      EXPECT_EQ(quick.dialog, slow.dialog);
    }
    EXPECT_EQ(ahead, slowly) << slow.dialog;
    std::cout << slow.dialog
              << (ahead == slowly ? ": the keys typed ahead did what they do typed one by one"
                                  : ": the keys typed ahead did otherwise")
              << slow.told << std::endl;
    ++dialogs;
  }
  std::cout << "typed ahead of " << dialogs << " dialogs\n";
}

}  // namespace
