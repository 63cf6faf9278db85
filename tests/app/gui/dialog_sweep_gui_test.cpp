// Every dialog the design window's menus open, left by every way a user
// has. The items come from the main frame's report, so a new menu item that
// opens a dialog is walked without being named here. Each walk starts from a
// fresh copy of the design and compares what is stored afterwards (the
// design saved, every file in the settings folder: the settings and the
// open library) with what was stored before. Each way out is a suite of its
// own, run as a CTest part of its own, and so are the numbers at the edges
// of every number row, each typed and followed by 确定.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/page_options_model.h"
#include "platform/grid_tab_order.h"
#include "platform/gui/marked_row.h"
#include "tests/app/gui/dialog_sweep.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/app/gui/quick_keys.h"

namespace {

using namespace dialog_sweep;
using testing_support::PumpUntil;
using testing_support::Click;
using testing_support::Settle;

// The text the user types into a cell: ASCII, which the keys type.
bool Typeable(const wxString& text) {
  for (const wxUniChar c : text)
    if (!c.IsAscii() || c < ' ') return false;
  return true;
}

// Another text of the kind of `text`, which a cell that took `text` takes
// too: its last digit or letter changed within its kind (no digit carried,
// a hexadecimal digit kept one, a number kept as large or made no smaller
// than 1); a text the keys cannot type is replaced by one they can.
wxString Retyped(const wxString& text) {
  if (text.empty() || !Typeable(text)) return "x1";
  const wchar_t last = static_cast<wchar_t>(text.Last().GetValue());
  wchar_t other = 0;
  if (last >= L'2' && last <= L'9') other = static_cast<wchar_t>(last - 1);
  else if (last == L'0' || last == L'1') other = static_cast<wchar_t>(last + 1);
  else if (last == L'f' || last == L'F' || last == L'z' || last == L'Z') other = static_cast<wchar_t>(last - 1);
  else if (wxIsalpha(last)) other = static_cast<wchar_t>(last + 1);
  if (other == 0) return text + "1";
  return text.Left(text.length() - 1) + wxString(other);
}

// One key of a burst typed into a grid: `text` typed into the cursor's
// cell `cell` (nothing when empty), then `key`, which ends the edit and moves
// the cursor on.
struct Step {
  GridCell cell;
  wxString text;
  int key = WXK_RETURN;
};
using Burst = std::vector<Step>;

// A value the user may type into the cell, or none when the keys type
// none it takes: another text of the kind of its own for a text cell, for
// a list cell that also takes typed text an item of its list (opened and
// left with Escape) that no other cell of its column holds, in `column`'s
// cells or in those already given a value, `taken`.
wxString ValueFor(wxGrid& grid, int row, int column, std::vector<wxString>& taken) {
  if (grid.IsReadOnly(row, column)) return {};
  const auto held = [&](const wxString& text) {
    if (std::find(taken.begin(), taken.end(), text) != taken.end()) return true;
    for (int other = 0; other < grid.GetNumberRows(); ++other)
      if (grid.GetCellValue(other, column) == text) return true;
    return false;
  };
  if (!IsListCell(grid, row, column)) {
    // A name is unique in its column; a number need not be.
    wxString value = Retyped(grid.GetCellValue(row, column));
    double number = 0;
    if (!value.ToDouble(&number))
      while (held(value)) value += "1";
    taken.push_back(value);
    return value;
  }
  SelectCell(grid, row, column);
  Key(WXK_F2);
  auto* list = dynamic_cast<wxComboBox*>(CellControl(grid));
  wxString value;
  if (list != nullptr && !list->HasFlag(wxCB_READONLY)) {
    for (unsigned i = 0; i < list->GetCount() && value.empty(); ++i) {
      const wxString item = list->GetString(i);
      if (Typeable(item) && !held(item)) value = item;
    }
  }
  if (grid.IsCellEditControlShown()) Key(WXK_ESCAPE);
  PumpUntil([&grid] { return !grid.IsCellEditControlShown(); });
  if (!value.empty()) taken.push_back(value);
  return value;
}

// A grid without rows to type into gets two from the dialog's 添加属性, as
// the user adds the rows to fill.
void AddRows(wxDialog& dialog, wxGrid& grid) {
  for (int i = 0; i < 2 && grid.GetNumberRows() < 2; ++i) {
    wxButton* add = ButtonLabelled(dialog, L"添加属性", true);
    if (add == nullptr) break;
    Click(*add);
  }
}

// What a user types into the grid: a column of values with Return between
// them, down the first column whose first cells take typed values, and a
// row with Tab between the cells, along the row below them.
std::vector<Burst> Bursts(wxGrid& grid) {
  constexpr int kColumnRows = 6;
  std::vector<Burst> bursts;
  const int rows = grid.GetNumberRows();
  const int columns = grid.GetNumberCols();
  if (rows == 0) return bursts;
  int below = 0;
  for (int column = 0; column < columns && bursts.empty(); ++column) {
    Burst burst;
    std::vector<wxString> taken;
    for (int row = 0; row < std::min(rows, kColumnRows); ++row) {
      const wxString value = ValueFor(grid, row, column, taken);
      if (value.empty()) break;
      burst.push_back({{row, column}, value, WXK_RETURN});
    }
    if (burst.size() < 2) continue;
    below = std::min(static_cast<int>(burst.size()), rows - 1);
    bursts.push_back(burst);
  }
  Burst burst;
  for (int column = 0; column < columns; ++column) {
    std::vector<wxString> taken;
    const wxString value = ValueFor(grid, below, column, taken);
    if (!value.empty() || !burst.empty()) burst.push_back({{below, column}, value, WXK_TAB});
  }
  if (!burst.empty()) bursts.push_back(burst);
  return bursts;
}

// The cells that differ between two sets of every cell, each as it showed
// after the keys typed slowly and quickly.
std::string CellDifferences(const std::vector<std::vector<wxString>>& slowly,
                            const std::vector<std::vector<wxString>>& quickly) {
  std::string out;
  for (size_t burst = 0; burst < slowly.size() && burst < quickly.size(); ++burst)
    for (size_t cell = 0; cell < slowly[burst].size() && cell < quickly[burst].size(); ++cell)
      if (slowly[burst][cell] != quickly[burst][cell])
        out += "\n  after burst " + std::to_string(burst) + ", cell " + std::to_string(cell) + ": " +
               slowly[burst][cell].utf8_string() + " typed slowly, " + quickly[burst][cell].utf8_string() + " quickly";
  if (slowly.size() != quickly.size()) out += "\n  bursts typed: " + std::to_string(slowly.size()) + " slowly, " +
                                             std::to_string(quickly.size()) + " quickly";
  return out;
}

// Every cell's text, row after row.
std::vector<wxString> Cells(wxGrid& grid) {
  std::vector<wxString> cells;
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    for (int column = 0; column < grid.GetNumberCols(); ++column) cells.push_back(grid.GetCellValue(row, column));
  return cells;
}

// A number row's range: the least and the most it takes.
struct NumberRange {
  long long least;
  long long most;
};

// A row the user types a number into.
bool IsNumberRow(wxPGProperty& row) {
  const wxString type = row.GetValue().GetType();
  const wxString editor = row.GetEditorClass()->GetName();
  return (type == "long" || type == "longlong") && (editor == "TextCtrl" || editor == "RowSpinCtrl");
}

// The number rows of the dialog's grids: those the user can edit now, or
// all of them, greyed and read-only ones too.
std::vector<wxPGProperty*> NumberRows(wxDialog& dialog, bool editableOnly = true) {
  std::vector<wxPGProperty*> rows;
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    if (editableOnly) {
      for (wxPGProperty* row : Rows(*grid))
        if (IsNumberRow(*row)) rows.push_back(row);
    } else {
      for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
        if (!(*it)->IsCategory() && IsNumberRow(**it)) rows.push_back(*it);
    }
  }
  return rows;
}

