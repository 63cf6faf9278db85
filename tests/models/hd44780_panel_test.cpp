// The character LCD model library, loaded through the test host: bytes on
// its parallel bus and pre-set rows in; log lines, pane tables and the dots
// of the panel out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "models/LCD/Hd44780Panel/hd44780_controller.h"
#include "tests/common/bus_samples.h"
#include "tests/common/frame_text.h"
#include "tests/common/help_table.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TableRow;

// COLORREF values are 0x00BBGGRR, so this one is blue 0x10, green 0x20, red 0x30. The five colours
// all differ, so a test can tell from a drawn pen or brush which property it came from.
constexpr COLORREF kBackground = 0x102030;
constexpr COLORREF kLitFill = 0x00FF00;
constexpr COLORREF kLitPen = 0x00AA00;
constexpr COLORREF kUnlitFill = 0x003300;
constexpr COLORREF kUnlitPen = 0x002200;

// Group 1 sits at (-10, -10) and group 2 at (-20, -30) from the component.
constexpr double kPanelX = -10 + 7.0;
// Left edge of the dots before the panel size adds its own offset. With 16.3 for the default 16x2
// panel the first dot lands at -20 + 16.3 = -3.7.
constexpr double kDotsX = -20;
constexpr double kDotsY = -30 + 14.0;

// The texts below are compared whole with the module's log, so spelling, spacing and full-width
// brackets have to agree with it character for character.
const wchar_t* const kFunctionSet =
    L"功能设置(Sets interfac data Length(DL), number of display lines(N), and character "
    L"font(F))";
const wchar_t* const kDisplayControl =
    L"显示开关控制(Sets Entire Display on/off(D), currsor on/off(C), and blinking of cursor "
    L"position character(B))";
const wchar_t* const kClearDisplay =
    L"清屏(Clears Entire display and Sets DDRAM Address 0 in Address Counter)";
const wchar_t* const kEntryMode =
    L"输入模式设置(Sets Cursor Move Direction and specifies display shift. These operations are "
    L"performed during data write and read)";
const wchar_t* const kWriteDdram = L"写入数据到DDRAM（Write Data to DDRAM）";

// "【LCD1】【0x..】" and the text: the log line of one byte.
std::wstring LogLine(uint8_t byte, const wchar_t* text) {
  // The head takes 12 characters, for example 【LCD1】【0x08】, so 32 leaves room for the terminator.
  // %02X keeps the leading zero of bytes below 0x10.
  wchar_t head[32];
  std::swprintf(head, 32, L"【LCD1】【0x%02X】", byte);
  return head + std::wstring(text);
}

// The 8-bit initialisation of the controller's datasheet (function set three
// times, then 8 bits, two lines, 5x8 dots; display off; clear; increment),
// then the display on without cursor.
const std::vector<uint8_t> kInitialisation = {0x30, 0x30, 0x30, 0x38, 0x08, 0x01, 0x06, 0x0C};

// The records of the user guide's first design, from its table: the type
// (0 instruction, 1 data) and the byte of each row, in order.
std::vector<std::pair<INT, uint8_t>> GuideFirstDesignRecords() {
  // The hex column is found by its heading, while the type is read from the fixed second column,
  // so moving that column in the guide means changing this function too.
  std::vector<std::pair<INT, uint8_t>> records;
  const auto table = testing_support::HelpTableAfter(
      std::filesystem::path(KESTROLIN_SOURCE_DIR) / "doc" / "src" / "kestrolin_ug.txt",
      "## 第一个设计：在字符 LCD 上显示文字");
  // If the heading is absent, this index equals the width of the heading row, and the at() below
  // throws for a row of that width instead of reading past its end.
  const size_t hex = std::find(table[0].begin(), table[0].end(), "十六进制") - table[0].begin();
  // Row 0 holds the headings, so records start at row 1. stoul in base 16 accepts a cell with or
  // without the 0x prefix and throws when it holds no hex digits.
  for (size_t row = 1; row < table.size(); ++row) {
    records.emplace_back(table[row][1] == "数据" ? 1 : 0,
                         static_cast<uint8_t>(std::stoul(table[row].at(hex), nullptr, 16)));
  }
  return records;
}

