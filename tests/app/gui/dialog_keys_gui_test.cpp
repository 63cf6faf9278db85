// The dialogs and panes of a design window worked from the keyboard, in
// real windows: keys typed with the simulator, each step waiting for the
// state it needs.
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/prntbase.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app_library_host.h"
#include "app/dlg_global_options.h"
#include "app/dlg_page_options.h"
#include "document/kestrolin_doc.h"
#include "editor/view_window.h"
#include "library/gui/dlg_make_device.h"
#include "library/gui/get_find_wnd.h"
#include "platform/command_ids.h"
#include "platform/grid_tab_order.h"
#include "platform/gui/marked_row.h"
#include "remote/gpio_assign_model.h"
#include "remote/gui/dlg_gpio_assign.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/dlg_preload_data.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gtk_list_driver.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/app/gui/quick_keys.h"
#include "tests/app/gui/standard_error_capture.h"

namespace {

using testing_support::ClickAt;
using testing_support::KeyIntoRow;
using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::Ending;
using testing_support::Pressed;
using testing_support::Stroke;
using testing_support::Typed;

class DialogKeys : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    // The library dialogs open as the program opens them.
    frame_->SetLibraryHost(&libraryHost_);
  }
  void TearDown() override {
    DiscardEdits();
    DesignWindow::TearDown();
  }

  // The example's character LCD, alone selected, as the pre-set data
  // command needs it.
  CDrawingObject* SelectLcd() {
    CKestrolinView* view = Open("../../examples/hello.dsn");
    if (view == nullptr) return nullptr;
    CKestrolinDoc& sheet = *view->ActiveSheet();
    for (const auto& object : sheet.objects) {
      if (object->GetType() == 50 && object->ReferenceText() == L"LCD1") {
        sheet.selection = {object.get()};
        return object.get();
      }
    }
    return nullptr;
  }
  CDlgPreloadData* PresetDialog() {
    CKestrolinView* view = frame_->ActiveView();
    // The keys tested choose no file.
    return new CDlgPreloadData(frame_, *view->Design(), *view->ActiveSheet(), messages_,
                               [](wxWindow*, bool, const std::wstring&) { return std::nullopt; });
  }
  // Runs `script` in a pre-set data dialog shown modally; the script ends
  // the dialog, which then goes.
  void RunPresetDialog(const std::function<void(CDlgPreloadData& dialog, wxGrid& grid)>& script) {
    CDlgPreloadData& dialog = *PresetDialog();
    testing_support::RunModal(dialog, [&] { script(dialog, dialog.Grid()); });
    dialog.Destroy();
  }

  CAppLibraryHost libraryHost_{messages_};
};

// Clicks the cell once.
void ClickCell(wxGrid& grid, int row, int column) {
  const wxRect cell = grid.CellToRect(row, column);
  ClickAt(*grid.GetGridWindow(), grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2));
}

bool CursorAt(wxGrid& grid, int row, int column) {
  return PumpUntil([&grid, row, column] {
    return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == column && !grid.IsCellEditControlShown();
  });
}

// The text in the open editor of the grid's current cell.
wxString EditorText(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return "(closed)";
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  const wxString text = editor->GetValue();
  editor->DecRef();
  return text;
}

bool FocusOn(wxWindow* window) {
  return PumpUntil([window] { return wxWindow::FindFocus() == window; });
}

