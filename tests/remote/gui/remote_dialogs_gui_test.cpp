// The pin-assignment and remote-module dialogs in real windows: buttons
// clicked with the mouse reach their rules, and what OK stores is in the
// design and the settings.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "document/document_shell.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/format.h"
#include "platform/gui/marked_row.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "remote/fake_module_transport.h"
#include "remote/gui/dlg_gpio_assign.h"
#include "remote/gui/dlg_target_setting.h"
#include "remote/remote_link.h"
#include "remote/remote_port_bits.h"
#include "schematic/drawing_object.h"
#include "schematic/word_lists.h"
#include "tests/app/gui/gtk_list_driver.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/platform/config_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Click;
using testing_support::PumpUntil;
using testing_support::RunModal;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

const fs::path kDesign = fs::path(KESTROLIN_FIXTURES_DIR) / "simulate" / "remote_loopback.dsn";

class QuietShell : public IDocumentShell {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  void RefreshTitles() override {}
  void ReportError(std::wstring_view text) override { errors.emplace_back(text); }
  bool PromptSaveFile(std::wstring&, std::wstring_view, std::wstring_view) override { return false; }
  std::vector<std::wstring> errors;
};

class NoFrame : public platform::IMessagePoster {
 public:
  void Post(uint32_t, uintptr_t, intptr_t) override {}
};

wxButton& Button(wxWindow& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  if (button == nullptr) throw std::runtime_error("no button " + std::to_string(id));
  return *button;
}

// The remote pins of the design's pins, component by component.
std::vector<int32_t> RemotePins(const CKestrolinMultiDoc& design) {
  std::vector<int32_t> pins;
  for (const auto& object : design.GetSheet(0)->objects) {
    for (const PINDATA& pin : object->Records().pinData) pins.push_back(pin.tnumber);
  }
  return pins;
}

void ClickCell(wxGrid& grid, int row, int column) {
  const wxRect cell = grid.CellToRect(row, column);
  testing_support::ClickAt(*grid.GetGridWindow(),
                           grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2));
}

// Waits until the grid's cursor is on the cell with no editor open.
bool CursorAt(wxGrid& grid, int row, int column) {
  return PumpUntil([&grid, row, column] {
    return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == column && !grid.IsCellEditControlShown();
  });
}