class Hd44780Panel : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so the queue, logs and properties set here are
  // not carried from one test to the next.
  Hd44780Panel() : host_("Hd44780Panel") {
    testhost::TestComponent& component = host_.component();
    component.SetProperty(2, L"Ref", L"LCD1");
    // The module's connector: 4 RS, 5 RW, 6 E, 7 to 14 D0 to D7.
    component.AddPin(L"4", L"RS");
    component.AddPin(L"5", L"RW");
    component.AddPin(L"6", L"E");
    // D0 is pin 7 and D7 is pin 14. BusCycle passes the same first pin number, 7, for its data
    // byte, so the two must change together.
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(7 + bit), L"D" + std::to_wstring(bit));
    }
    // Group positions are absolute, while the drawing offsets are relative to group 0: 390 - 400 =
    // -10 and 380 - 400 = -20 give the constants at the top of the file.
    component.SetGroup(0, 400, 200);
    component.SetGroup(1, 390, 190);
    component.SetGroup(2, 380, 170);
  }

  // Properties 100 to 104 take the background, lit fill, lit pen, unlit fill and unlit pen in that
  // order. The tests call this before Start, and those that read a raster need it because only
  // kLitFill counts as a lit dot.
  void SetColours() {
    const COLORREF colours[] = {kBackground, kLitFill, kLitPen, kUnlitFill, kUnlitPen};
    for (int i = 0; i < 5; ++i) host_.component().SetHexProperty(100 + i, colours[i]);
  }

  // One bus cycle as the remote module reports E's falling edge: every
  // assigned pin sampled, kind 4.
  static std::vector<PinSample> BusCycle(bool data, uint8_t byte) {
    // RS carries the data flag, RW is 0 for a write and E is 0, its level after the falling edge.
    // E must stay third in this list, because a later test removes or alters the sample at index
    // 2.
    return testhost::BusSamples({{L"4", 4, static_cast<BYTE>(data)}, {L"5", 4, 0}, {L"6", 4, 0}},
                                7, byte);
  }

  // Each byte takes one step, and a step that does not return 1 is recorded as a failure without
  // stopping the remaining bytes.
  void Send(INT run_state, bool data, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) EXPECT_EQ(host_.Step(run_state, BusCycle(data, byte)), 1);
  }
  void SendText(INT run_state, const std::string& text) {
    Send(run_state, true, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // Pre-set rows, each consumed by one step.
  void Preset(INT type, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) host_.component().AddPreset(type, byte);
  }
  // The loop has no step limit: it ends only because each step takes a record off the queue.
  void RunPresets(INT run_state = Running) {
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }

  // A refresh returns 1 only when something has changed since the last one, so a second call
  // without a change in between would fail. EXPECT is used because ASSERT needs a function that
  // returns void.
  Frame Redraw() {
    EXPECT_EQ(host_.Refresh(), 1);
    return host_.component().last_frame();
  }

  // The panel's dots, 6 raster columns per character (the last one empty)
  // and 10 rows per line.
  static std::vector<std::string> Raster(const Frame& frame, double offset_x, int columns,
                                         int lines) {
    return testhost::DotRaster(frame, 2, kDotsX + offset_x, kDotsY, 3.0, columns * 6, lines * 10,
                               kLitFill);
  }

  // The characters shown on each line, read back through the character
  // generator ROM; '?' for a cell that matches no character.
  static std::vector<std::string> Characters(const std::vector<std::string>& raster) {
    std::vector<std::string> lines;
    // The raster must hold whole cells, 10 rows high and 6 columns wide, or the indexing below
    // runs past its end.
    for (size_t top = 0; top < raster.size(); top += 10) {
      std::string line;
      for (size_t left = 0; left < raster[top].size(); left += 6) {
        char shown = '?';
        // Codes are tried upwards from the space and the first match wins, so if two characters
        // had the same dots the lower code would be reported. Codes from 0x80 up are not tried and
        // read as '?'.
        for (int code = 0x20; code < 0x80 && shown == '?'; ++code) {
          bool same = true;
          for (int row = 0; row < 10 && same; ++row) {
            for (int dot = 0; dot < 5; ++dot) {
              // Each character has ten ROM bytes, one per row, with bit 4 as the leftmost dot: 'H'
              // starts at 0x48 * 10 = 720, and a row of 0x11 reads as "#...#". The empty sixth
              // column is not compared.
              const bool lit = (kHd44780Cgrom[code * 10 + row] >> (4 - dot)) & 1;
              same = same && (raster[top + row][left + dot] == '#') == lit;
            }
          }
          if (same) shown = static_cast<char>(code);
        }
        line += shown;
      }
      lines.push_back(line);
    }
    return lines;
  }

  testhost::TestHost host_;
};

