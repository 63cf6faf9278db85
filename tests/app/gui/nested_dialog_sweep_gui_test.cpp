// The dialogs that the menus' dialogs open, found from each dialog's own
// buttons (and from the rows of its grid that open one) as the top dialogs
// are found from the menu report. Each button is pressed on a fresh copy of
// the design, with the first entry of the dialog's lists and the first cell
// of its grids picked, as a user picks what a button acts on:
//  - a dialog of ours that it opens is left every way the top dialogs are,
//    and the dialog it came from is then cancelled; it is also left by 确定
//    without a change and its dialog then by 确定;
//  - a dialog of the toolkit's (a file, colour or font chooser) is
//    cancelled, and the dialog it came from left by 取消 and by 确定;
//  - a button that acts in its dialog (a row deleted, a row inserted) is
//    followed by 取消, Escape and the close box, which undo what it showed.
// Afterwards nothing is stored but what a 确定 took, and after 取消, Escape
// or the close box the program shows what it showed before: the finder's
// libraries, the panes, the design's mark. A dialog without 取消 (库管理,
// 元件管理, 窗口) acts at once: there a question is answered 取消, and an
// act without a question stays for the session, as the dialog says.
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/app/gui/colour_row_driver.h"
#include "tests/app/gui/dialog_sweep.h"

namespace {

using namespace dialog_sweep;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

// Buttons that open no dialog and end the walk's design window: walked by
// their own tests (window_manager_gui_test).
const std::set<wxString> kNotPressed = {L"关闭窗口(C)", L"帮助"};

// Dialogs whose 确定 stores what the button that opened them asked for, a
// change or not: a copy of a component.
const std::set<wxString> kOkStores = {L"创建元件副本", L"复制元件"};

// A dialog of the toolkit's own: its buttons are not ours to walk.
bool IsToolkits(wxDialog& dialog) {
  return IsChooser(&dialog) || dynamic_cast<wxColourDialog*>(&dialog) != nullptr ||
         dynamic_cast<wxFontDialog*>(&dialog) != nullptr || dynamic_cast<wxMessageDialogBase*>(&dialog) != nullptr;
}

// While it lives, runs `script` in the first dialog shown modally after it
// was made, once that dialog's loop runs.
class FirstDialogShown : public wxModalDialogHook {
 public:
  explicit FirstDialogShown(std::function<void(wxDialog&)> script) : script_(std::move(script)) { Register(); }
  ~FirstDialogShown() override { Unregister(); }

  bool entered = false;

 protected:
  int Enter(wxDialog* dialog) override {
    if (entered) return wxID_NONE;
    entered = true;
    wxTheApp->CallAfter([this, dialog] { script_(*dialog); });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog&)> script_;
};

// What a press met: nothing but an act, a dialog of ours or of the toolkit's.
enum class Opened { kNothing, kOurs, kToolkits };

// How the dialog of a press is left after it, without a change of its own.
const char* Leaving(Way way) {
  switch (way) {
    case Way::kOk:
    case Way::kOkAfterChange: return "确定";
    case Way::kCancelAfterChange: return "取消";
    case Way::kEscapeAfterChange:
    case Way::kEscapeTyped: return "Escape";
    case Way::kCloseBoxAfterChange: return "the close box";
  }
  return "";
}

// A button of a dialog, or a grid row that opens a dialog (its label after
// "row "), with the dialog item that opens that dialog.
struct Press {
  size_t item = 0;
  wxString button;
};

class NestedDialogSweep : public DialogSweep {
 protected:
  // Two libraries, so that a component can be copied from one to the other.
  NestedDialogSweep() { bundledLibraries_ = {"LCD", "Memory"}; }

  // Picks the first entry of each list and the first cell of each grid, by
  // a click as the user picks them; of two choices, the second takes an
  // entry other than the first's, as a destination other than the source.
  static void PickFirstEntries(wxDialog& dialog) {
    const std::vector<wxChoice*> choices = All<wxChoice>(dialog);
    if (choices.size() == 2 && choices[1]->GetCount() > 1) {
      wxChoice& second = *choices[1];
      second.SetSelection((choices[0]->GetSelection() + 1) % static_cast<int>(second.GetCount()));
      wxCommandEvent chosen(wxEVT_CHOICE, second.GetId());
      chosen.SetEventObject(&second);
      chosen.SetInt(second.GetSelection());
      second.GetEventHandler()->ProcessEvent(chosen);
      Settle();
    }
    for (wxListBox* list : All<wxListBox>(dialog)) {
      if (list->IsEmpty() || !list->IsEnabled()) continue;
      ClickAt(*list, wxPoint(8, 5));
      EXPECT_TRUE(PumpUntil([list] { return list->IsSelected(0); })) << "the list's first entry";
    }
    for (wxGrid* grid : All<wxGrid>(dialog)) {
      if (grid->GetNumberRows() == 0) continue;
      const wxRect cell = grid->CellToRect(0, 0);
      grid->MakeCellVisible(0, 0);
      ClickAt(*grid->GetGridWindow(), grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(4, cell.height / 2));
      PumpUntil([grid] { return grid->GetGridCursorRow() == 0; });
    }
  }

