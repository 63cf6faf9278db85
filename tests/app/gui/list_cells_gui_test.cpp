// The rows of the dialogs' property grids that edit with a list, worked by
// keys and by mouse in real windows: Escape with a row's list open closes
// the list only, and the next Escape the dialog as 取消 does; a choice made
// in the list by keys or by mouse is taken; Return in the list without a
// new choice keeps the row's value.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <functional>
#include <string>

#include "app/app_library_host.h"
#include "document/kestrolin_doc.h"
#include "platform/command_ids.h"
#include "schematic/drawing_object.h"
#include "simulation/sim_param_model.h"
#include "tests/app/gui/design_window_fixture.h"

namespace {

using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

wxPropertyGrid* GridOf(wxWindow& window) {
  if (auto* grid = dynamic_cast<wxPropertyGrid*>(&window)) return grid;
  for (wxWindow* child : window.GetChildren())
    if (wxPropertyGrid* grid = GridOf(*child)) return grid;
  return nullptr;
}

wxPGProperty* RowLabelled(wxPropertyGrid& grid, const wxString& label) {
  for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    if ((*it)->GetLabel() == label) return *it;
  return nullptr;
}

// The list of the grid's open editor, or null.
wxComboCtrl* OpenEditorList(wxPropertyGrid& grid) { return dynamic_cast<wxComboCtrl*>(grid.GetEditorControl()); }

bool ListShown(wxPropertyGrid& grid) {
  wxComboCtrl* list = OpenEditorList(grid);
  return list != nullptr && list->IsPopupShown();
}

// Clicks the row's value, which gives its editor the keys.
void ClickRow(wxPropertyGrid& grid, wxPGProperty& row) {
  const wxRect rect = grid.GetPropertyRect(&row, &row);
  ClickAt(grid, wxPoint(grid.GetSplitterPosition() + 20, rect.y + rect.height / 2));
  ASSERT_TRUE(PumpUntil([&grid, &row] { return grid.GetSelection() == &row && OpenEditorList(grid) != nullptr; }));
}

// Opens the row's list with Alt+Down.
void OpenListByKeys(wxPropertyGrid& grid, wxPGProperty& row) {
  ClickRow(grid, row);
  if (ListShown(grid)) return;
  wxUIActionSimulator keys;
  keys.Char(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&grid] { return ListShown(grid); })) << row.GetLabel();
}

// The choice after the row's current one, or before it at the list's end.
int NeighbourChoice(wxPGProperty& row) {
  const int current = row.GetChoiceSelection();
  return current + 1 < static_cast<int>(row.GetChoices().GetCount()) ? current + 1 : current - 1;
}

class ListCells : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    frame_->SetLibraryHost(&libraryHost_);
  }
  void TearDown() override {
    DiscardEdits();
    DesignWindow::TearDown();
  }

  // Runs `script` on the dialog the command opens, with the dialog's grid
  // and its row labelled `label`.
  void OnRow(int command, const wchar_t* label,
             const std::function<void(wxDialog&, wxPropertyGrid&, wxPGProperty&)>& script) {
    SCOPED_TRACE(wxString(label).utf8_string());
    ASSERT_TRUE(Run<wxDialog>(command, [&](wxDialog& dialog) {
      wxPropertyGrid* grid = GridOf(dialog);
      ASSERT_NE(grid, nullptr);
      wxPGProperty* row = RowLabelled(*grid, label);
      ASSERT_NE(row, nullptr);
      script(dialog, *grid, *row);
    }));
  }

  CAppLibraryHost libraryHost_{messages_};
};

struct ListRow {
  const char* design;  // under tests/fixtures, all selected
  int command;
  const wchar_t* label;
};

const ListRow kListRows[] = {
    {"../../examples/hello.dsn", ID_OPTIONS_SIMULATION, L"仿真类型"},
    {"../../examples/hello.dsn", ID_OPTIONS_REMOTE, L"间隔单位"},
    {"../../examples/hello.dsn", ID_OPTIONS_REMOTE, L"平台列表"},
    {"../../examples/hello.dsn", ID_OPTIONS_COLOURS, L"栅格"},
    {"../../examples/hello.dsn", ID_OPTIONS_DESIGN, L"单位"},
    {"../../examples/hello.dsn", ID_OPTIONS_PAGE, L"方向"},
    {"sheets/boxes.dsn", ID_MAKE_COMPONENT, L"库(*)"},
    {"sheets/boxes.dsn", ID_MAKE_GRAPHIC, L"所属元件"},
};