// The pre-set data dialog by keyboard: Escape in an open cell cancels that
// edit only; Tab at the last cell and Shift+Tab at the first leave the grid
// for the buttons, from which 确定 stores the edits.
TEST_F(DialogKeys, PresetEditsSurviveEscapeAndTheKeyboardReachesOk) {
  CDrawingObject* lcd = SelectLcd();
  ASSERT_NE(lcd, nullptr);
  CDlgPreloadData& dialog = *PresetDialog();
  wxGrid& grid = dialog.Grid();
  ASSERT_EQ(grid.GetCellValue(2, 3), L"48");
  wxUIActionSimulator keys;
  const int result = testing_support::RunModal(dialog, [&] {
    ClickCell(grid, 0, 3);
    ASSERT_TRUE(CursorAt(grid, 0, 3));
    keys.Text("99");
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(CursorAt(grid, 1, 3));
    keys.Char(WXK_DOWN);
    ASSERT_TRUE(CursorAt(grid, 2, 3));
    keys.Text("5");
    ASSERT_TRUE(PumpUntil([&grid] { return EditorText(grid) == "5"; }));
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(CursorAt(grid, 2, 3));
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(grid.GetCellValue(2, 3), L"48");
    EXPECT_EQ(grid.GetCellValue(0, 3), L"99");

    // From the first cell back to the last button, and from the last cell
    // on to the first.
    keys.Char(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(CursorAt(grid, 0, 0));
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(FocusOn(dialog.Button(L"取消")));
    keys.Char(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.HasFocus() || grid.GetGridWindow()->HasFocus(); }));
    keys.Char(WXK_END, wxMOD_CONTROL);
    ASSERT_TRUE(CursorAt(grid, grid.GetNumberRows() - 1, 5));
    keys.Char(WXK_TAB);
    ASSERT_TRUE(FocusOn(dialog.Button(L"插入数据")));
    // On through the buttons to 确定, which Return presses.
    wxButton* ok = dialog.Button(L"确定");
    for (int i = 0; i < 16 && wxWindow::FindFocus() != ok; ++i) {
      wxWindow* before = wxWindow::FindFocus();
      keys.Char(WXK_TAB);
      ASSERT_TRUE(PumpUntil([before] { return wxWindow::FindFocus() != before; }));
    }
    ASSERT_EQ(wxWindow::FindFocus(), ok);
    keys.Char(WXK_RETURN);
    PumpUntil([&dialog] { return !dialog.IsModal(); });
  });
  EXPECT_EQ(result, wxID_OK);
  const auto saved = lcd->GetSavedProData();
  const std::vector<PRODATA> records(saved.begin(), saved.end());
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[0].lldata, 99);
  EXPECT_EQ(records[2].lldata, 48);
  dialog.Destroy();
}

// 预置数据 and 引脚分配 open with the keys in their grid: Down moves the
// grid's cursor a row down.
TEST_F(DialogKeys, GridDialogsOpenWithTheKeysInTheirGrid) {
  ASSERT_NE(SelectLcd(), nullptr);
  const auto downMovesTheCursor = [](wxGrid& grid) {
    EXPECT_TRUE(PumpUntil([&grid] { return grid.HasFocus() || grid.GetGridWindow()->HasFocus(); }));
    const int row = grid.GetGridCursorRow();
    wxUIActionSimulator().Char(WXK_DOWN);
    EXPECT_TRUE(CursorAt(grid, row + 1, grid.GetGridCursorCol()));
  };
  ASSERT_TRUE(Run<CDlgPreloadData>(ID_PRESET_DATA, [&](CDlgPreloadData& dialog) {
    downMovesTheCursor(dialog.Grid());
    testing_support::Click(*dialog.Button(L"取消"));
  }));
  ASSERT_TRUE(Run<CDlgGpioAssign>(ID_PIN_ASSIGN, [&](CDlgGpioAssign& dialog) {
    downMovesTheCursor(dialog.Grid());
    testing_support::Click(testing_support::Button(dialog, wxID_CANCEL));
  }));
}