TEST_F(Hd44780Panel, DatasheetInitialisationThenHelloWorldOnTheBus) {
  SetColours();
  host_.Start();
  Send(Running, false, kInitialisation);
  SendText(Running, "Hello, World!");

  std::vector<std::wstring> expected = {
      LogLine(0x30, kFunctionSet),    LogLine(0x30, kFunctionSet), LogLine(0x30, kFunctionSet),
      LogLine(0x38, kFunctionSet),    LogLine(0x08, kDisplayControl),
      LogLine(0x01, kClearDisplay),   LogLine(0x06, kEntryMode),
      LogLine(0x0C, kDisplayControl),
  };
  // Data bytes are logged one line each with the same text, so the 13 characters follow the 8
  // instructions for 21 lines in all.
  for (char c : std::string("Hello, World!")) expected.push_back(LogLine(c, kWriteDdram));
  EXPECT_EQ(host_.component().info_log(), expected);
  EXPECT_TRUE(host_.component().run_log().empty()) << "the step log is for single steps";
  EXPECT_EQ(host_.component().table_updates(), 0) << "tables are for single steps";

  const Frame frame = Redraw();
  // One panel group plus 5x10 = 50 dots for each of the 32 cells makes 1601. Unlit dots are drawn
  // too, so the count does not depend on the text. ASSERT guards the indexing that follows.
  ASSERT_EQ(frame.size(), 1u + 16 * 2 * 50);
  EXPECT_EQ(testhost::GroupText(frame[0]),
            "group 1 at (-3, -0.8) pen {0 0 0x000000} fill {0 0x102030}");
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (-3.7, -16) pen {0 1 0x00AA00} fill {0 0x00FF00}")
      << "the top left dot of 'H' is lit";
  // The second dot is one pitch to the right, -3.7 + 3.0 = -0.7, on the same row, so a cell's dots
  // are drawn row by row. It is unlit because the top row of 'H' is "#...#".
  EXPECT_EQ(testhost::GroupText(frame[2]),
            "group 2 at (-0.7, -16) pen {0 1 0x002200} fill {0 0x003300}");

  const std::vector<std::string> raster = Raster(frame, 16.3, 16, 2);
  // "Hello" in the controller's 5x7 font, as its datasheet charts it.
  const std::vector<std::string> hello = {
      "#...# ..... .##.. .##.. .....", "#...# ..... ..#.. ..#.. .....",
      "#...# .###. ..#.. ..#.. .###.", "##### #...# ..#.. ..#.. #...#",
      "#...# ##### ..#.. ..#.. #...#", "#...# #.... ..#.. ..#.. #...#",
      "#...# .###. .###. .###. .###.", "..... ..... ..... ..... .....",
      "..... ..... ..... ..... .....", "..... ..... ..... ..... ....."};
  // Five characters of 6 columns make 30, less the last gap, which gives 29. The gaps are spaces
  // rather than '.', since no dot is drawn there.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(raster[row].substr(0, 29), hello[row]) << row;
  EXPECT_EQ(Characters(raster),
            (std::vector<std::string>{"Hello, World!   ", std::string(16, ' ')}));
  EXPECT_EQ(host_.Refresh(), 0) << "drawn once until something changes";
}