wxPGProperty* RowNamed(wxDialog& dialog, const wxString& name) {
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog))
    if (wxPGProperty* row = grid->GetPropertyByName(name)) return row;
  return nullptr;
}

// The range of a number row: its spin buttons' range; 设计环境's 间距, which
// has none, takes 1 to 1000.
std::optional<NumberRange> RangeOf(wxPGProperty& row) {
  const wxVariant least = row.GetAttribute(wxPG_ATTR_MIN);
  const wxVariant most = row.GetAttribute(wxPG_ATTR_MAX);
  if (!least.IsNull() && !most.IsNull()) return NumberRange{least.GetLong(), most.GetLong()};
  if (row.GetLabel() == L"间距") return NumberRange{1, 1000};
  return std::nullopt;
}

// The sizes a page takes, wider than its size rows' spin buttons step.
std::optional<NumberRange> HeldRange(wxPGProperty& row) {
  if (row.GetLabel() == L"宽度" || row.GetLabel() == L"高度")
    return NumberRange{CPageOptionsModel::kMinMillimetres, CPageOptionsModel::kMaxMillimetres};
  return std::nullopt;
}

// The numbers typed into a number row: beyond what the toolkit's number
// holds either way, -1, 0, and those just outside the row's range and the
// range the dialog holds it to.
std::vector<long long> EdgeNumbers(wxPGProperty& row) {
  std::vector<long long> numbers = {99999999999LL, -99999999999LL, -1, 0};
  for (const std::optional<NumberRange>& range : {RangeOf(row), HeldRange(row)}) {
    if (!range) continue;
    numbers.push_back(range->least - 1);
    numbers.push_back(range->most + 1);
  }
  std::vector<long long> distinct;
  for (const long long number : numbers)
    if (std::find(distinct.begin(), distinct.end(), number) == distinct.end()) distinct.push_back(number);
  return distinct;
}