// 确定 clicked while a refused text is still in its cell's editor: the
// refusal shows once and the dialog stays open on that cell.
TEST_F(DialogKeys, OkWithARefusedEditOpenStaysOnTheCell) {
  CDrawingObject* lcd = SelectLcd();
  ASSERT_NE(lcd, nullptr);
  CDlgPreloadData& dialog = *PresetDialog();
  wxGrid& grid = dialog.Grid();
  bool stayed = false;
  size_t refusals = 0;
  const int result = testing_support::RunModal(dialog, [&] {
    ClickCell(grid, 0, 3);
    ASSERT_TRUE(CursorAt(grid, 0, 3));
    wxUIActionSimulator keys;
    keys.Text("abc");
    ASSERT_TRUE(PumpUntil([&grid] { return EditorText(grid) == "abc"; }));
    const size_t before = messages_.shown().size();
    testing_support::Click(*dialog.Button(L"确定"));
    ASSERT_TRUE(PumpUntil([&] { return messages_.shown().size() > before && !grid.IsCellEditControlShown(); }));
    Settle();
    stayed = dialog.IsModal();
    refusals = messages_.shown().size() - before;
    EXPECT_EQ(messages_.shown().back().text, L"您输入的不是十进制整数,请重新输入");
    EXPECT_EQ(grid.GetCellValue(0, 3), L"48");
    EXPECT_TRUE(CursorAt(grid, 0, 3));
    testing_support::Click(*dialog.Button(L"确定"));
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(refusals, 1u);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(lcd->GetSavedProData().front().lldata, 48);
  dialog.Destroy();
}

// Return, Tab and Down that end an edit in the last row the grid shows
// move on to the next row and bring it into view, the edit stored. (The
// toolkit moved the ended edit's hidden control with that scroll, a misuse
// GTK reports as critical, which ends the test program.)
TEST_F(DialogKeys, KeysEndingAnEditInTheLastRowShownMoveOn) {
  struct Case {
    const char* name;
    int column;
    const char* typed;  // null: F2 opens the cell as it is
    int key;
    int nextColumn;
  };
  const Case cases[] = {
      {"Return in 十进制", 3, "7", WXK_RETURN, 3},
      {"Tab in 自定义备注", 5, "x", WXK_TAB, 0},
      {"Down in 类型", 1, nullptr, WXK_DOWN, 1},
  };
  ASSERT_NE(SelectLcd(), nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RunPresetDialog([&](CDlgPreloadData& dialog, wxGrid& grid) {
      // Rows made high, as the user may drag them, leave some out of view.
      grid.SetDefaultRowSize(grid.GetDefaultRowSize() * 5, true);
      Settle();
      int row = 0;
      while (row + 1 < grid.GetNumberRows() && grid.IsVisible(row + 1, test.column, true)) ++row;
      ASSERT_LT(row + 1, grid.GetNumberRows()) << "the grid shows every row";
      ClickCell(grid, row, test.column);
      ASSERT_TRUE(CursorAt(grid, row, test.column));
      wxUIActionSimulator keys;
      const wxString before = grid.GetCellValue(row, test.column);
      if (test.typed != nullptr) {
        keys.Text(test.typed);
      } else {
        keys.Char(WXK_F2);
      }
      ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
      keys.Char(test.key);
      ASSERT_TRUE(CursorAt(grid, row + 1, test.nextColumn));
      EXPECT_TRUE(PumpUntil([&] { return grid.IsVisible(row + 1, test.nextColumn, true); }));
      EXPECT_EQ(grid.GetCellValue(row, test.column), test.typed != nullptr ? wxString(test.typed) : before);
      testing_support::Click(*dialog.Button(L"取消"));
    });
  }
}

// Keys typed at machine speed into 预置数据, its rows made so high that the
// grid shows two and a half: each value lands in the cell that the keys
// before it chose, down a column with Return or Down, up one with Up, along
// rows with Tab and back along them with Shift+Tab, past the rows shown.
// (The cursor moved only once the queue was idle, so that the keys typed
// meanwhile went into the cell just left.)
TEST_F(DialogKeys, KeysTypedAtMachineSpeedLandInTheirOwnCells) {
  struct Landed {
    int row;
    int column;
    const char* text;
  };
  struct Case {
    const char* name;
    GridCell start;
    std::vector<Stroke> keys;
    std::vector<Landed> landed;
    GridCell end;
  };
  const Stroke enter = Pressed(WXK_RETURN);
  const Stroke down = Pressed(WXK_DOWN);
  const Stroke up = Pressed(WXK_UP);
  const Stroke tab = Pressed(WXK_TAB);
  const Stroke back = Pressed(WXK_TAB, wxMOD_SHIFT);
  const Case cases[] = {
      {"Return down 十进制",
       {0, 3},
       {Typed("11"), enter, Typed("22"), enter, Typed("33"), enter, Typed("44"), enter, Typed("55"), enter},
       {{0, 3, "11"}, {1, 3, "22"}, {2, 3, "33"}, {3, 3, "44"}, {4, 3, "55"}},
       {5, 3}},
      {"Down in 自定义备注",
       {0, 5},
       {Typed("n1"), down, Typed("n2"), down, Typed("n3"), down},
       {{0, 5, "n1"}, {1, 5, "n2"}, {2, 5, "n3"}},
       {3, 5}},
      {"Up in 十进制",
       {5, 3},
       {Typed("65"), up, Typed("54"), up, Typed("43"), up},
       {{5, 3, "65"}, {4, 3, "54"}, {3, 3, "43"}},
       {2, 3}},
      {"Tab along the rows",
       {0, 2},
       {Typed("5"), tab, Typed("77"), tab, tab, Typed("x1"), tab, tab, tab, Typed("6"), tab, Typed("88"), tab, tab,
        Typed("x2"), tab, tab, tab, Typed("7"), tab},
       {{0, 2, "5"}, {0, 3, "77"}, {0, 5, "x1"}, {1, 2, "6"}, {1, 3, "88"}, {1, 5, "x2"}, {2, 2, "7"}},
       {2, 3}},
      {"Shift+Tab back along the rows",
       {3, 3},
       {Typed("99"), back, Typed("3"), back, back, back, Typed("y0"), back, back, Typed("12"), back, back, back, back,
        Typed("y1"), back},
       {{3, 3, "99"}, {3, 2, "3"}, {2, 5, "y0"}, {2, 3, "12"}, {1, 5, "y1"}},
       {1, 4}},
  };
  ASSERT_NE(SelectLcd(), nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RunPresetDialog([&](CDlgPreloadData& dialog, wxGrid& grid) {
      grid.SetDefaultRowSize(grid.GetGridWindow()->GetClientSize().y * 2 / 5, true);
      grid.MakeCellVisible(test.start.row, test.start.column);
      Settle();
      ASSERT_FALSE(grid.IsVisible(test.end.row, test.end.column, true)) << "the keys pass no row out of view";
      std::vector<std::vector<wxString>> expected(static_cast<size_t>(grid.GetNumberRows()));
      for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int column = 0; column < grid.GetNumberCols(); ++column)
          expected[static_cast<size_t>(row)].push_back(grid.GetCellValue(row, column));
      for (const Landed& cell : test.landed) {
        expected[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] = cell.text;
        // 十六进制 shows 十进制's value.
        if (cell.column == 3) expected[static_cast<size_t>(cell.row)][4] = "?";
      }
      ClickCell(grid, test.start.row, test.start.column);
      ASSERT_TRUE(CursorAt(grid, test.start.row, test.start.column));
      testing_support::SendAtOnce(test.keys);
      EXPECT_TRUE(CursorAt(grid, test.end.row, test.end.column));
      EXPECT_TRUE(PumpUntil([&] { return grid.IsVisible(test.end.row, test.end.column, true); }));
      for (int row = 0; row < grid.GetNumberRows(); ++row) {
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
          const wxString& want = expected[static_cast<size_t>(row)][static_cast<size_t>(column)];
          if (want != "?") {
            EXPECT_EQ(grid.GetCellValue(row, column).utf8_string(), want.utf8_string())
                << "row " << row << ", column " << column;
          }
        }
      }
      EXPECT_TRUE(messages_.shown().empty());
      testing_support::Click(*dialog.Button(L"取消"));
    });
  }
}

