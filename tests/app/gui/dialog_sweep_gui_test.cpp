// Every dialog the design window's menus open, left by every way a user
// has. The items come from the main frame's report, so a new menu item that
// opens a dialog is walked without being named here. Each walk starts from a
// fresh copy of the design and compares what is stored afterwards (the
// design saved, every file in the settings folder: the settings and the
// open library) with what was stored before. Each way out is a suite of its
// own, run as a CTest part of its own.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/grid.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/app/gui/dialog_sweep.h"

namespace {

using namespace dialog_sweep;
using testing_support::PumpUntil;

class DialogSweepParts : public DialogSweep {
 protected:
  // Each dialog item, left the way given; checks what must hold after it.
  void Sweep(Way way) {
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << "), " << Name(way));
      Left left;
      const Walk walk = WalkDialog(item, [&](wxDialog& dialog) { left = LeaveBy(dialog, way); });
      std::cout << Name(way) << ": " << walk.dialog << (left.change.empty() ? wxString() : ", " + left.change)
                << (left.refused ? ", refused" : "") << walk.told << std::endl;
      ++dialogs;
      CheckStored(way, walk, left);
    }
    std::cout << Name(way) << ": " << dialogs << " dialogs of " << items.size() << " items\n";
  }

  // Each list cell of the dialog's grids, and each list row of its
  // property grids, opened and left: F2 then Enter, F2 then Escape, and
  // Escape with the list open. Each keeps the value and the dialog; the
  // Escape after the last closes the dialog as 取消 does. Counts the cells
  // walked into `cells`.
  void WalkListCells(wxDialog& dialog, int& cells) {
    for (wxGrid* grid : All<wxGrid>(dialog)) {
      for (int row = 0; row < grid->GetNumberRows(); ++row) {
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
          if (!IsListCell(*grid, row, column) || !InThisQuarter()) continue;
          SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
          ++cells;
          const wxString value = grid->GetCellValue(row, column);
          SelectCell(*grid, row, column);
          const auto open = [grid] {
            Key(WXK_F2);
            return PumpUntil([grid] { return CellControl(*grid) != nullptr && CellControl(*grid)->HasFocus(); });
          };
          const auto kept = [&](const char* keys) {
            EXPECT_TRUE(dialog.IsModal()) << keys << " ended the dialog";
            EXPECT_EQ(grid->GetCellValue(row, column), value) << "after " << keys;
          };
          ASSERT_TRUE(open());
          Key(WXK_RETURN);
          EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
          kept("F2, Enter");
          ASSERT_TRUE(dialog.IsModal());
          grid->SetGridCursor(row, column);
          ASSERT_TRUE(open());
          Key(WXK_ESCAPE);
          EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
          kept("F2, Escape");
          ASSERT_TRUE(dialog.IsModal());
          ASSERT_TRUE(open());
          Key(WXK_DOWN, wxMOD_ALT);
          EXPECT_TRUE(PumpUntil([grid] { return ListShown(CellControl(*grid)); }));
          Key(WXK_ESCAPE);
          EXPECT_TRUE(PumpUntil([grid] { return !ListShown(CellControl(*grid)); }));
          kept("Escape with the list open");
          ASSERT_TRUE(dialog.IsModal());
          if (grid->IsCellEditControlShown()) {
            Key(WXK_ESCAPE);
            EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
            ASSERT_TRUE(dialog.IsModal());
          }
        }
      }
    }
    for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
      for (wxPGProperty* row : Rows(*grid)) {
        if (!OpensAList(*row) || !InThisQuarter()) continue;
        SCOPED_TRACE(testing::Message() << "row " << row->GetLabel());
        ++cells;
        const wxString value = row->GetValueAsString();
        // The row selected as the arrow keys select it, its editor focused
        // (a click on its value may open the list too, a moment later).
        const auto open = [&] {
          grid->SelectProperty(row, true);
          if (!PumpUntil([grid, row] { return grid->GetSelection() == row && grid->GetEditorControl() != nullptr; }))
            return false;
          PointAt(*grid->GetEditorControl());
          return PumpUntil([grid] { return grid->GetEditorControl()->HasFocus(); });
        };
        const auto kept = [&](const char* keys) {
          EXPECT_TRUE(dialog.IsModal()) << keys << " ended the dialog";
          EXPECT_EQ(row->GetValueAsString(), value) << "after " << keys;
        };
        // A row's editor shows while the row is selected: its list opened
        // by Alt+Down is what F2 opens in a grid. Return with the list
        // closed is the dialog's, and takes 确定.
        const auto openList = [&] {
          if (!open()) return false;
          Key(WXK_DOWN, wxMOD_ALT);
          return PumpUntil([grid] { return ListShown(grid->GetEditorControl()); });
        };
        const auto listOpened = [&] {
          if (openList()) return true;
          wxWindow* focus = wxWindow::FindFocus();
          ADD_FAILURE() << "the list did not open; editor " << row->GetEditorClass()->GetName() << ", value "
                        << value << ", focus on " << (focus != nullptr ? focus->GetClassInfo()->GetClassName() : L"none")
                        << (ShownToolkitDialog() != nullptr ? ", a toolkit dialog shows" : "");
          return false;
        };
        // A colour row holding a colour of its own opens its list on
        // 更多颜色, which Return chooses: the colour chooser is walked by the
        // colour row's own tests.
        const int selected = row->GetChoiceSelection();
        const bool onMoreColours = dynamic_cast<wxColourProperty*>(row) != nullptr && selected >= 0 &&
                                   row->GetChoices().GetValue(static_cast<unsigned>(selected)) == wxPG_COLOUR_CUSTOM;
        if (!onMoreColours) {
          if (!listOpened()) break;
          Key(WXK_RETURN);
          EXPECT_TRUE(PumpUntil([grid] { return !ListShown(grid->GetEditorControl()); }));
          kept("Return in the open list");
          ASSERT_TRUE(dialog.IsModal());
        }
        if (!listOpened()) break;
        Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([grid] { return !ListShown(grid->GetEditorControl()); }));
        kept("Escape with the list open");
        ASSERT_TRUE(dialog.IsModal());
      }
    }
    EscapeOut(dialog);
  }

  // The list cells of all dialogs, in the order walked, are dealt to four
  // quarters that run side by side: whether the next one is this quarter's.
  bool InThisQuarter() { return listCell_++ % 4 == quarter_; }

  // Walks this quarter's list cells of every dialog.
  void WalkListCellsOfQuarter(int quarter) {
    quarter_ = quarter;
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    int cells = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
      int walked = 0;
      const Walk walk = WalkDialog(item, [&](wxDialog& dialog) { WalkListCells(dialog, walked); });
      ++dialogs;
      cells += walked;
      std::cout << walk.dialog << ": " << walked << " list cells" << walk.told << std::endl;
      EXPECT_FALSE(walk.modified) << walk.dialog;
      EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{}) << walk.dialog;
      EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog;
    }
    std::cout << "list cells walked: " << cells << " of " << listCell_ << " in " << dialogs << " dialogs\n";
  }

  CAppLibraryHost libraryHost_{messages_};
  int quarter_ = 0;
  int listCell_ = 0;
};