// The user guide's first design: its set-up instructions (function set,
// display on, entry mode, clear) and then its data records show "Hello" on
// the first line; its data records alone light nothing, the display being
// off until an instruction turns it on.
TEST_F(Hd44780Panel, TheUserGuidesFirstDesignShowsHello) {
  const std::vector<std::pair<INT, uint8_t>> records = GuideFirstDesignRecords();
  // Four set-up instructions and the five letters of "Hello". A change to the guide's table shows
  // up here first, before the display is examined.
  ASSERT_EQ(records.size(), 9u);
  SetColours();
  for (const auto& [type, byte] : records) Preset(type, {byte});
  host_.Start();
  RunPresets();
  EXPECT_EQ(Characters(Raster(Redraw(), 16.3, 16, 2)),
            (std::vector<std::string>{"Hello           ", std::string(16, ' ')}));
}

TEST_F(Hd44780Panel, TheUserGuidesFirstDesignsDataAloneLightsNothing) {
  SetColours();
  for (const auto& [type, byte] : GuideFirstDesignRecords())
    if (type == 1) Preset(type, {byte});
  host_.Start();
  RunPresets();
  const Frame frame = Redraw();
  ASSERT_EQ(frame.size(), 1u) << "the display is off: only the panel";
  EXPECT_EQ(frame[0].group, 1);
}

TEST_F(Hd44780Panel, SingleAndMultiStepFillTheTablesAndTheStepLog) {
  for (INT run_state : {SingleStep, MultiStep}) {
    SCOPED_TRACE(run_state);
    // Each run state gets its own host, so the update count, logs and tables start from nothing.
    // Only pin E is assigned, as the records come from the queue and not from the bus.
    testhost::TestHost host("Hd44780Panel");
    testhost::TestComponent& component = host.component();
    component.SetProperty(2, L"Ref", L"LCD1");
    component.AddPin(L"6", L"E");
    for (uint8_t byte : kInitialisation) component.AddPreset(0, byte);
    for (char c : std::string("Hello")) component.AddPreset(1, c);
    host.Start();
    while (!component.queue().empty()) host.Step(run_state);

    // One table update per record: 8 instructions and 5 characters. The step log must then repeat
    // the information log exactly.
    EXPECT_EQ(component.table_updates(), 13);
    EXPECT_EQ(component.run_log(), component.info_log());
    const testhost::Table registers = component.register_table();
    ASSERT_EQ(registers.size(), 15u);
    EXPECT_EQ(registers[0], (TableRow{-1, L"HD44780", L"", L""}));
    // The clear sets the address to 0 and entry mode 0x06 makes it count up, so five characters
    // leave it at 5.
    EXPECT_EQ(registers[2],
              (TableRow{1, L"AC", L"0x5",
                        L"HD44780U内部DDRAM与CGRAM地址计数器（Address Count），前者计数值与光标位置对应"}));
    // D is bit 2 of the last display control, 0x0C. N, checked next, is bit 3 of the last function
    // set, 0x38.
    EXPECT_EQ(registers[6], (TableRow{4, L"D", L"1", L"显示开关标记位，0为关闭，1为开启"}));
    EXPECT_EQ(registers[12], (TableRow{10, L"N", L"1", L"显示行数量标记位，0为1行，1为2行"}));
    const testhost::Table memory = component.memory_table();
    ASSERT_EQ(memory.size(), 1u + 2 * 41 + 16 * 9);
    // Address 0 holds 0x48, the 'H'. The first cell of the second line, address 0x40, is 41 rows
    // further on and still holds 0x20, a space, because nothing was written there after the clear.
    EXPECT_EQ(memory[2], (TableRow{1001, L"0x0", L"48", L"DDRAM地址0x00中存储的字模地址"}));
    EXPECT_EQ(memory[43], (TableRow{1041, L"0x40", L"20", L"DDRAM地址0x40中存储的字模地址"}));
    const testhost::Table instructions = component.instruction_table();
    ASSERT_EQ(instructions.size(), 1u + 3 + 10);
    EXPECT_EQ(instructions[2],
              (TableRow{1001, L"01", L"清屏",
                        L"Clears Entire display and Sets DDRAM Address 0 in Address "
                        L"Counter(Clear Display)"}));
  }
}

