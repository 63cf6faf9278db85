/*
 * Checks which view commands are enabled, checked or left to another handler, and what executing
 * them does to a sheet. The fixture is its own command host: the command object asks it for the
 * sheet and the run state, and reports grid, snap, help and redraw requests back into its fields.
 * A test sets the sheet, selection, run state or clipboard, then reads an answer through State()
 * or calls Execute() and looks at the sheet and those fields. The fake clipboard keeps paste
 * independent of the system's.
 */
#include "editor/view_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_symbol_doc.h"
#include "editor/view_clipboard.h"
#include "platform/command_ids.h"
#include "platform/user_messages.h"
#include "schematic/draw_block_import.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_text.h"
#include "schematic/pixel_image.h"
#include "tests/platform/config_dir.h"

namespace {

// A clipboard that offers the formats it is told to and remembers what it
// was given.
class FakeClipboard : public IClipboard {
 public:
  bool Open() override { return true; }
  void Close() override {}
  void Put(const ClipboardCopy& content) override { put = content; }
  bool Offers(ClipboardFormat format) override {
    // Formats other than text are refused whatever the test sets, so offersText alone decides
    // whether there is something to paste.
    return format == ClipboardFormat::kText ? offersText : false;
  }
  bool GetBytes(ClipboardFormat, size_t, std::vector<uint8_t>&) override { return false; }
  bool GetBitmap(int, int64_t, CPixelImage&) override { return false; }
  bool offersText = false;
  ClipboardCopy put;
};

class CommandsTest : public ::testing::Test, public IViewCommandHost {
 protected:
  CKestrolinDoc* Sheet() override { return sheet.get(); }
  int32_t RunState() const override { return runState; }
  // A held run counts as over although runState still says paused, so the two answers can differ:
  // runState 2 with runHeld set gives true here while RunState() returns 2.
  bool IsRunOver() const override { return runState == 1 || runHeld; }
  Point LastPoint() override { return {0, 0}; }
  void InvalidateView() override { ++invalidations; }
  platform::IUserMessages& Messages() override { return messages; }
  void SendSimMessage(uint32_t, uintptr_t, intptr_t) override {}
  void SetGridPane(double grid) override { gridPane = grid; }
  void SetSnapPane(int snap) override { snapPane = snap; }
  // Refusing all dialogs is what makes ID_MAKE_COMPONENT come out as "0" even with a component
  // selected.
  bool CanOpenDialog(int) override { return false; }
  void OpenDialog(int) override {}
  bool ChoosePictureFile(std::wstring&) override { return false; }
  void OpenHelpDocument(const std::wstring& file) override { help.push_back(file); }
  bool ChosenComponent(LibraryEntry&) override { return false; }
  void FocusView() override {}

  CDrawingObject* AddWire() {
    // 19 is the type that the wire tool reports too, as ToolCommandsCheckTheToolInUse expects
    // after ID_ADD_WIRE.
    auto wire = std::make_unique<CDrawLine>(sheet.get(), 19);
    wire->point2 = {100, 0};
    // The wire goes straight into the sheet without any placement clicks, so the flag that waits
    // for the first one is cleared by hand.
    wire->awaitingFirstClick = false;
    return Add(std::move(wire));
  }
  CDrawingObject* AddComponent() { return Add(std::make_unique<CDrawMethod>(sheet.get())); }
  CDrawingObject* Add(std::unique_ptr<CDrawingObject> object) {
    // The pointer is taken before the move because the sheet owns the object afterwards. It stays
    // usable only while the sheet keeps that object.
    CDrawingObject* raw = object.get();
    sheet->objects.push_back(std::move(object));
    return raw;
  }
  // 1 enabled, 0 disabled, '-' left to the next handler; a check mark adds
  // "+" or "-".
  std::string State(int command) {
    const CommandState state = commands.Update(command);
    // An undecided command gives "-" whatever its other fields hold.
    if (!state.decided) return "-";
    std::string out = state.enabled ? "1" : "0";
    // A checkable command that is not checked gets a space, so "1 " (could be checked) differs
    // from "1" (has no check mark) and "1+" is enabled and checked.
    if (state.checkable) out += state.checked ? "+" : " ";
    return out;
  }