// 引脚分配's 类型 list opened by keys and closed with or without a choice,
// the keys after it typed at machine speed: they act once the list's close
// has been judged, as they do typed slowly. (They went into the closed
// list, whose next item the next Down chose.)
TEST_F(DialogKeys, KeysAfterACellsListClosesActOnTheGrid) {
  struct Case {
    const char* name;
    std::vector<Stroke> keys;  // from the list open on the cell's value
    bool chosen;               // the item after the value, else the value kept
    int rowsDown;              // the cursor's move
    bool ended;                // the dialog ended as 取消 ends it
  };
  const Case cases[] = {
      {"Down, Return, then Down", {Pressed(WXK_DOWN), Pressed(WXK_RETURN), Pressed(WXK_DOWN)}, true, 1, false},
      {"Escape, then Down", {Pressed(WXK_ESCAPE), Pressed(WXK_DOWN)}, false, 1, false},
      {"Down, Return, then Escape", {Pressed(WXK_DOWN), Pressed(WXK_RETURN), Pressed(WXK_ESCAPE)}, true, 0, true},
  };
  ASSERT_NE(SelectLcd(), nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(Run<CDlgGpioAssign>(ID_PIN_ASSIGN, [&](CDlgGpioAssign& dialog) {
      wxGrid& grid = dialog.Grid();
      const int column = CGpioAssignModel::kTypeColumn;
      ASSERT_GT(grid.GetNumberRows(), 1);
      ASSERT_FALSE(grid.IsReadOnly(0, column));
      const wxString below = grid.GetCellValue(1, column);
      ClickCell(grid, 0, column);
      ASSERT_TRUE(CursorAt(grid, 0, column));
      wxUIActionSimulator keys;
      keys.Char(WXK_F2);
      ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
      wxGridCellEditor* editor = grid.GetCellEditor(0, column);
      auto* list = dynamic_cast<wxComboBox*>(editor->GetWindow());
      editor->DecRef();
      ASSERT_NE(list, nullptr);
      const int at = list->GetSelection();
      ASSERT_TRUE(at >= 0 && at + 1 < static_cast<int>(list->GetCount()));
      const wxString expected = list->GetString(static_cast<unsigned>(test.chosen ? at + 1 : at));
      keys.Char(WXK_DOWN, wxMOD_ALT);
      ASSERT_TRUE(PumpUntil(testing_support::NativeListShown));
      testing_support::SendAtOnce(test.keys);
      if (test.ended) {
        EXPECT_TRUE(PumpUntil([&dialog] { return !dialog.IsModal(); }));
        return;
      }
      EXPECT_TRUE(CursorAt(grid, test.rowsDown, column));
      EXPECT_EQ(grid.GetCellValue(0, column).utf8_string(), expected.utf8_string());
      EXPECT_EQ(grid.GetCellValue(1, column).utf8_string(), below.utf8_string());
      EXPECT_TRUE(dialog.IsModal());
      testing_support::Click(testing_support::Button(dialog, wxID_CANCEL));
    }));
  }
}