// Each way its own suite, so that CTest runs them side by side.
using OkWithoutAChange = DialogSweepParts;
using OkAfterOneChange = DialogSweepParts;
using CancelAfterAChange = DialogSweepParts;
using EscapeAfterAChange = DialogSweepParts;
using CloseBoxAfterAChange = DialogSweepParts;
using EscapeWithATextTyped = DialogSweepParts;
using ListCellsQuarter1 = DialogSweepParts;
using ListCellsQuarter2 = DialogSweepParts;
using ListCellsQuarter3 = DialogSweepParts;
using ListCellsQuarter4 = DialogSweepParts;

TEST_F(OkWithoutAChange, EveryDialog) { Sweep(Way::kOk); }
TEST_F(OkAfterOneChange, EveryDialog) { Sweep(Way::kOkAfterChange); }
TEST_F(CancelAfterAChange, EveryDialog) { Sweep(Way::kCancelAfterChange); }
TEST_F(EscapeAfterAChange, EveryDialog) { Sweep(Way::kEscapeAfterChange); }
TEST_F(CloseBoxAfterAChange, EveryDialog) { Sweep(Way::kCloseBoxAfterChange); }
TEST_F(EscapeWithATextTyped, EveryDialog) { Sweep(Way::kEscapeTyped); }

// Each list cell in one of four parts.
TEST_F(ListCellsQuarter1, EveryDialog) { WalkListCellsOfQuarter(0); }
TEST_F(ListCellsQuarter2, EveryDialog) { WalkListCellsOfQuarter(1); }
TEST_F(ListCellsQuarter3, EveryDialog) { WalkListCellsOfQuarter(2); }
TEST_F(ListCellsQuarter4, EveryDialog) { WalkListCellsOfQuarter(3); }

}  // namespace