// Makes the number rows the user can unlock editable, as the user does: a
// check box ticked or a list's entry chosen where that makes more number
// rows editable (允许修改, a paper of the size the user types); other rows
// are left as they were.
void UnlockNumberRows(wxDialog& dialog) {
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    for (wxPGProperty* row : Rows(*grid)) {
      if (IsNumberRow(*row) || dynamic_cast<wxSystemColourProperty*>(row) != nullptr) continue;
      const wxVariant was = row->GetValue();
      std::vector<wxVariant> candidates;
      if (was.GetType() == "bool") {
        candidates.emplace_back(!was.GetBool());
      } else if (IsListRow(*row)) {
        const wxPGChoices& choices = row->GetChoices();
        for (unsigned i = 0; i < choices.GetCount(); ++i)
          candidates.push_back(was.GetType() == "string" ? wxVariant(choices.GetLabel(i))
                                                         : wxVariant(static_cast<long>(choices.GetValue(i))));
      }
      const size_t editable = NumberRows(dialog).size();
      bool kept = false;
      for (const wxVariant& candidate : candidates) {
        grid->ChangePropertyValue(row, candidate);
        Settle();
        if ((kept = NumberRows(dialog).size() > editable)) break;
      }
      if (!kept && !candidates.empty()) {
        grid->ChangePropertyValue(row, was);
        Settle();
      }
    }
  }
}