// Delete on a cell opens its editor emptied, not with its first letter
// taken away; Escape brings the text back, Return takes the empty text.
TEST_F(DialogKeys, DeleteOpensTheCellEmptied) {
  ASSERT_NE(SelectLcd(), nullptr);
  CDlgPreloadData& dialog = *PresetDialog();
  wxGrid& grid = dialog.Grid();
  const wxString note = grid.GetCellValue(0, 5);
  ASSERT_FALSE(note.empty());
  testing_support::RunModal(dialog, [&] {
    ClickCell(grid, 0, 5);
    ASSERT_TRUE(CursorAt(grid, 0, 5));
    wxUIActionSimulator keys;
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    EXPECT_EQ(EditorText(grid), L"");
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(CursorAt(grid, 0, 5));
    EXPECT_EQ(grid.GetCellValue(0, 5), note);
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(CursorAt(grid, 1, 5));
    EXPECT_EQ(grid.GetCellValue(0, 5), L"");
    testing_support::Click(*dialog.Button(L"取消"));
  });
  dialog.Destroy();
}

// Return in the component dialog's property grid ends the edit of the row
// there, and a second Return, with no editor open, does not reach 确定
// either (GTK clicks a default button a moment after Return activated it).
TEST_F(DialogKeys, ReturnInTheComponentPropertiesEndsTheRowsEditOnly) {
  ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  Command(ID_EDIT_SELECT_ALL);
  bool activated = false;
  bool open = false;
  ASSERT_TRUE(Run<CDlgMakeDevice>(ID_MAKE_COMPONENT, [&](CDlgMakeDevice& dialog) {
    g_signal_connect(testing_support::Button(dialog, wxID_OK).GetHandle(), "activate",
                     G_CALLBACK(+[](void*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &activated);
    wxPropertyGrid& grid = *dialog.Properties().GetGrid();
    wxPGProperty* name = grid.GetProperty("p1");
    ASSERT_NE(name, nullptr);
    const wxRect row = grid.GetPropertyRect(name, name);
    ClickAt(grid, wxPoint(grid.GetSplitterPosition() + 20, row.y + row.height / 2));
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetEditorControl() != nullptr && grid.GetEditorControl()->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Text("LED8");
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([name] { return name->GetValueAsString() == "LED8"; }));
    keys.Char(WXK_RETURN);
    Settle();
    open = dialog.IsModal();
    testing_support::Click(testing_support::Button(dialog, wxID_CANCEL));
  }));
  EXPECT_FALSE(activated);
  EXPECT_TRUE(open);
}

// Keys typed into a text field of a pane act on its text, not on the sheet:
// Ctrl+A and Delete in the finder's search box empty the box, and the sheet
// keeps its objects.
TEST_F(DialogKeys, EditingKeysInTheFinderActOnItsText) {
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t objects = sheet.objects.size();
  Command(ID_VIEW_FINDER);
  wxTextCtrl& search = frame_->Finder().SearchBox();
  ASSERT_TRUE(PumpUntil([&search] { return search.IsShownOnScreen(); }));
  testing_support::Click(search);
  ASSERT_TRUE(PumpUntil([&search] { return search.HasFocus(); }));
  wxUIActionSimulator keys;
  keys.Text("lamp");
  ASSERT_TRUE(PumpUntil([&search] { return search.GetValue() == "lamp"; }));
  keys.Char('A', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&search] {
    long from = 0, to = 0;
    search.GetSelection(&from, &to);
    return from == 0 && to == 4;
  }));
  keys.Char(WXK_DELETE);
  ASSERT_TRUE(PumpUntil([&search] { return search.GetValue().empty(); }));
  keys.Text("ab");
  keys.Char(WXK_BACK);
  ASSERT_TRUE(PumpUntil([&search] { return search.GetValue() == "a"; }));
  EXPECT_EQ(sheet.objects.size(), objects);
  EXPECT_TRUE(sheet.selection.empty());
}