// Escape with a row's list open closes the list only: the dialog stays with
// the row as it was; the next Escape ends the dialog as 取消 does.
TEST_F(ListCells, EscapeWithAListOpenClosesTheListOnly) {
  for (const ListRow& list : kListRows) {
    ASSERT_NE(Open(list.design), nullptr);
    Command(ID_EDIT_SELECT_ALL);
    int result = 0;
    OnRow(list.command, list.label, [&](wxDialog& dialog, wxPropertyGrid& grid, wxPGProperty& row) {
      const wxString shown = row.GetValueAsString();
      OpenListByKeys(grid, row);
      wxUIActionSimulator keys;
      keys.Char(WXK_ESCAPE);
      ASSERT_TRUE(PumpUntil([&grid] { return !ListShown(grid); }));
      Settle();
      EXPECT_TRUE(dialog.IsModal());
      EXPECT_EQ(row.GetValueAsString(), shown);
      keys.Char(WXK_ESCAPE);
      EXPECT_TRUE(PumpUntil([&dialog] { return !dialog.IsModal(); }));
      result = dialog.GetReturnCode();
    });
    EXPECT_EQ(result, wxID_CANCEL) << wxString(list.label);
    DiscardEdits();
    manager_.CloseDocuments(true);
  }
}

// A choice made in a row's list by keys or by mouse is the row's value at
// once; Return in the list without a new choice keeps it.
TEST_F(ListCells, AChoiceInTheListIsTakenByKeysAndByMouse) {
  for (const ListRow& list : kListRows) {
    ASSERT_NE(Open(list.design), nullptr);
    Command(ID_EDIT_SELECT_ALL);
    OnRow(list.command, list.label, [&](wxDialog& dialog, wxPropertyGrid& grid, wxPGProperty& row) {
      wxUIActionSimulator keys;
      const int first = row.GetChoiceSelection();
      OpenListByKeys(grid, row);
      keys.Char(WXK_RETURN);
      ASSERT_TRUE(PumpUntil([&grid] { return !ListShown(grid); }));
      Settle();
      EXPECT_TRUE(dialog.IsModal());
      EXPECT_EQ(row.GetChoiceSelection(), first);
      if (row.GetChoices().GetCount() > 1) {
        const int next = NeighbourChoice(row);
        OpenListByKeys(grid, row);
        keys.Char(next > first ? WXK_DOWN : WXK_UP);
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&row, next] { return row.GetChoiceSelection() == next; }));
        EXPECT_TRUE(dialog.IsModal());

        const int back = NeighbourChoice(row) == first ? first : NeighbourChoice(row);
        wxComboCtrl& combo = *OpenEditorList(grid);
        const wxSize size = combo.GetClientSize();
        ClickAt(combo, wxPoint(size.x - combo.GetButtonSize().x / 2, size.y / 2));
        ASSERT_TRUE(PumpUntil([&grid] { return ListShown(grid); }));
        auto* items = dynamic_cast<wxVListBox*>(combo.GetPopupControl()->GetControl());
        ASSERT_NE(items, nullptr);
        const wxRect item = items->GetItemRect(static_cast<size_t>(back));
        ClickAt(*items, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
        EXPECT_TRUE(PumpUntil([&row, back] { return row.GetChoiceSelection() == back; }));
        EXPECT_TRUE(dialog.IsModal());
      }
      testing_support::Click(testing_support::Button(dialog, wxID_CANCEL));
    });
    DiscardEdits();
    manager_.CloseDocuments(true);
  }
}

// 仿真参数: 20 typed into 处理数量, Tab, 仿真类型's list opened and closed
// with Escape: the dialog stays with 20; the next Escape drops it, and the
// sheet keeps its count.
TEST_F(ListCells, EscapeWithAListOpenKeepsWhatWasTyped) {
  CKestrolinView* view = Open("../../examples/hello.dsn");
  ASSERT_NE(view, nullptr);
  const int32_t count = view->ActiveSheet()->options.SimExecCountPerTime;
  ASSERT_NE(count, 20);
  bool stayed = false;
  ASSERT_TRUE(Run<wxDialog>(ID_OPTIONS_SIMULATION, [&](wxDialog& dialog) {
    wxPropertyGrid& grid = *GridOf(dialog);
    wxPGProperty& typed = *RowLabelled(grid, L"处理数量");
    const wxRect rect = grid.GetPropertyRect(&typed, &typed);
    ClickAt(grid, wxPoint(grid.GetSplitterPosition() + 20, rect.y + rect.height / 2));
    ASSERT_TRUE(PumpUntil([&grid, &typed] { return grid.GetSelection() == &typed && grid.IsEditorFocused(); }));
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    keys.Text("20");
    keys.Char(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&typed] { return typed.GetValueAsString() == "20"; }));
    OpenListByKeys(grid, *RowLabelled(grid, L"仿真类型"));
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&grid] { return !ListShown(grid); }));
    Settle();
    stayed = dialog.IsModal();
    EXPECT_EQ(typed.GetValueAsString(), "20");
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&dialog] { return !dialog.IsModal(); }));
  }));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(view->ActiveSheet()->options.SimExecCountPerTime, count);
  EXPECT_FALSE(view->Design()->IsModified());
}

}  // namespace
