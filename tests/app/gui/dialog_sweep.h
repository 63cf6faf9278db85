// What the dialog sweeps share: the main frame's dialog items taken from its
// report, a fresh copy of the design for each walk, what is stored before
// and after it, and the user's ways of changing a dialog and of leaving it.
//
// Items whose text ends in "..." open a dialog; the others act at once and
// are not walked. A file chooser, a print or page set-up dialog is answered
// 取消 once it shows, and must leave everything as it was.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/propgrid/propgrid.h>

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_library_host.h"
#include "tests/app/gui/design_window_fixture.h"

namespace dialog_sweep {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path);

// The lines of `after` that differ from `before` once the lines both begin
// and end with are set aside.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after);

// A menu item as the report lists it.
struct MenuItem {
  int id = 0;
  bool enabled = false;
  wxString text;  // without its shortcut
};

std::vector<MenuItem> ReportedItems(CMainFrame& frame);

inline bool OpensADialog(const MenuItem& item) { return item.text.EndsWith("..."); }

// A GTK function of the toolkit the program runs on.
template <typename Function>
Function Gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// A shown dialog of the toolkit's own (the print and page set-up dialogs
// run outside the hook), or null.
void* ShownToolkitDialog();

// A file chooser, a print or page set-up dialog: the toolkit's own.
bool IsChooser(wxDialog* dialog);

// Answers the toolkit's dialog as its Cancel button does.
void CancelToolkitDialog(void* dialog);

template <typename Control>
void FindAll(wxWindow& window, std::vector<Control*>& found) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* control = dynamic_cast<Control*>(child); control != nullptr && control->IsShownOnScreen())
      found.push_back(control);
    FindAll(*child, found);
  }
}
// The controls of that kind the user sees in the window.
template <typename Control>
std::vector<Control*> All(wxWindow& window) {
  std::vector<Control*> found;
  FindAll(window, found);
  return found;
}

// The dialog's button of control id `id` that the user sees, or null.
wxButton* ButtonOf(wxWindow& dialog, int id);

wxButton* ButtonLabelled(wxWindow& dialog, const wxString& label, bool enabled);

// Keys go to the window under the pointer when no window manager runs.
void PointAt(wxWindow& window);

void Key(int key, int modifiers = wxMOD_NONE);

// The window manager's close, as its title-bar button sends it.
void CloseBox(wxDialog& dialog);

// Presses Escape until the dialog ends, twice at most: the first may only
// end an edit open in it.
void EscapeOut(wxDialog& dialog);

bool IsListRow(const wxPGProperty& row);

// A row whose editor opens a list: a list row not shown as a check box.
bool OpensAList(wxPGProperty& row);

// The rows the user can edit.
std::vector<wxPGProperty*> Rows(wxPropertyGrid& grid);

bool IsListCell(wxGrid& grid, int row, int column);

// The grid's cell editor control while it shows.
wxWindow* CellControl(wxGrid& grid);

// Whether the drop-down list of a list editor shows.
bool ListShown(wxWindow* control);

// The cell made the grid's cursor, with the keys in the grid.
void SelectCell(wxGrid& grid, int row, int column);

// Makes one change a user can make in the dialog, by the first control
// that takes one: a grid row, a grid cell, a check box, a choice, a text, a
// list entry removed. Answers what was changed; empty when nothing was.
wxString ChangeOne(wxDialog& dialog);

// Types a text into the dialog's first text field or grid row without
// ending it; false when the dialog has none.
bool TypeWithoutEnter(wxDialog& dialog);

// How a walk leaves the dialog.
enum class Way {
  kOk,
  kOkAfterChange,
  kCancelAfterChange,
  kEscapeAfterChange,
  kCloseBoxAfterChange,
  kEscapeTyped
};

const char* Name(Way way);

// What a way out did in the dialog: the change made before it (empty for
// none), whether 确定 was refused (the close box then ended the dialog),
// whether the dialog ended.
struct Left {
  wxString change;
  bool refused = false;
  bool ended = true;
  // The dialog has 确定 but no 取消 the user sees: its changes act at once,
  // and only 确定 keeps them for the next start-up (库管理).
  bool actsAtOnce = false;
};