// Undo and redo typed into the finder's search box leave the sheet as it
// is; typed on the sheet, the same keys take its last step back and redo it.
TEST_F(DialogKeys, UndoKeysInTheFinderLeaveTheSheetAlone) {
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t objects = sheet.objects.size();
  ASSERT_GT(objects, 0u);
  Command(ID_EDIT_SELECT_ALL);
  Command(ID_EDIT_DELETE);
  ASSERT_TRUE(sheet.objects.empty());
  Command(ID_VIEW_FINDER);
  wxTextCtrl& search = frame_->Finder().SearchBox();
  ASSERT_TRUE(PumpUntil([&search] { return search.IsShownOnScreen(); }));
  testing_support::Click(search);
  ASSERT_TRUE(FocusOn(&search));
  wxUIActionSimulator keys;
  keys.Text("lamp");
  ASSERT_TRUE(PumpUntil([&search] { return search.GetValue() == "lamp"; }));
  keys.Char('Z', wxMOD_CONTROL);
  Settle();
  EXPECT_TRUE(sheet.objects.empty());
  Command(ID_VIEW_UNDO);
  ASSERT_EQ(sheet.objects.size(), objects);
  keys.Char('Y', wxMOD_CONTROL);
  Settle();
  EXPECT_EQ(sheet.objects.size(), objects);
  keys.Char('Z', wxMOD_CONTROL | wxMOD_SHIFT);
  Settle();
  EXPECT_EQ(sheet.objects.size(), objects);
  EXPECT_EQ(search.GetValue(), "lamp");
  // The same key typed on the sheet is its 重做.
  view->Window()->SetFocus();
  ASSERT_TRUE(FocusOn(view->Window()));
  keys.Char('Y', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([&sheet] { return sheet.objects.empty(); }));
}