class RemoteDialogs : public ::testing::Test {
 protected:
  RemoteDialogs() { design.OnOpenDocument(kDesign.wstring()); }
  ~RemoteDialogs() override {
    std::error_code ignored;
    fs::remove(saved, ignored);
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  QuietShell shell;
  CKestrolinMultiDoc design{&shell};
  platform::RecordingUserMessages messages;
  const fs::path saved = fs::temp_directory_path() / ("kestrolin-assigned-" + std::to_string(::getpid()) + ".dsn");
};

TEST_F(RemoteDialogs, AnAutomaticAssignmentConfirmedIsSavedWithTheDesign) {
  ASSERT_EQ(design.GetSheetCount(), 1);
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  ASSERT_EQ(dialog.Grid().GetNumberRows(), 22);
  EXPECT_EQ(dialog.Grid().GetColLabelValue(9), L"远程引脚编号");
  std::vector<int32_t> shown;
  const int result = RunModal(dialog, [&] {
    Click(Button(dialog, CDlgGpioAssign::kUnassignAllId));
    EXPECT_EQ(dialog.Grid().GetCellValue(0, 9), L"未分配");
    Click(Button(dialog, CDlgGpioAssign::kFullAutoId));
    for (int row = 0; row < dialog.Grid().GetNumberRows(); ++row) {
      shown.push_back(static_cast<int32_t>(platform::ParseInteger(dialog.Grid().GetCellValue(row, 9).ToStdWstring())));
    }
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  // The LCD's E, its trigger pin, takes the first preferred pin.
  EXPECT_EQ(shown[2], 2);
  EXPECT_TRUE(design.IsModified());
  ASSERT_TRUE(design.DoSave(saved.wstring(), false));

  QuietShell shell2;
  CKestrolinMultiDoc reopened(&shell2);
  ASSERT_TRUE(reopened.OnOpenDocument(saved.wstring()));
  EXPECT_EQ(RemotePins(reopened), shown);
}

TEST_F(RemoteDialogs, CancelAfterAnAssignmentLeavesTheDesignUnchanged) {
  const std::vector<int32_t> before = RemotePins(design);
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  const int result = RunModal(dialog, [&] {
    Click(Button(dialog, CDlgGpioAssign::kUnassignAllId));
    Click(Button(dialog, CDlgGpioAssign::kFullAutoId));
    Click(Button(dialog, wxID_CANCEL));
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(RemotePins(design), before);
  EXPECT_FALSE(design.IsModified());
}

TEST_F(RemoteDialogs, TheCheckShowsItsMessage) {
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  RunModal(dialog, [&] {
    Click(Button(dialog, CDlgGpioAssign::kCheckId));
    Click(Button(dialog, wxID_CANCEL));
  });
  const auto shown = messages.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"未发现引脚分配问题\n");
  EXPECT_EQ(shown[0].caption, L"提示");
}

// What a walk through a remote-pin cell's edit does besides its keys.
enum Step : int {
  kOpenList = -1,  // Alt+Down, until the list shows
  kClickUnassigned = -2,  // a click on the list's "未分配"
  kClickNext = -3,  // a click on the pin after the cell's own in the list
};

// RW's remote-pin cell (row 1, pin 12) opens its editor on its pin, with
// the pin in its list: F2 ended by Return, Tab or Escape, and its list
// closed by Return or Escape, keep the pin; the next Escape closes the
// dialog as 取消 does. A choice in the list, by keys or by mouse, is the
// cell's at once, drawn in the colour of its state, and 确定 stores it.
TEST_F(RemoteDialogs, ARemotePinCellEditBeginsOnItsPin) {
  enum Outcome { kKept, kNext, kUnassigned };
  struct Case {
    const char* what;
    std::vector<int> steps;  // after F2
    Outcome outcome;
    bool escapeAfter;  // one more Escape, which ends the dialog
  };
  const Case cases[] = {
      {"Return", {WXK_RETURN}, kKept, false},
      {"Tab", {WXK_TAB}, kKept, false},
      {"Escape", {WXK_ESCAPE}, kKept, true},
      {"list, Return", {kOpenList, WXK_RETURN}, kKept, false},
      {"list, Escape", {kOpenList, WXK_ESCAPE}, kKept, true},
      {"list, Down, Return", {kOpenList, WXK_DOWN, WXK_RETURN}, kNext, false},
      {"list, a click on the next pin", {kOpenList, kClickNext}, kNext, false},
      {"list, a click on 未分配", {kOpenList, kClickUnassigned}, kUnassigned, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKestrolinMultiDoc opened{&shell};
    opened.OnOpenDocument(kDesign.wstring());
    CDlgGpioAssign dialog(nullptr, *opened.GetSheet(0), messages);
    wxGrid& grid = dialog.Grid();
    ASSERT_EQ(grid.GetCellValue(1, 9), L"12");
    std::wstring next;
    bool stayed = false;
    const int result = RunModal(dialog, [&] {
      ClickCell(grid, 1, 9);
      ASSERT_TRUE(CursorAt(grid, 1, 9));
      wxUIActionSimulator keys;
      keys.Char(WXK_F2);
      ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
      wxGridCellEditor* editor = grid.GetCellEditor(1, 9);
      EXPECT_EQ(editor->GetValue(), L"12");
      editor->DecRef();
      const std::vector<std::wstring>& offered = dialog.Model().Cell(2, 9).options;
      const auto own = std::find(offered.begin(), offered.end(), L"12");
      ASSERT_NE(own, offered.end());
      ASSERT_NE(own + 1, offered.end());
      next = *(own + 1);
      for (int step : c.steps) {
        if (step == kOpenList) {
          keys.Char(WXK_DOWN, wxMOD_ALT);
          ASSERT_TRUE(PumpUntil(testing_support::NativeListShown));
        } else if (step == kClickUnassigned || step == kClickNext) {
          ASSERT_TRUE(testing_support::ClickNativeListItem(
              step == kClickUnassigned ? 0 : static_cast<size_t>(own + 1 - offered.begin())));
        } else {
          keys.Char(step);
        }
      }
      ASSERT_TRUE(PumpUntil([&grid] { return !grid.IsCellEditControlShown(); }));
      const wxString shown = c.outcome == kKept ? wxString(L"12") : c.outcome == kNext ? wxString(next) : wxString(L"未分配");
      const wxColour colour = c.outcome == kUnassigned ? wxColour(0xFF, 0, 0) : wxColour(0, 0xFF, 0);
      EXPECT_TRUE(PumpUntil([&] { return grid.GetCellValue(1, 9) == shown && grid.GetCellBackgroundColour(1, 9) == colour; }))
          << grid.GetCellValue(1, 9) << " " << grid.GetCellBackgroundColour(1, 9).GetAsString();
      Settle();
      stayed = dialog.IsModal();
      if (c.escapeAfter) {
        keys.Char(WXK_ESCAPE);
        PumpUntil([&dialog] { return !dialog.IsModal(); });
      } else {
        Click(Button(dialog, wxID_OK));
      }
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(result, c.escapeAfter ? wxID_CANCEL : wxID_OK);
    const int32_t stored = c.outcome == kKept ? 12 : c.outcome == kNext ? std::stoi(next) : 0;
    EXPECT_EQ(RemotePins(opened)[1], stored);
    EXPECT_EQ(opened.IsModified(), !c.escapeAfter && c.outcome != kKept);
  }
}

// A choice in the list of a row's type or trigger cell recolours the row at
// once: 接地 chosen by mouse gives it the power colour, a trigger chosen by
// keys on an input row the trigger colour.
TEST_F(RemoteDialogs, AChoiceInARowsListRecoloursTheRowAtOnce) {
  ColourTable& colours = design.GetSheet(0)->options.colours;
  const auto colour = [](COLORREF ref) { return wxColour(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); };
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  int input = -1;
  for (int row = 0; row < grid.GetNumberRows() && input < 0; ++row)
    if (grid.GetCellValue(row, 5) == L"输入" && grid.GetCellValue(row, 8) == L"无") input = row;
  ASSERT_GE(input, 0);
  const int ground = input == 0 ? 1 : 0;
  const auto openList = [&grid](int row, int column) {
    ClickCell(grid, row, column);
    ASSERT_TRUE(CursorAt(grid, row, column));
    wxUIActionSimulator keys;
    keys.Char(WXK_F2);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_DOWN, wxMOD_ALT);
    ASSERT_TRUE(PumpUntil(testing_support::NativeListShown));
  };
  const int result = RunModal(dialog, [&] {
    openList(ground, 5);
    const auto groundItem = std::find(PinElectricalTypeNames.begin(), PinElectricalTypeNames.end(), L"接地");
    ASSERT_TRUE(testing_support::ClickNativeListItem(static_cast<size_t>(groundItem - PinElectricalTypeNames.begin())));
    EXPECT_TRUE(PumpUntil([&] {
      return grid.GetCellValue(ground, 5) == L"接地" &&
             grid.GetCellBackgroundColour(ground, 3) == colour(colours[ColourKey::PINASSIGN_PWRGND_BKCLR]);
    })) << grid.GetCellBackgroundColour(ground, 3).GetAsString();

    openList(input, 8);
    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] {
      return grid.GetCellValue(input, 8).ToStdWstring() == TriggerTypeNames[1] &&
             grid.GetCellBackgroundColour(input, 3) == colour(colours[ColourKey::PINASSIGN_TRIGGER_BKCLR]);
    })) << grid.GetCellBackgroundColour(input, 3).GetAsString();
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_TRUE(design.IsModified());
}

// A pin number typed into a remote-pin cell is taken, the reassign rules
// applied at the end of the edit: with reassigning allowed, two component
// pins share a module pin.
TEST_F(RemoteDialogs, TypedRemotePinsMayShareAModulePin) {
  CKestrolinDoc& sheet = *design.GetSheet(0);
  sheet.options.ReassignNotAllowed = 0;
  CDlgGpioAssign dialog(nullptr, sheet, messages);
  wxGrid& grid = dialog.Grid();
  const auto type = [&grid](int row, const char* text) {
    ClickCell(grid, row, 9);
    ASSERT_TRUE(PumpUntil([&grid, row] { return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == 9; }));
    wxUIActionSimulator keys;
    keys.Text(text);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&grid] { return !grid.IsCellEditControlShown(); }));
  };
  const int result = RunModal(dialog, [&] {
    type(0, "4");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetCellValue(0, 9) == L"4"; }))
        << grid.GetCellValue(0, 9);
    type(1, "4");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetCellValue(1, 9) == L"4"; }))
        << grid.GetCellValue(1, 9);
    EXPECT_EQ(grid.GetCellValue(0, 9), L"4");
    for (int row : {0, 1}) EXPECT_EQ(grid.GetCellBackgroundColour(row, 9), wxColour(0, 0xFF, 0)) << row;
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  // D1 (row 5) held pin 4 already.
  const std::vector<int32_t> pins = RemotePins(design);
  ASSERT_GE(pins.size(), 5u);
  EXPECT_EQ(pins[0], 4);
  EXPECT_EQ(pins[1], 4);
  EXPECT_EQ(pins[4], 4);
}