  // What a user can press in the dialog to open another: its buttons but
  // 确定, 取消 and 关闭, and the first colour row of its grids.
  static std::vector<wxString> Pressable(wxDialog& dialog) {
    std::vector<wxString> found;
    for (wxButton* button : All<wxButton>(dialog)) {
      if (button->GetId() == wxID_OK || button->GetId() == wxID_CANCEL || !button->IsEnabled() ||
          kNotPressed.count(wxStripMenuCodes(button->GetLabel())) > 0)
        continue;
      found.push_back(wxStripMenuCodes(button->GetLabel()));
    }
    for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
      for (wxPGProperty* row : Rows(*grid)) {
        if (dynamic_cast<wxSystemColourProperty*>(row) == nullptr) continue;
        found.push_back("row " + row->GetLabel());
        break;
      }
    }
    return found;
  }

  // Presses `what` in the dialog; `script` runs in the dialog it opens.
  // False when there was nothing of that name to press.
  static bool PressIn(wxDialog& dialog, const wxString& what, const std::function<void(wxDialog&)>& script,
                      bool& opened) {
    FirstDialogShown hook(script);
    if (what.StartsWith("row ")) {
      for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
        wxPGProperty* row = grid->GetPropertyByLabel(what.Mid(4));
        if (row == nullptr) continue;
        testing_support::ChooseColourEntry(*grid, *row, L"更多颜色");
        Settle();
        opened = hook.entered;
        return true;
      }
      return false;
    }
    wxButton* button = ButtonLabelled(dialog, what, true);
    if (button == nullptr) return false;
    Click(*button);
    opened = hook.entered;
    return true;
  }

  // Leaves a dialog the press opened: the toolkit's cancelled, ours `way`.
  static void LeaveOpened(wxDialog& dialog, Way way, Opened& opened, wxString& told) {
    if (IsToolkits(dialog)) {
      opened = Opened::kToolkits;
      void* handle = dialog.GetHandle();
      const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
      EXPECT_TRUE(PumpUntil([&] { return mapped(handle) != 0; })) << "the toolkit's dialog did not show";
      told = wxString(G_OBJECT_TYPE_NAME(handle)) + " cancelled";
      CancelToolkitDialog(handle);
      return;
    }
    opened = Opened::kOurs;
    if (!testing_support::WaitUntilDrawn(dialog)) return;
    const Left left = LeaveBy(dialog, way);
    told = dialog.GetTitle() + " " + wxString::FromUTF8(Name(way)) +
           (left.change.empty() ? wxString() : ", " + left.change) + (left.refused ? ", refused" : "");
    EXPECT_TRUE(left.ended) << dialog.GetTitle() << " stayed open after " << Name(way);
    stores_ = (way == Way::kOkAfterChange && !left.change.empty() && !left.refused) ||
              (kOkStores.count(dialog.GetTitle()) > 0 && (way == Way::kOk || way == Way::kOkAfterChange) &&
               !left.refused);
  }

  // The walks of this part, found from the dialog items: the buttons of
  // each dialog, found as the items are, pressed once to learn what they
  // open, and then walked again for the ways that kind of press has. Walks
  // the presses with `part` as their number modulo `parts`.
  void SweepPart(int part, int parts) {
    // What each dialog offers to press, with its first entries picked.
    std::map<int, std::vector<wxString>> pressable;
    items_ = DialogItems([&](const DialogItem& item, wxDialog& dialog) {
      PickFirstEntries(dialog);
      pressable[item.item.id] = Pressable(dialog);
    });
    ASSERT_FALSE(items_.empty());
    std::vector<Press> presses;
    for (size_t i = 0; i < items_.size(); ++i)
      for (const wxString& button : pressable[items_[i].item.id]) presses.push_back({i, button});
    int walked = 0;
    int nested = 0;
    int pressed = 0;
    for (size_t p = 0; p < presses.size(); ++p) {
      if (static_cast<int>(p % static_cast<size_t>(parts)) != part) continue;
      ++pressed;
      const Press& press = presses[p];
      SCOPED_TRACE(testing::Message() << items_[press.item].item.text << " › " << press.button);
      // What the press opens, learnt with the outer dialog cancelled.
      const Opened opened = WalkPress(press, Way::kCancelAfterChange, Way::kCancelAfterChange);
      ++walked;
      if (opened == Opened::kOurs) {
        ++nested;
        for (Way way : {Way::kOk, Way::kOkAfterChange, Way::kEscapeAfterChange, Way::kCloseBoxAfterChange,
                        Way::kEscapeTyped})
          WalkPress(press, way, Way::kCancelAfterChange);
        WalkPress(press, Way::kOk, Way::kOk);
        walked += 6;
      } else if (opened == Opened::kToolkits) {
        ++nested;
        WalkPress(press, Way::kCancelAfterChange, Way::kOk);
        ++walked;
      } else {
        for (Way outer : {Way::kEscapeAfterChange, Way::kCloseBoxAfterChange}) WalkPress(press, Way::kOk, outer);
        walked += 2;
      }
    }
    std::cout << "part " << part + 1 << " of " << parts << ": " << walked << " walks of " << pressed << " of the "
              << presses.size() << " presses in " << items_.size() << " dialogs; " << nested << " opened a dialog\n";
  }

  // One walk: the press's dialog opened on a fresh design, the press made,
  // what it opens left `way`, then its own dialog left `outer` without a
  // change; checks what is stored and shown afterwards.
  Opened WalkPress(const Press& press, Way way, Way outer) {
    Opened opened = Opened::kNothing;
    wxString told;
    bool pressed = false;
    bool outerHasCancel = false;
    bool outerHasOk = false;
    Left left;
    stores_ = false;
    const Walk walk = WalkDialog(items_[press.item], [&](wxDialog& dialog) {
      outerHasOk = ButtonOf(dialog, wxID_OK) != nullptr;
      outerHasCancel = ButtonOf(dialog, wxID_CANCEL) != nullptr;
      // A dialog that acts at once is asked nothing it would act on.
      answers_.declining = !outerHasOk || !outerHasCancel;
      PickFirstEntries(dialog);
      bool entered = false;
      pressed = PressIn(
          dialog, press.button, [&](wxDialog& shown) { LeaveOpened(shown, way, opened, told); }, entered);
      answers_.declining = false;
      if (!pressed || !dialog.IsModal()) return;
      left = LeaveBy(dialog, outer, false);
    });
    const bool acted = opened == Opened::kNothing;
    std::cout << walk.dialog << " › " << press.button << ": " << (acted ? wxString("acts") : told) << ", then "
              << wxString::FromUTF8(Leaving(outer)) << walk.told << std::endl;
    EXPECT_TRUE(pressed) << press.button << " is gone";
    EXPECT_TRUE(left.ended) << walk.dialog << " stayed open";
    const bool outerOk = outer == Way::kOk || outer == Way::kOkAfterChange;
    // What 确定 took: the nested dialog's change, or the press's act that
    // the outer dialog's 确定 keeps.
    const bool stores = stores_ || (acted && outerOk);
    if (stores) return opened;
    EXPECT_FALSE(walk.modified) << walk.dialog << " › " << press.button << " marked the design";
    EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{})
        << walk.dialog << " › " << press.button << " changed the design";
    EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog << " › " << press.button;
    // An act of a dialog that acts at once stays for the session.
    if (!(acted && (!outerHasOk || !outerHasCancel))) {
      EXPECT_EQ(ShownChanges(walk.shownBefore, walk.shownAfter), "")
          << walk.dialog << " › " << press.button << " shows otherwise after " << Leaving(outer);
    }
    return opened;
  }

  std::vector<DialogItem> items_;
  // Whether the nested dialog's 确定 stored what it took.
  static inline bool stores_ = false;
};

using NestedDialogsPart1 = NestedDialogSweep;
using NestedDialogsPart2 = NestedDialogSweep;

TEST_F(NestedDialogsPart1, EveryButton) { SweepPart(0, 2); }
TEST_F(NestedDialogsPart2, EveryButton) { SweepPart(1, 2); }

}  // namespace