// Escape closes the print preview, as its 关闭 button does.
TEST_F(DialogKeys, EscapeClosesThePrintPreview) {
  ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  const auto preview = [] () -> wxWindow* {
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<wxPreviewFrame*>(window) != nullptr && window->IsShown()) return window;
    return nullptr;
  };
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(PumpUntil([&preview] {
    wxWindow* focus = wxWindow::FindFocus();
    return preview() != nullptr && focus != nullptr && wxGetTopLevelParent(focus) == preview();
  }));
  EXPECT_FALSE(frame_->IsEnabled());
  wxUIActionSimulator keys;
  // Without a window manager the keys go to the window under the pointer.
  keys.MouseMove(preview()->GetScreenRect().GetPosition() + wxPoint(40, 40));
  Settle();
  keys.Char(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&preview] { return preview() == nullptr; }));
  EXPECT_TRUE(frame_->IsEnabled());
}

// Number rows typed beyond what the page and the grid take, by keyboard:
// the row is marked and a message says what becomes of the value, a value
// taken as typed clears the mark, and the toolkit warns of nothing.
TEST_F(DialogKeys, ValuesTypedBeyondTheirRangeAreMarkedAndTold) {
  // The toolkit writes its warnings to standard error.
  testing_support::StandardErrorCapture warnings;
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const double spacing = sheet.grid.spacing;
  const auto told = [this](size_t count) { return PumpUntil([this, count] { return messages_.shown().size() == count; }); };

  ASSERT_TRUE(Run<CDlgPageOptions>(ID_OPTIONS_PAGE, [&](CDlgPageOptions& dialog) {
    wxPropertyGrid& grid = *dialog.Grid().GetGrid();
    wxPGProperty& width = *dialog.Row(CPageOptionsModel::kWidthRow);
    wxPGProperty& height = *dialog.Row(CPageOptionsModel::kHeightRow);
    KeyIntoRow(grid, width, "-5");
    ASSERT_TRUE(told(1));
    EXPECT_EQ(messages_.shown()[0].text, L"宽度不能小于2毫米：按“确定”时页面大小不会改变。");
    EXPECT_EQ(messages_.shown()[0].caption, L"属性错误");
    EXPECT_TRUE(IsRowMarked(width));
    KeyIntoRow(grid, height, "999999999");
    ASSERT_TRUE(told(2));
    EXPECT_EQ(messages_.shown()[1].text, L"高度大于2500毫米：页面按2500毫米设置。");
    EXPECT_TRUE(IsRowMarked(height));
    KeyIntoRow(grid, width, "300");
    ASSERT_TRUE(PumpUntil([&width] { return !IsRowMarked(width); }));
    EXPECT_TRUE(IsRowMarked(height));
    testing_support::Click(testing_support::Button(dialog, wxID_OK));
  }));
  EXPECT_EQ(messages_.shown().size(), 2u);
  EXPECT_EQ(sheet.settings.width, 1500);
  EXPECT_EQ(sheet.settings.height, 12500);

  ASSERT_TRUE(Run<CDlgGlobalOptions>(ID_OPTIONS_DESIGN, [&](CDlgGlobalOptions& dialog) {
    wxPGProperty& row = *dialog.Row(CGlobalOptionsModel::kSpacingRow);
    KeyIntoRow(*dialog.Grid().GetGrid(), row, "0");
    ASSERT_TRUE(told(3));
    EXPECT_EQ(messages_.shown()[2].text, L"间距应为1到1000（单位0.1mm）：0不被采用，间距仍为" +
                                             std::to_wstring(static_cast<int>(spacing * 10)) + L"。");
    EXPECT_TRUE(IsRowMarked(row));
    testing_support::Click(testing_support::Button(dialog, wxID_OK));
  }));
  EXPECT_DOUBLE_EQ(sheet.grid.spacing, spacing);
  EXPECT_EQ(warnings.Text().find("Gtk-WARNING"), std::string::npos) << warnings.Text();
}