  // Members are built in this order and destroyed in reverse, so the configuration directory
  // exists before the sheet and outlives it. For the same reason the clipboard objects come before
  // the commands that refer to them.
  testing_support::ConfigDir config;
  std::unique_ptr<CKestrolinDoc> sheet = std::make_unique<CKestrolinDoc>(nullptr);
  // 0 is running, 1 stopped and 2 paused. Tests start stopped, the state in which editing is
  // allowed.
  int32_t runState = 1;
  // The run was held: a model did not return.
  bool runHeld = false;
  int invalidations = 0;
  double gridPane = 0;
  // Starts at -1 so that a reported snap of 0 can be told from no report at all.
  int snapPane = -1;
  std::vector<std::wstring> help;
  platform::RecordingUserMessages messages;
  FakeClipboard clipboard;
  CViewClipboard viewClipboard{*this, clipboard};
  CViewCommands commands{*this, viewClipboard};
};

TEST_F(CommandsTest, EnablingFollowsTheRunStateAndTheSelection) {
  struct Row {
    int command;
    // Nothing selected, a wire, a component, two components; then running.
    const char* states[5];
  };
  // Where a row goes from "-" to "0", the view leaves the command to the next handler while
  // stopped but claims it during a run in order to disable it.
  const Row rows[] = {
      {ID_VIEW_UNDO, {"1", "1", "1", "1", "0"}},
      {ID_EDIT_SELECT_ALL, {"1", "1", "1", "1", "0"}},
      {ID_VIEW_CUT, {"0", "1", "1", "1", "0"}},
      {ID_VIEW_COPY, {"0", "1", "1", "1", "0"}},
      {ID_EDIT_DELETE, {"0", "1", "1", "1", "0"}},
      {ID_BRING_TO_FRONT, {"0", "1", "1", "1", "0"}},
      {ID_VIEW_PASTE, {"0", "0", "0", "0", "0"}},
      {ID_ROTATE_LEFT, {"0", "1", "1", "1", "0"}},
      {ID_MIRROR, {"0", "1", "1", "1", "0"}},
      {ID_MAKE_COMPONENT, {"0", "0", "0", "0", "0"}},  // its dialog is not built in
      {ID_BREAK_COMPONENT, {"0", "0", "1", "0", "0"}},
      {ID_PRESET_DATA, {"0", "0", "0", "0", "0"}},
      {ID_OPTIONS_PAGE, {"0", "0", "0", "0", "0"}},
      {ID_ADD_WIRE, {"1 ", "1 ", "1 ", "1 ", "0"}},
      {ID_PROPERTIES, {"1", "1", "1", "1", "0"}},  // the edit tracker's place command
      {ID_ADD_PIN, {"1", "1", "1", "1", "0"}},
      {ID_EDIT_COMPONENT, {"1", "1", "1", "1", "0"}},
      {ID_SELECT_COMPONENT, {"1", "1", "1", "1", "1"}},
      {ID_INNER_ARC, {"1", "1", "1", "1", "1"}},
      {ID_CANCEL_TOOL, {"1", "1", "1", "1", "1"}},
      {ID_HELP_TUTORIAL, {"1", "1", "1", "1", "1"}},
      {ID_SHOW_GRID, {"1+", "1+", "1+", "1+", "1+"}},
      {ID_FILE_SAVE, {"-", "-", "-", "-", "0"}},
      {ID_FILE_PRINT, {"-", "-", "-", "-", "0"}},
      {ID_FILE_OPEN, {"1", "1", "1", "1", "0"}},
      {ID_VIEW_FINDER, {"-", "-", "-", "-", "0"}},
  };
  CDrawingObject* wire = AddWire();
  CDrawingObject* first = AddComponent();
  CDrawingObject* second = AddComponent();
  // Four selections serve five columns. The index is capped at 3, so column 4 runs with both
  // components still selected, and a "0" there comes from the run state and not from an empty
  // selection.
  const std::vector<std::vector<CDrawingObject*>> selections = {{}, {wire}, {first}, {first, second}};
  for (const Row& row : rows) {
    for (size_t column = 0; column < 5; ++column) {
      // Select adds to what is already selected, so the previous column's objects must go first.
      sheet->selection.clear();
      for (CDrawingObject* object : selections[std::min<size_t>(column, 3)])
        sheet->Select(object);
      runState = column == 4 ? 0 : 1;
      EXPECT_EQ(State(row.command), row.states[column])
          << "command " << row.command << " column " << column;
    }
  }
}

// A run held because a model did not return is over: the design can be
// saved, printed and closed from the 文件 menu as after any stop, while
// nothing on the sheet can be edited or run (the window shows it paused).
TEST_F(CommandsTest, AfterAHeldRunTheFileCommandsApplyButNoEdit) {
  const struct {
    int command;
    // As State() gives them while paused and once the run is held.
    const char* paused;
    const char* held;
  } rows[] = {
      {ID_FILE_NEW, "0", "1"},           {ID_FILE_OPEN, "0", "1"},  {ID_FILE_CLOSE, "0", "1"},
      {ID_FILE_SAVE, "0", "-"},          {ID_FILE_SAVE_AS, "0", "-"},
      {ID_FILE_PRINT, "0", "-"},         {ID_FILE_PRINT_PREVIEW, "0", "-"},
      {ID_VIEW_UNDO, "0", "0"},          {ID_EDIT_SELECT_ALL, "0", "0"},
      {ID_ADD_WIRE, "0", "0"},           {ID_OPTIONS_PAGE, "0", "0"},
      {ID_VIEW_FINDER, "0", "0"},
  };
  // The run state stays 2 in both passes and only runHeld changes. What differs between the
  // columns therefore follows IsRunOver(), while the edit commands stay "0" because the run state
  // is not 1.
  runState = 2;
  for (const bool held : {false, true}) {
    runHeld = held;
    for (const auto& row : rows) {
      EXPECT_EQ(State(row.command), held ? row.held : row.paused)
          << "command " << row.command << (held ? " held" : " paused");
    }
  }
}

TEST_F(CommandsTest, ThePasteCommandFollowsTheClipboard) {
  EXPECT_EQ(State(ID_VIEW_PASTE), "0");
  clipboard.offersText = true;
  EXPECT_EQ(State(ID_VIEW_PASTE), "1");
  // The text is still on offer here, so the "0" comes from the pause alone.
  runState = 2;
  EXPECT_EQ(State(ID_VIEW_PASTE), "0");
}

TEST_F(CommandsTest, ToolCommandsCheckTheToolInUse) {
  EXPECT_TRUE(commands.Execute(ID_ADD_WIRE));
  EXPECT_EQ(sheet->GetCurrentTool()->GetType(), 19);
  EXPECT_EQ(State(ID_ADD_WIRE), "1+");
  EXPECT_EQ(State(ID_ADD_POWER), "1 ");
  // Rotating turns what is placed; a wire does not turn.
  EXPECT_EQ(State(ID_ROTATE_LEFT), "0");
  EXPECT_TRUE(commands.Execute(ID_ADD_TEXT));
  EXPECT_EQ(State(ID_ROTATE_LEFT), "1");
  EXPECT_TRUE(commands.Execute(ID_CANCEL_TOOL));
  // Cancelling brings back the edit tracker, whose type is 128.
  EXPECT_EQ(sheet->GetCurrentTool()->GetType(), 128);
  // With automatic junctions the junction tool is not taken.
  sheet->options.AutoJunc = 1;
  // Execute still returns true: the command counts as handled even though the tool stays the same.
  EXPECT_TRUE(commands.Execute(ID_ADD_JUNCTION));
  EXPECT_EQ(sheet->GetCurrentTool()->GetType(), 128);
  sheet->options.AutoJunc = 0;
  EXPECT_TRUE(commands.Execute(ID_ADD_JUNCTION));
  EXPECT_EQ(sheet->GetCurrentTool()->GetType(), 17);
  runState = 0;
  // While running, a disabled command is refused and Execute returns false.
  EXPECT_FALSE(commands.Execute(ID_ADD_WIRE));
}

TEST_F(CommandsTest, RotatingTurnsAPastedBlockOrWhatIsBeingPlaced) {
  // A pasted wire being placed turns with the block tool staying.
  CDrawingObject* wire = AddWire();
  auto block = std::make_unique<CDrawBlockImport>(sheet.get());
  CDrawBlockImport* placing = block.get();
  sheet->SetCurrentTool(std::move(block));
  // The wire is the sheet's selection when placement begins; nothing else in the test ties it to
  // the block.
  sheet->Select(wire);
  placing->BeginPlacement();
  EXPECT_TRUE(commands.Execute(ID_ROTATE_RIGHT));
  EXPECT_EQ(sheet->GetCurrentTool(), placing);
  // The wire ran 100 along x. After a quarter turn both ends share one x and lie 100 apart in y;
  // the absolute value leaves open which end is on top.
  EXPECT_DOUBLE_EQ(wire->point1.x, wire->point2.x);
  EXPECT_DOUBLE_EQ(std::abs(wire->point2.y - wire->point1.y), 100);
  // A text being placed turns where it is, before it is put down.
  EXPECT_TRUE(commands.Execute(ID_ADD_TEXT));
  // The cast relies on ID_ADD_TEXT having just made a text the current tool.
  auto* text = static_cast<CDrawText*>(sheet->GetCurrentTool());
  ASSERT_EQ(text->direction, DirectionRight);
  EXPECT_TRUE(commands.Execute(ID_ROTATE_LEFT));
  EXPECT_EQ(text->direction, DirectionUp);
  // The same object is still the tool, so the turn changed the text in place instead of starting a
  // new one.
  EXPECT_EQ(sheet->GetCurrentTool(), text);
}

TEST_F(CommandsTest, NoConnectMarksAreForDesignSheetsOnly) {
  EXPECT_EQ(State(ID_ADD_NO_CONNECT), "1 ");
  // The commands ask the host for the sheet again, so swapping the document under them takes
  // effect at the next Update. The mark command stays checkable but is disabled.
  sheet = std::make_unique<CKestrolinSymbolDoc>(nullptr);
  EXPECT_EQ(State(ID_ADD_NO_CONNECT), "0 ");
}

TEST_F(CommandsTest, GridCommands) {
  // ShowGrid has more than two values: the command steps it from 2 to 1 and then from 1 to 0.
  sheet->options.ShowGrid = 2;
  commands.Execute(ID_SHOW_GRID);
  EXPECT_EQ(sheet->options.ShowGrid, 1);
  commands.Execute(ID_SHOW_GRID);
  EXPECT_EQ(sheet->options.ShowGrid, 0);
  commands.Execute(ID_GRID_1);
  EXPECT_DOUBLE_EQ(sheet->grid.spacing, 0.1);
  EXPECT_EQ(State(ID_GRID_1), "1+");
  EXPECT_EQ(State(ID_GRID_10), "1 ");
  // The pane gets 1 for a spacing of 0.1, so it is not given the raw spacing.
  EXPECT_DOUBLE_EQ(gridPane, 1);
  sheet->grid.snap = 1;
  commands.Execute(ID_SNAP_GRID);
  EXPECT_EQ(sheet->grid.snap, 0);
  EXPECT_EQ(snapPane, 0);
  // Four commands have run but three redraws are counted, so one of them asks for none.
  EXPECT_EQ(invalidations, 3);
}

TEST_F(CommandsTest, SelectAllAndUndoHandOverToAFreshTracker) {
  AddWire();
  AddWire();
  // Takes the wire tool first, so that select all has a tool to replace with the tracker.
  commands.Execute(ID_ADD_WIRE);
  commands.Execute(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(sheet->GetCurrentTool()->GetType(), 128);
  EXPECT_EQ(sheet->selection.size(), 2u);
  commands.Execute(ID_EDIT_DELETE);
  EXPECT_TRUE(sheet->objects.empty());
  // One undo brings back both wires, so deleting a selection is a single step, and one redo
  // removes them both again.
  commands.Execute(ID_VIEW_UNDO);
  EXPECT_EQ(sheet->objects.size(), 2u);
  commands.Execute(ID_VIEW_REDO);
  EXPECT_TRUE(sheet->objects.empty());
}

TEST_F(CommandsTest, HelpCommandsOpenTheirDocuments) {
  for (int command : {ID_HELP_MODEL_MANUAL, ID_HELP_TUTORIAL, ID_HELP_LIBRARY_REFERENCE,
                      ID_HELP_USB_DRIVER, ID_HELP_DATASHEET})
    commands.Execute(command);
  // Comparing the whole list also checks that each command opens exactly one document, in the
  // order the commands ran.
  EXPECT_EQ(help, (std::vector<std::wstring>{L"sim_model_guide.pdf", L"kestrolin_ug.pdf",
                                             L"reference_manual.pdf",
                                             L"usb_driver_installation.pdf",
                                             L"kp18_datasheet.pdf"}));
}

}  // namespace