TEST_F(Hd44780Panel, PresetRowsComeBeforeSampledBusCycles) {
  Preset(2, {0x38});  // a graphic row counts as a command
  host_.Start();
  // This step has both a pre-set row and a bus cycle. It executes the pre-set 0x38 and leaves the
  // sampled 'A' queued, so the next step logs it without any new samples.
  EXPECT_EQ(host_.Step(Running, BusCycle(true, 'A')), 1);
  EXPECT_EQ(host_.Step(Running), 1);
  EXPECT_EQ(host_.component().info_log(),
            (std::vector<std::wstring>{LogLine(0x38, kFunctionSet), LogLine(0x41, kWriteDdram)}));
  EXPECT_EQ(host_.component().consumed().size(), 2u) << "each consumed record is kept";
}

TEST_F(Hd44780Panel, OnlyAKindFourSampleOfETakesABusCycle) {
  host_.Start();
  std::vector<PinSample> without_e = BusCycle(true, 'A');
  // Index 2 is E in BusCycle's order. RS, RW and the data pins are still sampled, which shows that
  // they do not start a cycle by themselves.
  without_e.erase(without_e.begin() + 2);
  EXPECT_EQ(host_.Step(Running, without_e), 1) << "the step reports work even when idle";
  std::vector<PinSample> periodic_e = BusCycle(true, 'A');
  // E is present here but with kind 2 instead of 4, so its level alone is not enough to queue a
  // byte.
  periodic_e[2].kind = 2;
  EXPECT_EQ(host_.Step(Running, periodic_e), 1);
  EXPECT_TRUE(host_.component().queue().empty());
  EXPECT_TRUE(host_.component().info_log().empty());
}

TEST_F(Hd44780Panel, NothingIsDrawnBeforeTheFirstRecordBlinkOrInput) {
  host_.Start();
  EXPECT_EQ(host_.Step(Running), 1);
  EXPECT_EQ(host_.Refresh(), 0);
  // The click returns 0 yet marks the panel for drawing: the refresh just before it drew nothing,
  // and the one inside Redraw must succeed.
  EXPECT_EQ(host_.Input(0, -5, -5, ONINPUT_LBUTTONDOWN), 0);
  const Frame frame = Redraw();
  ASSERT_EQ(frame.size(), 1u) << "the display starts off: only the panel";
  EXPECT_EQ(frame[0].group, 1);
}

struct FormatCase {
  const wchar_t* text;
  int columns;
  int lines;
  // Added to kDotsX to place the first dot. panel_y is likewise added to group 1's -10 to place
  // the panel, for example -10 + 8.2 = -1.8 for the 2004.
  double offset_x;
  double panel_y;
};