// Pin numbers typed into remote-pin cells reached by the keyboard alone
// and by one click: each edit begins with the key typed, even in a cell
// whose choices changed since the dialog opened; OK stores them.
TEST_F(RemoteDialogs, PinNumbersTypedCellAfterCellAreStored) {
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  wxUIActionSimulator keys;
  // Types `pin` into the cell under the cursor and ends the edit with
  // Return, which moves the cursor down.
  const auto type = [&](int row, const char* pin) {
    keys.Text(pin);
    ASSERT_TRUE(PumpUntil([&] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(CursorAt(grid, row + 1, 9)) << "row " << row;
    EXPECT_EQ(grid.GetCellValue(row, 9), pin);
  };
  const int result = RunModal(dialog, [&] {
    ClickCell(grid, 0, 9);
    ASSERT_TRUE(CursorAt(grid, 0, 9));
    type(0, "13");
    type(1, "14");
    type(2, "15");
    ClickCell(grid, 7, 9);
    ASSERT_TRUE(CursorAt(grid, 7, 9));
    type(7, "16");
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  const std::vector<int32_t> pins = RemotePins(design);
  ASSERT_EQ(pins.size(), 22u);
  EXPECT_EQ(pins[0], 13);
  EXPECT_EQ(pins[1], 14);
  EXPECT_EQ(pins[2], 15);
  EXPECT_EQ(pins[3], 1);
  EXPECT_EQ(pins[7], 16);
}

// Escape in an open remote-pin cell cancels that edit only: the cell shows
// its pin again and the automatic assignment made before stays, to be
// stored by OK.
TEST_F(RemoteDialogs, EscapeInACellKeepsThePinsAndTheAssignment) {
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  std::vector<wxString> assigned;
  bool open = false;
  const int result = RunModal(dialog, [&] {
    Click(Button(dialog, CDlgGpioAssign::kUnassignAllId));
    Click(Button(dialog, CDlgGpioAssign::kFullAutoId));
    for (int row = 0; row < grid.GetNumberRows(); ++row) assigned.push_back(grid.GetCellValue(row, 9));
    ClickCell(grid, 4, 9);
    ASSERT_TRUE(CursorAt(grid, 4, 9));
    wxUIActionSimulator keys;
    keys.Text("7");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(CursorAt(grid, 4, 9));
    open = dialog.IsModal();
    EXPECT_EQ(grid.GetCellValue(4, 9), assigned[4]);
    EXPECT_EQ(grid.GetCellBackgroundColour(4, 9), wxColour(0, 0xFF, 0));
    Click(Button(dialog, wxID_OK));
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(result, wxID_OK);
  const std::vector<int32_t> pins = RemotePins(design);
  ASSERT_EQ(pins.size(), assigned.size());
  for (size_t row = 0; row < pins.size(); ++row)
    EXPECT_EQ(wxString::Format("%d", pins[row]), assigned[row] == L"未分配" ? wxString("0") : assigned[row]) << row;
}

// A remote-pin cell's list, opened with Alt+Down, closed with Escape leaves
// the cell's pin as it was, and 确定 stores it; a pin chosen in the list
// is taken as Return takes it.
TEST_F(RemoteDialogs, AListClosedWithEscapeKeepsThePin) {
  struct Case {
    int row;
    std::vector<int> keys;  // typed once the list shows
    const wchar_t* shown;   // by the cell afterwards
  };
  for (const Case& c : {Case{0, {WXK_ESCAPE}, L"3"}, Case{1, {WXK_ESCAPE}, L"12"},
                        Case{1, {WXK_DOWN, WXK_RETURN}, L"13"}}) {
    CKestrolinMultiDoc opened{&shell};
    opened.OnOpenDocument(kDesign.wstring());
    CDlgGpioAssign dialog(nullptr, *opened.GetSheet(0), messages);
    wxGrid& grid = dialog.Grid();
    const int result = RunModal(dialog, [&] {
      ClickCell(grid, c.row, 9);
      ASSERT_TRUE(CursorAt(grid, c.row, 9));
      wxUIActionSimulator keys;
      keys.Char(WXK_F2);
      ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
      wxGridCellEditor* editor = grid.GetCellEditor(c.row, 9);
      auto shown = std::make_shared<bool>(false);
      editor->GetControl()->Bind(wxEVT_COMBOBOX_DROPDOWN, [shown](wxCommandEvent& event) {
        *shown = true;
        event.Skip();
      });
      editor->DecRef();
      keys.Char(WXK_DOWN, wxMOD_ALT);
      ASSERT_TRUE(PumpUntil([shown] { return *shown; }));
      for (int key : c.keys) keys.Char(key);
      ASSERT_TRUE(CursorAt(grid, c.row, 9));
      EXPECT_EQ(grid.GetCellValue(c.row, 9).ToStdWstring(), std::wstring(c.shown)) << c.row;
      Click(Button(dialog, wxID_OK));
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(RemotePins(opened)[static_cast<size_t>(c.row)], std::stoi(c.shown)) << c.row;
  }
}

// Tab at the last cell and Shift+Tab at the first leave the grid for the
// buttons beside it.
TEST_F(RemoteDialogs, TabLeavesTheGridAtItsEnds) {
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  RunModal(dialog, [&] {
    const int last = grid.GetNumberRows() - 1;
    ClickCell(grid, last, 9);
    ASSERT_TRUE(CursorAt(grid, last, 9));
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &Button(dialog, CDlgGpioAssign::kAllInputsId); }));
    ClickCell(grid, 0, 0);
    ASSERT_TRUE(CursorAt(grid, 0, 0));
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &Button(dialog, CDlgGpioAssign::kHelpId); }));
    Click(Button(dialog, wxID_CANCEL));
  });
}

// A text that is no pin of the module, typed into a remote-pin cell reached
// by the arrow keys, is refused where the edit ends, with a message, and the
// cell shows its pin again; left open while OK is clicked, it is refused
// once and the dialog stays open.
TEST_F(RemoteDialogs, ATextThatIsNoPinIsRefused) {
  design.GetSheet(0)->options.AssignGpioNumExceedAllowed = 0;
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  bool stayed = false;
  size_t refusals = 0;
  const int result = RunModal(dialog, [&] {
    ClickCell(grid, 0, 8);
    ASSERT_TRUE(CursorAt(grid, 0, 8));
    wxUIActionSimulator keys;
    keys.Char(WXK_RIGHT);
    ASSERT_TRUE(CursorAt(grid, 0, 9));
    keys.Text("abc");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return messages.shown().size() == 1; }));
    EXPECT_EQ(messages.shown()[0].text, L"远程引脚编号只能是“未分配”或1到18的引脚号");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetCellValue(0, 9) == L"3"; })) << grid.GetCellValue(0, 9);
    EXPECT_EQ(grid.GetCellBackgroundColour(0, 9), wxColour(0, 0xFF, 0));

    // Return moved the cursor on to the next row.
    ASSERT_TRUE(CursorAt(grid, 1, 9));
    keys.Text("x9");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    Click(Button(dialog, wxID_OK));
    ASSERT_TRUE(PumpUntil([&] { return messages.shown().size() >= 2 && !grid.IsCellEditControlShown(); }));
    Settle();
    stayed = dialog.IsModal();
    refusals = messages.shown().size() - 1;
    EXPECT_EQ(grid.GetCellValue(1, 9), L"12");
    Click(Button(dialog, wxID_OK));
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(refusals, 1u);
  ASSERT_EQ(result, wxID_OK);
  const std::vector<int32_t> pins = RemotePins(design);
  EXPECT_EQ(pins[0], 3);
  EXPECT_EQ(pins[1], 12);
}