// While it lives, answers the toolkit's message boxes (a grid's refusal of
// a value) as their OK does, and counts them.
class ToolkitMessages : public wxModalDialogHook {
 public:
  ToolkitMessages() { Register(); }
  ~ToolkitMessages() override { Unregister(); }

  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<wxMessageDialogBase*>(dialog) == nullptr) return wxID_NONE;
    ++shown;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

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

  // What typing into a dialog's grids showed: the bursts typed into each
  // grid, and after each burst every cell of its grid and the cursor.
  struct TypedGrids {
    std::vector<std::vector<Burst>> bursts;
    std::vector<std::vector<wxString>> cells;
    std::vector<std::string> cursors;
    bool refused = false;
  };

  static std::string Cursor(wxGrid& grid) {
    return std::to_string(grid.GetGridCursorRow()) + "," + std::to_string(grid.GetGridCursorCol());
  }

  // Types the burst as a user does, each key handled before the next: the
  // cursor is on each step's cell, and a typed value shows in its cell once
  // its key has ended the edit.
  static void TypeSlowly(wxGrid& grid, const Burst& burst) {
    for (const Step& step : burst) {
      const std::string cell = std::to_string(step.cell.row) + "," + std::to_string(step.cell.column);
      EXPECT_EQ(Cursor(grid), cell);
      if (!step.text.empty()) {
        wxUIActionSimulator().Text(step.text.utf8_str());
        EXPECT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
      }
      Key(step.key);
      EXPECT_TRUE(PumpUntil([&grid] { return !grid.IsCellEditControlShown(); }));
      if (!step.text.empty()) {
        EXPECT_EQ(grid.GetCellValue(step.cell.row, step.cell.column).utf8_string(), step.text.utf8_string())
            << "cell " << cell;
      }
    }
  }

  // Types the burst's keys with none handled before the next is sent, and
  // waits until the cursor is at `end`.
  static void TypeAtOnce(wxGrid& grid, const Burst& burst, const std::string& end) {
    std::vector<testing_support::Stroke> keys;
    for (const Step& step : burst) {
      if (!step.text.empty()) keys.push_back(testing_support::Typed(step.text));
      keys.push_back(testing_support::Pressed(step.key));
    }
    testing_support::SendAtOnce(keys);
    EXPECT_TRUE(PumpUntil([&] { return !grid.IsCellEditControlShown() && Cursor(grid) == end; }))
        << "the cursor is at " << Cursor(grid) << ", not " << end;
  }

  // Types a column and a row of values into each of the dialog's grids,
  // then 确定. Without `slowly`, they are typed as a user types them, and
  // the values typed are counted into `typed`; else the bursts typed slowly
  // are typed at machine speed.
  TypedGrids TypeIntoGrids(wxDialog& dialog, const TypedGrids* slowly, int& typed) {
    TypedGrids shown;
    const std::vector<wxGrid*> grids = All<wxGrid>(dialog);
    for (wxGrid* grid : grids) AddRows(dialog, *grid);
    if (slowly != nullptr)
      shown.bursts = slowly->bursts;
    else
      for (wxGrid* grid : grids) shown.bursts.push_back(Bursts(*grid));
    for (size_t g = 0; g < grids.size() && g < shown.bursts.size(); ++g) {
      wxGrid& grid = *grids[g];
      for (const Burst& burst : shown.bursts[g]) {
        SCOPED_TRACE(testing::Message() << "from cell " << burst.front().cell.row << "," << burst.front().cell.column
                                        << (slowly != nullptr ? ", at machine speed" : ", slowly"));
        if (slowly == nullptr)
          for (const Step& step : burst) typed += step.text.empty() ? 0 : 1;
        SelectCell(grid, burst.front().cell.row, burst.front().cell.column);
        const size_t at = shown.cursors.size();
        if (slowly == nullptr)
          TypeSlowly(grid, burst);
        else if (at < slowly->cursors.size())
          TypeAtOnce(grid, burst, slowly->cursors[at]);
        Settle();
        shown.cells.push_back(Cells(grid));
        shown.cursors.push_back(Cursor(grid));
      }
    }
    if (wxButton* ok = ButtonOf(dialog, wxID_OK)) Click(*ok);
    shown.refused = !PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000);
    if (shown.refused) CloseBox(dialog);
    return shown;
  }

  // Each dialog whose grids take typed values: a column and a row of them
  // typed slowly, then at machine speed on a fresh design, each followed by
  // 确定. Both show the same cells, leave the cursor at the same cells and
  // store the same files; the values typed slowly were stored.
  void TypeQuickly() {
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    int values = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
      int typed = 0;
      TypedGrids slowly;
      const Walk slow = WalkDialog(item, [&](wxDialog& dialog) {
        if (All<wxGrid>(dialog).empty())
          EscapeOut(dialog);
        else
          slowly = TypeIntoGrids(dialog, nullptr, typed);
      });
      std::cout << slow.dialog << ": " << typed << " values typed" << (slowly.refused ? ", 确定 refused" : "")
                << slow.told << std::endl;
      if (typed == 0) continue;
      ++dialogs;
      values += typed;
      // A dialog whose 确定 asks for more than its grids hold (创建元件 a
      // name) stores nothing; its cells are still compared.
      if (!slowly.refused) {
        EXPECT_TRUE(slow.after.design != slow.before.design || slow.after.files != slow.before.files)
            << slow.dialog << " stored nothing of what was typed";
      }
      TypedGrids quickly;
      const Walk quick = WalkDialog(item, [&](wxDialog& dialog) {
        int ignored = 0;
        quickly = TypeIntoGrids(dialog, &slowly, ignored);
      });
      EXPECT_EQ(CellDifferences(slowly.cells, quickly.cells), "") << quick.dialog;
      EXPECT_EQ(quickly.cursors, slowly.cursors) << quick.dialog;
      EXPECT_EQ(quickly.refused, slowly.refused) << quick.dialog;
      EXPECT_EQ(quick.told, slow.told) << quick.dialog;
      EXPECT_EQ(ChangedLines(slow.after.design, quick.after.design), std::vector<std::string>{}) << quick.dialog;
      EXPECT_EQ(Differences(slow.after.files, quick.after.files), "") << quick.dialog;
    }
    std::cout << "typed at machine speed: " << values << " values in " << dialogs << " dialogs\n";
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

  // What a number typed into a row did before 确定.
  struct TypedNumber {
    wxString row;
    wxString label;
    long long number = 0;
    // The row refused it, and kept its value.
    bool refused = false;
    // The dialog said what became of it.
    bool told = false;
    // The row is marked: what it shows is not what 确定 stores.
    bool marked = false;
    wxString shown;
  };

  // Types `number` into the row and ends the edit with Return, as the user
  // does; a number the row refuses is then given up with Escape.
  TypedNumber TypeNumber(wxDialog& dialog, const wxString& name, long long number, ToolkitMessages& boxes) {
    TypedNumber typed;
    typed.row = name;
    typed.number = number;
    wxPGProperty* row = RowNamed(dialog, name);
    if (row == nullptr) {
      ADD_FAILURE() << "the row " << name << " is gone";
      return typed;
    }
    typed.label = row->GetLabel();
    wxPropertyGrid& grid = *row->GetGrid();
    const size_t told = messages_.shown().size() + static_cast<size_t>(boxes.shown);
    const int refusals = boxes.shown;
    const std::string text = std::to_string(number);
    testing_support::KeyIntoRow(grid, *row, text.c_str());
    Settle();
    typed.told = messages_.shown().size() + static_cast<size_t>(boxes.shown) > told;
    typed.refused = boxes.shown > refusals && grid.IsEditorFocused() && testing_support::RowEditorText(grid) == text;
    if (typed.refused) {
      Key(WXK_ESCAPE);
      EXPECT_TRUE(PumpUntil([&grid] { return !grid.IsEditorFocused(); }));
    }
    typed.shown = row->GetValueAsString();
    typed.marked = IsRowMarked(*row);
    return typed;
  }

  // Each dialog's number rows, each given the numbers at its edges: one
  // number into every row, then 确定, once for each of the numbers; the
  // dialog is then opened again on the design it left. A row takes each
  // as it takes a number beyond what the toolkit's number holds: it shows
  // a number, or refuses it and says so, and the toolkit reports nothing
  // (fatal criticals). The dialog opened again shows what the row showed,
  // or that number brought into the row's range, unless the row was marked
  // as not taken as shown.
  void TypeEdgeNumbers() {
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    int numbers = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
      std::vector<std::pair<wxString, std::vector<long long>>> rows;
      std::map<wxString, std::optional<NumberRange>> ranges;
      WalkDialog(item, [&](wxDialog& dialog) {
        if (!NumberRows(dialog, false).empty()) UnlockNumberRows(dialog);
        for (wxPGProperty* row : NumberRows(dialog)) {
          rows.emplace_back(row->GetName(), EdgeNumbers(*row));
          ranges[row->GetName()] = RangeOf(*row);
        }
        EscapeOut(dialog);
      });
      if (rows.empty()) continue;
      ++dialogs;
      size_t kinds = 0;
      for (const auto& row : rows) kinds = std::max(kinds, row.second.size());
      for (size_t kind = 0; kind < kinds; ++kind) {
        std::vector<TypedNumber> typed;
        const Walk walk = WalkDialog(item, [&](wxDialog& dialog) {
          UnlockNumberRows(dialog);
          ToolkitMessages boxes;
          for (const auto& [name, edges] : rows)
            if (kind < edges.size()) typed.push_back(TypeNumber(dialog, name, edges[kind], boxes));
          if (wxButton* ok = ButtonOf(dialog, wxID_OK)) Click(*ok);
          if (!PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000)) CloseBox(dialog);
        });
        std::map<wxString, wxString> again;
        WalkDialog(
            item,
            [&](wxDialog& dialog) {
              for (const TypedNumber& number : typed)
                if (wxPGProperty* row = RowNamed(dialog, number.row)) again[number.row] = row->GetValueAsString();
              EscapeOut(dialog);
            },
            false);
        for (const TypedNumber& number : typed) {
          SCOPED_TRACE(testing::Message() << number.label << " typed " << number.number);
          ++numbers;
          std::cout << walk.dialog << " › " << number.label << ": " << number.number << " -> "
                    << (number.refused ? wxString("refused") : number.shown) << (number.marked ? " (marked)" : "")
                    << ", opened again " << again[number.row] << std::endl;
          if (number.refused) {
            EXPECT_TRUE(number.told) << "refused without a word";
          }
          long long shown = 0;
          long long stored = 0;
          EXPECT_TRUE(number.shown.ToLongLong(&shown)) << "the row shows " << number.shown;
          EXPECT_TRUE(again[number.row].ToLongLong(&stored)) << "opened again, the row shows " << again[number.row];
          const std::optional<NumberRange>& range = ranges[number.row];
          const bool broughtIntoRange = range && (shown < range->least || shown > range->most) &&
                                        stored == std::clamp(shown, range->least, range->most);
          EXPECT_TRUE(stored == shown || broughtIntoRange || number.marked)
              << "the row showed " << shown << " unmarked, and " << stored << " once opened again";
        }
      }
    }
    std::cout << "numbers at their edges: " << numbers << " typed into " << dialogs << " dialogs\n";
  }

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
using TypedAtMachineSpeed = DialogSweepParts;
using NumbersAtTheirEdges = DialogSweepParts;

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

// A column and a row of values typed into each grid at machine speed, then
// 确定.
TEST_F(TypedAtMachineSpeed, EveryDialog) { TypeQuickly(); }

// The numbers at the edges of every number row's range.
TEST_F(NumbersAtTheirEdges, EveryDialog) { TypeEdgeNumbers(); }

}  // namespace