TEST_F(Hd44780Panel, PropertyFiveSelectsThePanelSizeByWholeText) {
  // Spaces around the text are ignored, as " 2004 " shows, but a longer text such as "16011" is
  // not taken for 1601. It gets the 16x2 layout, as does an empty text.
  const FormatCase cases[] = {
      {L"", 16, 2, 16.3, 9.2},      {L"1601", 16, 1, 16.3, 9.2},  {L"2001", 20, 1, 16.3, 9.2},
      {L"3201", 32, 1, 20.2, 9.2},  {L"4001", 40, 1, 21.3, 9.2},  {L"2002", 20, 2, 29.3, 9.2},
      {L"3202", 32, 2, 24.3, 9.2},  {L"4002", 40, 2, 18.3, 9.2},  {L"1604", 16, 4, 16.3, 9.2},
      {L"2004", 20, 4, 16.3, 8.2},  {L" 2004 ", 20, 4, 16.3, 8.2}, {L"1602", 16, 2, 16.3, 9.2},
      {L"16011", 16, 2, 16.3, 9.2},
  };
  for (const FormatCase& format : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(format.text)));
    testhost::TestHost host("Hd44780Panel");
    host.component().SetGroup(0, 400, 200);
    host.component().SetGroup(1, 390, 190);
    host.component().SetGroup(2, 380, 170);
    host.component().SetProperty(5, L"SimParam", format.text);
    // The display starts off and would draw the panel alone, so it has to be turned on before the
    // dots can be counted.
    host.component().AddPreset(0, 0x0C);
    host.Start();
    host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    const Frame frame = host.component().last_frame();
    ASSERT_EQ(frame.size(), 1u + format.columns * format.lines * 50);
    EXPECT_DOUBLE_EQ(frame[0].dy, -10 + format.panel_y);
    EXPECT_DOUBLE_EQ(frame[1].dx, kDotsX + format.offset_x);
    // The last group is the bottom right dot of the last cell: 18 per earlier column plus four
    // pitches of 3. For 16x2 that is -3.7 + 270 + 12 = 278.3 across and -16 + 30 + 27 = 41 down.
    EXPECT_DOUBLE_EQ(frame.back().dx, kDotsX + format.offset_x + 18.0 * (format.columns - 1) + 12);
    EXPECT_DOUBLE_EQ(frame.back().dy, kDotsY + 30.0 * (format.lines - 1) + 27);
  }
}

TEST_F(Hd44780Panel, FourLinePanelsContinueLinesZeroAndOneTwentyCellsOn) {
  SetColours();
  host_.component().SetProperty(5, L"SimParam", L"2004");
  // One-line addressing: cells 20 and 60 are the first of lines 2 and 3.
  Preset(0, {0x0C, 0x80 | 20});
  Preset(1, {'A'});
  Preset(0, {0x80 | 60});
  Preset(1, {'B'});
  host_.Start();
  RunPresets();
  const std::vector<std::string> lines = Characters(Raster(Redraw(), 16.3, 20, 4));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2][0], 'A');
  EXPECT_EQ(lines[3][0], 'B');
}