// Changes the dialog as the way says, and leaves it that way; without
// `change`, leaves it that way as it is.
Left LeaveBy(wxDialog& dialog, Way way, bool change = true);

// What the program shows of the designs, the libraries and the panes: the
// main frame's report (menus, toolbars, status panes, the finder's libraries
// and lines, the output) but where windows are and where the keys go, the
// design windows' titles with their marks, the pre-set data pane's tree and
// the property window's pane with its rows.
wxString Shown(CMainFrame& frame);

// The lines one showing has that the other has not; empty when alike.
std::string ShownChanges(const wxString& before, const wxString& after);

// What is stored: the design as saved, and every file of the settings
// folder (the settings, the open library) but the design's.
struct Stored {
  std::string design;
  std::map<fs::path, std::string> files;
};

// What differs between two reads of the stored files: each file added,
// removed or changed, with the changed lines of a text.
std::string Differences(const std::map<fs::path, std::string>& before, const std::map<fs::path, std::string>& after);

// The message boxes of the frame and of the dialogs: recorded, and answered
// 是 or 确定; with `declining`, a box that asks is answered 取消, or 否 when
// it has no 取消.
class SweepMessages final : public platform::IUserMessages {
 public:
  explicit SweepMessages(platform::RecordingUserMessages& record) : record_(record) {}
  int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) override;

  bool declining = false;

 private:
  platform::RecordingUserMessages& record_;
};

class DialogSweep : public testing_support::DesignWindow {
 protected:
  static constexpr const char* kDesign = "sweep.dsn";

  void SetUp() override;
  void TearDown() override;

  // The sweep's libraries, fresh copies of bundled ones, and the only ones
  // open.
  void FreshLibraries();

  // A fresh copy of the design and the libraries, the design with
  // `selection` selected: its bus master alone (whose pre-set data and pins
  // the dialogs show, and whose rows the property window shows), all but
  // its components (what a new component is made of), or everything.
  enum class Selection { kMaster, kGraphics, kAll };
  CKestrolinView* OpenFresh(Selection selection);

  // Saves the design through its document, as 保存 does, and reads back
  // all that is stored.
  Stored Read();

  // The dialog items of the menus, each with a selection that enables it.
  // Each dialog has been ended with 确定 once, so that the settings it
  // stores are there before the sweep reads them, as after a user's first
  // time in it; `look`, when given, runs in each dialog before that 确定.
  struct DialogItem {
    MenuItem item;
    Selection selection;
  };
  std::vector<DialogItem> DialogItems(const std::function<void(const DialogItem&, wxDialog&)>& look = {});

  // What a walk of a dialog met. `shown` tells whether a dialog of ours
  // showed, `chooser` whether one of the toolkit's did.
  struct Walk {
    bool shown = false;
    bool chooser = false;
    bool modified = false;
    Stored before;
    Stored after;
    // What the program showed before the dialog and after it.
    wxString shownBefore;
    wxString shownAfter;
    wxString dialog;
    // The message boxes shown meanwhile.
    wxString told;
  };
  // Opens the item's dialog on a fresh design (without `fresh`, on the
  // design a walk before left) and runs `script` in it; after the dialog,
  // checks that the program is alive and answers what is stored before and
  // after.
  Walk WalkDialog(const DialogItem& item, const std::function<void(wxDialog&)>& script, bool fresh = true);

  // Checks what must hold once a dialog was left the way given: nothing
  // stored, marked or shown otherwise unless 确定 took a change, and then
  // only that change is stored.
  void CheckStored(Way way, const Walk& walk, const Left& left);

  platform::IUserMessages& FrameMessages() override { return answers_; }

  // The bundled libraries the sweep's libraries are copies of.
  std::vector<const char*> bundledLibraries_ = {"LCD"};
  SweepMessages answers_{messages_};
  CAppLibraryHost libraryHost_{answers_};
};

}  // namespace dialog_sweep