TEST_F(RemoteDialogs, TheSettingsDialogShowsTheFakeModuleAndStoresItsOptions) {
  CFakeModuleTransport transport;
  NoFrame frame;
  CRemoteLink link(transport, frame);
  link.PollRemoteModule();
  ASSERT_TRUE(link.IsConnected());
  CKestrolinDoc& sheet = *design.GetSheet(0);
  CDlgTargetSetting dialog(nullptr, sheet, link.IsConnected(), RemoteModuleType.load(), link.CopyModuleInfo(),
                           messages);
  RemoteModuleType.store(0);
  EXPECT_EQ(dialog.Row(CTargetSettingModel::kCurrentPlatformRow)->GetValueAsString(), L"KP18");
  EXPECT_EQ(dialog.Row(CTargetSettingModel::kIdRow)->GetValueAsString(), L"4B50313846414B4501AFF");
  EXPECT_EQ(dialog.Row(CTargetSettingModel::kSerialRow)->GetValueAsString(),
            L"534E2D46414B452D30303030303030303031");
  const int result = RunModal(dialog, [&] {
    dialog.Grid().GetGrid()->ChangePropertyValue(dialog.Row(CTargetSettingModel::kSamplingRow), 5000L);
    dialog.Grid().GetGrid()->ChangePropertyValue(dialog.Row(CTargetSettingModel::kUnitRow), 2L);
    dialog.Grid().GetGrid()->ChangePropertyValue(dialog.Row(CTargetSettingModel::kExceedRow), false);
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(sheet.options.SampleTimeValue, 1000);
  EXPECT_EQ(sheet.options.SampleTimeUnit, 2);
  EXPECT_EQ(sheet.options.AssignGpioNumExceedAllowed, 0);
  EXPECT_EQ(CRegistry::GetInt(L"AssignGpioNumExceedAllowed", 9), 0);
}

// A sampling value typed beyond 0 to 1000, by keyboard, shows as the value
// OK stores, marked, and a message says so; a value in range clears the
// mark.
TEST_F(RemoteDialogs, ASamplingValueBeyondItsRangeShowsAsStored) {
  CKestrolinDoc& sheet = *design.GetSheet(0);
  CDlgTargetSetting dialog(nullptr, sheet, false, 0, RemoteModuleInfo{}, messages);
  wxPropertyGrid& grid = *dialog.Grid().GetGrid();
  wxPGProperty& sampling = *dialog.Row(CTargetSettingModel::kSamplingRow);
  const auto type = [&grid, &sampling](const char* text) { testing_support::KeyIntoRow(grid, sampling, text); };
  const int result = RunModal(dialog, [&] {
    type("-1");
    ASSERT_TRUE(PumpUntil([this] { return messages.shown().size() == 1; }));
    EXPECT_EQ(messages.shown()[0].text, L"采样间隔应为0到1000：-1改为0。");
    EXPECT_EQ(sampling.GetValue().GetLong(), 0);
    EXPECT_TRUE(IsRowMarked(sampling));
    type("20");
    ASSERT_TRUE(PumpUntil([&sampling] { return sampling.GetValue().GetLong() == 20 && !IsRowMarked(sampling); }));
    type("5000");
    ASSERT_TRUE(PumpUntil([this] { return messages.shown().size() == 2; }));
    EXPECT_EQ(sampling.GetValue().GetLong(), 1000);
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(sheet.options.SampleTimeValue, 1000);
}

// 99 typed into a remote-pin cell and left with Down instead of Return is
// judged as on Return: refused with its message, the cell shows its pin
// again, and the cursor moves on to the cell below.
TEST_F(RemoteDialogs, DownEndsARemotePinEditAsReturnDoes) {
  design.GetSheet(0)->options.AssignGpioNumExceedAllowed = 0;
  const std::vector<int32_t> before = RemotePins(design);
  CDlgGpioAssign dialog(nullptr, *design.GetSheet(0), messages);
  wxGrid& grid = dialog.Grid();
  const int result = RunModal(dialog, [&] {
    ClickCell(grid, 1, 9);
    ASSERT_TRUE(CursorAt(grid, 1, 9));
    wxUIActionSimulator keys;
    keys.Text("99");
    ASSERT_TRUE(PumpUntil([&grid] {
      if (!grid.IsCellEditControlShown()) return false;
      wxGridCellEditor* editor = grid.GetCellEditor(1, 9);
      const bool typed = editor->GetValue() == "99";
      editor->DecRef();
      return typed;
    }));
    keys.Char(WXK_DOWN);
    ASSERT_TRUE(PumpUntil([this] { return messages.shown().size() == 1; }));
    EXPECT_EQ(messages.shown()[0].text, L"远程引脚编号只能是“未分配”或1到18的引脚号");
    ASSERT_TRUE(CursorAt(grid, 2, 9));
    EXPECT_EQ(grid.GetCellValue(1, 9), L"12");
    Click(Button(dialog, wxID_OK));
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(RemotePins(design), before);
}

// 1001 typed into 采样间隔 and left without Return: 取消 and the close box
// drop it without a word, also once the dialog has gone; 确定 takes it as
// Return does, with the message, and stores 1000.
TEST_F(RemoteDialogs, ASamplingValueLeftOpenEndsWithTheDialog) {
  using testing_support::Ending;
  CKestrolinDoc& sheet = *design.GetSheet(0);
  const int32_t stored = sheet.options.SampleTimeValue;
  ASSERT_NE(stored, 1000);
  for (const Ending ending : {Ending::kCancel, Ending::kCloseBox, Ending::kOk}) {
    SCOPED_TRACE(static_cast<int>(ending));
    const bool taken = ending == Ending::kOk;
    {
      CDlgTargetSetting dialog(nullptr, sheet, false, 0, RemoteModuleInfo{}, messages);
      const int result = testing_support::LeaveRowEditOpen(
          dialog, *dialog.Grid().GetGrid(), *dialog.Row(CTargetSettingModel::kSamplingRow), "1001", ending);
      EXPECT_EQ(result, taken ? wxID_OK : wxID_CANCEL);
    }
    Settle();
    EXPECT_EQ(messages.shown().size(), taken ? 1u : 0u);
    EXPECT_EQ(sheet.options.SampleTimeValue, taken ? 1000 : stored);
  }
  EXPECT_EQ(messages.shown().at(0).text, L"采样间隔应为0到1000：1001改为1000。");
}

}  // namespace