// A size or spacing typed by keyboard and left without Return: Escape
// cancels that edit only and a second Escape the dialog, 取消 and the close
// box drop it, and 确定 takes it as Return does. Nothing reaches the dialog
// or a message once the dialog has gone.
TEST_F(DialogKeys, AnEditLeftOpenEndsWithItsSettingsDialog) {
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const double spacing = sheet.grid.spacing;
  ASSERT_NE(spacing, 3.7);
  for (const Ending ending : {Ending::kEscape, Ending::kCancel, Ending::kCloseBox, Ending::kOk}) {
    SCOPED_TRACE(static_cast<int>(ending));
    const bool taken = ending == Ending::kOk;
    {
      CDlgPageOptions dialog(frame_, sheet.settings.width, sheet.settings.height, messages_);
      const int result = testing_support::LeaveRowEditOpen(
          dialog, *dialog.Grid().GetGrid(), *dialog.Row(CPageOptionsModel::kWidthRow), "100", ending);
      EXPECT_EQ(result, taken ? wxID_OK : wxID_CANCEL);
      if (taken) {
        EXPECT_EQ(dialog.Model().PageWidth(), 500);
      }
    }
    {
      CDlgGlobalOptions dialog(frame_, sheet, messages_);
      const int result = testing_support::LeaveRowEditOpen(
          dialog, *dialog.Grid().GetGrid(), *dialog.Row(CGlobalOptionsModel::kSpacingRow), "37", ending);
      EXPECT_EQ(result, taken ? wxID_OK : wxID_CANCEL);
    }
    Settle();
    EXPECT_DOUBLE_EQ(sheet.grid.spacing, taken ? 3.7 : spacing);
  }
  EXPECT_TRUE(messages_.shown().empty());
}

// The page dialog goes, as its opener lets it go once it has ended, with a
// width typed and its edit left open: nothing is written into the dialog
// as it goes.
TEST_F(DialogKeys, APageDialogGoingWithAnEditOpenWritesNothingIntoIt) {
  CKestrolinView* view = Open("sheets/boxes.dsn");
  ASSERT_NE(view, nullptr);
  const CKestrolinDoc& sheet = *view->ActiveSheet();
  {
    CDlgPageOptions dialog(frame_, sheet.settings.width, sheet.settings.height, messages_);
    dialog.Show();
    ASSERT_TRUE(testing_support::WaitUntilDrawn(dialog));
    testing_support::TypeOverRow(*dialog.Grid().GetGrid(), *dialog.Row(CPageOptionsModel::kWidthRow), "1");
  }
  Settle();
  EXPECT_TRUE(messages_.shown().empty());
}

}  // namespace