TEST_F(Hd44780Panel, DisplayShiftLeftShowsCellsOneAndFortyOneFirst) {
  SetColours();
  Preset(0, {0x80});
  // Seventeen letters fill cells 0 to 16, one more than the 16 columns show, so the shift has a
  // letter to bring in at the right edge.
  Preset(1, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q'});
  Preset(0, {0x80 | 40});
  Preset(1, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q'});
  // 0x18 shifts the display one place left without changing the stored text. The first line then
  // shows cells 1 to 16 and the second cells 41 to 56.
  Preset(0, {0x0C, 0x18});
  host_.Start();
  RunPresets();
  EXPECT_EQ(Characters(Raster(Redraw(), 16.3, 16, 2)),
            (std::vector<std::string>{"BCDEFGHIJKLMNOPQ", "bcdefghijklmnopq"}));
}

TEST_F(Hd44780Panel, AbsentColoursRepeatTheOneReadBefore) {
  // Only the first of the five colours is set. Each absent one takes the value read before it, so
  // 0x123456 is passed along from property 100 to 104.
  host_.component().SetHexProperty(100, 0x123456);
  Preset(0, {0x0C});
  host_.Start();
  RunPresets();
  for (const testhost::DrawnGroup& drawn : Redraw()) {
    ASSERT_TRUE(drawn.fill.has_value());
    EXPECT_EQ(drawn.fill->color, 0x123456u);
    // The pen is compared for the dots only, because the panel's pen is black and does not come
    // from these properties.
    if (drawn.group == 2) {
      EXPECT_EQ(drawn.pen->color, 0x123456u);
    }
  }
}

TEST_F(Hd44780Panel, IdModeMakesTheByteAfterThePrefixAnInstruction) {
  host_.component().SetProperty(105, L"IdMode", L"1", PropertyKind::kBoolean);
  // All three bytes arrive as data. 0xFE is logged as the prefix, 0x01 is executed as a clear, and
  // 0x41 is data again, so the prefix acts on one byte only.
  Preset(1, {0xFE, 0x01, 0x41});
  host_.Start();
  RunPresets();
  EXPECT_EQ(host_.component().info_log(),
            (std::vector<std::wstring>{L"【LCD1】【0xFE】指令前导码（ID Mode）",
                                       LogLine(0x01, kClearDisplay), LogLine(0x41, kWriteDdram)}));
}

// The cursor toggles every (reload + 1) interval ticks, the reload chosen
// from the run's period so that it blinks about every half second.
TEST_F(Hd44780Panel, CursorBlinksOnTheIntervalTimer) {
  struct Case {
    INT stored_period;
    // Counts the tick on which the redraw happens. With 5, ticks 1 to 4 draw nothing and the fifth
    // toggles the cursor, which corresponds to a reload of 4.
    int ticks_per_toggle;
  };
  for (const Case& timing : {Case{1000, 5}, Case{10, 38}, Case{1, 371}}) {
    SCOPED_TRACE(timing.stored_period);
    testhost::TestHost host("Hd44780Panel");
    host.component().SetGroup(0, 400, 200);
    host.component().SetGroup(1, 390, 190);
    host.component().SetGroup(2, 380, 170);
    host.component().SetHexProperty(101, kLitFill);
    // The unlit fill must be set here. If absent it would repeat the lit colour through property
    // 102, and every dot of the raster would read as lit.
    host.component().SetHexProperty(103, kUnlitFill);
    host.component().SetPeriodInterval(timing.stored_period);
    host.component().AddPreset(0, 0x0F);  // display, cursor and blink on
    host.Start();
    EXPECT_EQ(host.interval(), 100);
    host.Step(Running);
    // This refresh uses up the change made by the instruction, so later redraws can only come from
    // the blink timer.
    ASSERT_EQ(host.Refresh(), 1);
    for (int toggle = 0; toggle < 2; ++toggle) {
      for (int tick = 1; tick < timing.ticks_per_toggle; ++tick) {
        EXPECT_EQ(host.Interval(Running), 0);
        // ASSERT stops at the first early redraw, since the tick count would be out of step from
        // there on.
        ASSERT_EQ(host.Refresh(), 0) << "tick " << tick;
      }
      EXPECT_EQ(host.Interval(Running), 0);
      ASSERT_EQ(host.Refresh(), 1);
    }
    // The second toggle shows the block: rows 0 to 6 of the cursor cell lit.
    const std::vector<std::string> raster =
        testhost::DotRaster(host.component().last_frame(), 2, kDotsX + 16.3, kDotsY, 3.0, 5,
                            10, kLitFill);
    // Row 8 is lit as well, while rows 7 and 9 stay dark. Only the first cell is rastered, because
    // no data was written and the cursor is still at address 0.
    EXPECT_EQ(raster, (std::vector<std::string>{"#####", "#####", "#####", "#####", "#####",
                                                "#####", "#####", ".....", "#####", "....."}));
  }
}

}  // namespace
