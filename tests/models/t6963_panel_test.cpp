// The T6963 panel model library, loaded through the test host: bus cycles on
// WR# and pre-set rows in; log lines, pane tables and the 240 x 128 dots of
// the panel out.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "models/LCD/T6963Panel/t6963_controller.h"
#include "tests/common/bus_samples.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TableRow;
using Raster = std::vector<std::string>;

constexpr COLORREF kBackground = 0x102010;
constexpr COLORREF kLitFill = 0x00FF00;
// The fill decides whether a dot counts as lit when a frame is read back, so it must differ from
// the dark fill.
constexpr COLORREF kLitPen = 0x00AA00;
constexpr COLORREF kDarkFill = 0x003300;
constexpr COLORREF kDarkPen = 0x002200;

// Group 2 sits at (-10, -10) from the component.
constexpr double kDotsX = -10 + 22.7;
constexpr double kDotsY = -10 + 21.9;

// The dots of a character cell's row: the ROM row in the cell's right five
// columns.
std::string GlyphRow(uint32_t code, int row) {
  const uint32_t dots = CT6963Controller::Cgrom[code * 8 + row];
  std::string text;
  // Bit 7 is the leftmost dot: 0x0E becomes "....###.".
  for (int bit = 7; bit >= 0; --bit) text += (dots >> bit) & 1 ? '#' : '.';
  return text;
}

class T6963Panel : public ::testing::Test {
 protected:
  T6963Panel() : host_("T6963Panel") { SetUp(host_.component()); }

  // Takes the component as a parameter, so that a test with a host of its own can set it up in the
  // same way.
  static void SetUp(testhost::TestComponent& component) {
    component.SetProperty(2, L"Ref", L"LCD3");
    // The module's connector: 1 WR#, 2 RD#, 3 CE#, 4 C/D#, 5 to 12 D0 to D7.
    component.AddPin(L"1", L"WR#");
    component.AddPin(L"2", L"RD#");
    component.AddPin(L"3", L"CE#");
    component.AddPin(L"4", L"C/D#");
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(5 + bit), L"D" + std::to_wstring(bit));
    }
    component.SetGroup(0, 450, 260);
    component.SetGroup(1, 445, 255);
    component.SetGroup(2, 440, 250);
    const COLORREF colours[] = {kBackground, kLitFill, kLitPen, kDarkFill, kDarkPen};
    // Properties 108 to 112 in the order of the list: background, lit fill, lit pen, dark fill and
    // dark pen.
    for (int i = 0; i < 5; ++i) component.SetHexProperty(108 + i, colours[i]);
  }

  // One bus cycle as the remote module reports WR#'s rising edge.
  static std::vector<PinSample> BusCycle(bool command, uint8_t byte, BYTE chip_enable = 0) {
    return testhost::BusSamples(
        {{L"1", 4, 1}, {L"2", 4, 1}, {L"3", 4, chip_enable}, {L"4", 4, static_cast<BYTE>(command)}},
        5, byte);
  }
  void Data(INT run_state, const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) EXPECT_EQ(host_.Step(run_state, BusCycle(false, byte)), 1);
  }
  void Command(INT run_state, uint8_t byte) {
    EXPECT_EQ(host_.Step(run_state, BusCycle(true, byte)), 1);
  }

  // Pre-set rows, each consumed by one step.
  void Preset(std::initializer_list<std::pair<INT, uint8_t>> rows) {
    for (const auto& [type, byte] : rows) host_.component().AddPreset(type, byte);
  }
  // A step takes one row, so this runs until the queue is empty. It works with rows queued before
  // or after Start.
  void RunPresets(INT run_state = Running) {
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }

  Raster Dots() {
    // Each call uses up a redraw and requires that one was due, so a second call needs a change on
    // the panel first.
    EXPECT_EQ(host_.Refresh(), 1);
    const Frame frame = host_.component().last_frame();
    EXPECT_EQ(frame.size(), 1u + 240 * 128) << "every dot is drawn, lit or dark";
    // The dots are 1.65 apart. The raster has a string for each of the 128 dot rows, with '#'
    // where the lit fill was drawn.
    return testhost::DotRaster(frame, 2, kDotsX, kDotsY, 1.65, 240, 128, kLitFill);
  }

  testhost::TestHost host_;
};

// The controller's datasheet initialisation on the bus (parameters first,
// low byte first), then a text by auto write.
TEST_F(T6963Panel, TextWrittenByAutoWriteShowsOnThePanelAndInTheTables) {
  host_.Start();
  Data(SingleStep, {0x00, 0x00});
  Command(SingleStep, 0x40);  // text home 0x0000
  Data(SingleStep, {0x1E, 0x00});
  Command(SingleStep, 0x41);  // 30 columns
  Command(SingleStep, 0x80);  // OR, internal ROM
  Command(SingleStep, 0x94);  // text on
  Data(SingleStep, {0x1E, 0x00});
  Command(SingleStep, 0x24);  // line 1, column 0
  Command(SingleStep, 0xB0);
  const std::string text = "Hi!";
  for (char c : text) Data(SingleStep, {static_cast<uint8_t>(c - 0x20)});
  Command(SingleStep, 0xB2);

  testhost::TestComponent& component = host_.component();
  const std::vector<std::wstring> log = component.info_log();
  // Each bus cycle logs one line: eleven up to and including 0x24, then 0xB0, the three characters
  // and 0xB2. Entry 12 is therefore 'H', sent as 0x48 - 0x20 = 0x28.
  ASSERT_EQ(log.size(), 16u);
  EXPECT_EQ(log[0], L"【LCD3】【0x00】写入数据（参数还是显示数据取决于后续指令）");
  EXPECT_EQ(log[2], L"【LCD3】【0x40】设置文本区域首地址(Set Text Home Address)");
  EXPECT_EQ(log[12],
            L"【LCD3】【0x28】自动模式下写入显示数据（Write Display Data Under Auto Mode）");
  EXPECT_EQ(log[15], L"【LCD3】【0xB2】退出自动读写模式(Exit Data Auto Write/Read Mode)");
  EXPECT_EQ(component.run_log(), log);

  const testhost::Table registers = component.register_table();
  ASSERT_EQ(registers.size(), 26u);
  // Auto write moved AC on by the three characters: 0x1E + 3 = 0x21.
  EXPECT_EQ(registers[2], (TableRow{1, L"AC", L"0x0021", L"RAM地址计数器（Address Count）"}));
  EXPECT_EQ(registers[8].value, L"0x1E") << "TAREA";
  const testhost::Table memory = component.memory_table();
  // A title and a heading come first, so address a of the text window is at index 2 + a with id
  // 1000 + a.
  EXPECT_EQ(memory[2 + 30],
            (TableRow{1030, L"0x001E", L"0x28", L"文本区域地址0x001E中存储的字模地址"}));
  EXPECT_EQ(memory[2 + 32].value, L"0x01");

  const Raster raster = Dots();
  for (int row = 0; row < 8; ++row) {
    std::string expected;
    for (char c : text) expected += GlyphRow(c - 0x20, row);
    EXPECT_EQ(raster[8 + row].substr(0, 24), expected) << row;
    EXPECT_EQ(raster[row], std::string(240, '.')) << "line 0 holds spaces";
  }
}

TEST_F(T6963Panel, OnlyWriteCyclesWithChipEnableLowAreTaken) {
  host_.Start();
  EXPECT_EQ(host_.Step(Running, BusCycle(true, 0x98, 1)), 0) << "CE# high";
  std::vector<PinSample> periodic = BusCycle(true, 0x98);
  // Only the kind of the WR# sample changes here. The levels are those of a valid cycle, so it is
  // the kind that marks the write.
  periodic[0].kind = 2;
  EXPECT_EQ(host_.Step(Running, periodic), 0) << "no kind-4 sample on WR#";
  EXPECT_EQ(host_.Step(Running, BusCycle(true, 0x98)), 1);
  EXPECT_EQ(host_.Step(Running, BusCycle(false, 0x98)), 1);
  const std::vector<PRODATA> consumed = host_.component().consumed();
  // The two refused cycles leave no trace. An accepted one is recorded as a row with the types
  // that pre-set rows use, 0 for a command and 1 for data.
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].type, 0) << "C/D# high: a command";
  EXPECT_EQ(consumed[1].type, 1) << "C/D# low: data";
  EXPECT_EQ(consumed[1].lldata, 0x98);
}

TEST_F(T6963Panel, APictureIsPreloadedIntoTheGraphicArea) {
  // A pixel is lit when its colour, taken as one number, is below 0x7F7F7F. 0x00FFFF is 65535 and
  // lies below it; 0x7F7F7F itself stays dark.
  std::vector<COLORREF> pixels(240 * 128, 0xFFFFFF);
  pixels[0] = 0x7F7F7E;  // lit: below 0x7F7F7F as a number
  pixels[1] = 0x7F7F7F;
  pixels[2] = 0x00FFFF;  // lit, although brighter than grey
  pixels[3] = 0x000000;
  pixels[128 * 240 - 1] = 0x000000;
  host_.component().AddPicture(L"logo.bmp", 240, 128, pixels);
  host_.component().SetProperty(107, L"Picture", L"logo.bmp");
  host_.Start();
  EXPECT_EQ(Dots(), Raster(128, std::string(240, '.'))) << "dark until a layer is on";

  Preset({{0, 0x98}});  // graphic on
  RunPresets();
  const Raster raster = Dots();
  EXPECT_EQ(raster[0].substr(0, 8), "#.##....");
  // The last pixel of the picture must land in the last column of the last row. A wrong row width
  // would move it.
  EXPECT_EQ(raster[127].substr(232), ".......#");
  EXPECT_EQ(raster[64], std::string(240, '.'));
}

TEST_F(T6963Panel, TheTextAttributeModeUsesTheGraphicByte) {
  // 'A' in text cell 0; graphic bytes of dot rows 1, 2 and 3 (from 0x0200,
  // 32 bytes a row) 0x01, 0x03 and 0x05.
  Preset({{1, 0x00}, {1, 0x00}, {0, 0x24}, {1, 0x21}, {0, 0xC4}});
  for (const auto& [row, attribute] : {std::pair{1, 0x01}, {2, 0x03}, {3, 0x05}}) {
    // Row 1 gives 0x220, sent as 0x20 and then 0x02.
    const int address = 0x200 + 32 * row;
    Preset({{1, static_cast<uint8_t>(address & 0xFF)},
            {1, static_cast<uint8_t>(address >> 8)},
            {0, 0x24},
            {1, static_cast<uint8_t>(attribute)},
            {0, 0xC4}});
  }
  // 0x84 selects the attribute mode with the internal ROM, and 0x9C turns on text and graphic
  // together.
  Preset({{0, 0x84}, {0, 0x9C}});
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  EXPECT_EQ(raster[0].substr(0, 8), GlyphRow(0x21, 0));
  std::string inverted = GlyphRow(0x21, 1);
  for (char& dot : inverted) dot = dot == '#' ? '.' : '#';
  // The attribute comes from the graphic byte of the same dot row, so one character can change
  // from row to row: 0 shows it plain, 1 inverts it, 3 hides it and 5 shows it plain again.
  EXPECT_EQ(raster[1].substr(0, 8), inverted);
  EXPECT_EQ(raster[2].substr(0, 8), "........");
  EXPECT_EQ(raster[3].substr(0, 8), GlyphRow(0x21, 3));
}

TEST_F(T6963Panel, AWideTextAreaShowsItsFirstThirtyColumns) {
  // TAREA 40: line 1 starts at 40; column 30 of line 0 is not shown.
  Preset({{1, 40}, {1, 0x00}, {0, 0x41}});
  for (int address : {29, 30, 40}) {
    Preset({{1, static_cast<uint8_t>(address)}, {1, 0x00}, {0, 0x24}, {1, 0x21}, {0, 0xC4}});
  }
  Preset({{0, 0x94}});
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  // Column 29 covers dots 232 to 239, so the comparison runs to the edge of the panel.
  EXPECT_EQ(raster[0].substr(29 * 8), GlyphRow(0x21, 0)) << "column 29 is the last shown";
  EXPECT_EQ(raster[8].substr(0, 8), GlyphRow(0x21, 0));
  EXPECT_EQ(raster[8].substr(8), std::string(232, '.'));
}

TEST_F(T6963Panel, ReadsPastTheEndOfRamShowNothing) {
  // CGRAM at offset 0x20 lies at 0x10000, past the end, while RAM at 0x0000
  // (the same address taken modulo 64 K) is filled. Text home 0x1000, code 1
  // in cell 1, every code from the CGRAM.
  Preset({{1, 0x20}, {1, 0x00}, {0, 0x22}, {1, 0x00}, {1, 0x00}, {0, 0x24}, {0, 0xB0}});
  // Sixteen bytes fill the places where the glyphs of codes 0 and 1 would lie if the CGRAM address
  // wrapped, eight rows each.
  for (int i = 0; i < 16; ++i) Preset({{1, 0xFF}});
  Preset({{0, 0xB2}, {1, 0x00}, {1, 0x10}, {0, 0x40}});
  Preset({{1, 0x01}, {1, 0x10}, {0, 0x24}, {1, 0x01}, {0, 0xC4}});
  // The graphic area starts at the last byte of RAM.
  Preset({{1, 0xFF}, {1, 0xFF}, {0, 0x24}, {1, 0xFF}, {0, 0xC4}});
  // Graphic home 0xFFFF with 30 bytes a row: only the first byte of dot row 0 is inside RAM, and
  // the next one would be at 0x10000.
  Preset({{1, 0xFF}, {1, 0xFF}, {0, 0x42}, {1, 0x1E}, {1, 0x00}, {0, 0x43}});
  Preset({{0, 0x88}, {0, 0x9C}});
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  EXPECT_EQ(raster[0].substr(0, 8), "########") << "RAM[0xFFFF]";
  for (int row = 0; row < 8; ++row) {
    // A wrapped address would light these dots, from the filled RAM at 0 in dot row 0 and from the
    // glyph of code 1 in cell 1.
    EXPECT_EQ(raster[row].substr(8), std::string(232, '.')) << row;
  }
  EXPECT_EQ(raster[1].substr(0, 8), "........");
}

// The graphic rows follow the text rows in the numbering, so the first graphic id is 1000 plus the
// number of text rows.
struct WindowCase {
  const char* what;
  std::vector<std::pair<INT, const wchar_t*>> properties;
  size_t text_rows;
  int32_t first_graphic_id;
};

TEST_F(T6963Panel, WindowPropertiesOutsideTheirRangesAreIgnored) {
  // Length 5000 is taken in full, while 0 and 5001 leave the default of 128 rows. Start 65500 with
  // 128 rows would end at 65628, past the 65536 bytes of RAM.
  const WindowCase cases[] = {
      {"one text row", {{101, L"1"}}, 1, 1001},
      {"length 0", {{101, L"0"}}, 128, 1128},
      {"length 5001", {{101, L"5001"}}, 128, 1128},
      {"length 5000", {{101, L"5000"}}, 5000, 6000},
      {"a start past the end with the default length", {{100, L"65500"}}, 128, 1128},
      {"a length past the end from the new start", {{100, L"60000"}, {101, L"5536"}}, 128, 1128},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("T6963Panel");
    testhost::TestComponent& component = host.component();
    SetUp(component);
    for (const auto& [id, value] : c.properties) {
      component.SetProperty(id, L"Window", value, PropertyKind::kDecimal);
    }
    // A single command, 0x90, switches every layer off. It gives the step a row to take before the
    // table is read.
    component.AddPreset(0, 0x90);
    host.Start();
    host.Step(SingleStep);
    const testhost::Table memory = component.memory_table();
    ASSERT_GE(memory.size(), 3 + c.text_rows);
    // The title and the text heading come before the text rows, so the next heading is at index 2
    // plus their number.
    EXPECT_EQ(memory[2 + c.text_rows].id, -2) << "the graphic heading";
    EXPECT_EQ(memory[3 + c.text_rows].id, c.first_graphic_id);
  }
}

TEST_F(T6963Panel, AnAbsentColourRepeatsTheOneBefore) {
  testhost::TestHost host("T6963Panel");
  testhost::TestComponent& component = host.component();
  component.SetGroup(0, 450, 260);
  component.SetGroup(1, 445, 255);
  component.SetGroup(2, 440, 250);
  // Only the background and the dark fill are given. The two lit colours then repeat the
  // background, and the dark pen repeats the dark fill, which is why both are 0x003300 in the
  // frame below.
  component.SetHexProperty(108, kBackground);
  component.SetHexProperty(111, kDarkFill);
  host.Start();
  ASSERT_EQ(host.Refresh(), 1) << "the first refresh draws";
  const Frame frame = component.last_frame();
  ASSERT_EQ(frame.size(), 1u + 240 * 128);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (1.94, 4.25) fill {0 0x102010}");
  // The first dot is at kDotsX and kDotsY: -10 + 22.7 = 12.7 and -10 + 21.9 = 11.9.
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (12.7, 11.9) pen {0 1 0x003300} fill {0 0x003300}");
  EXPECT_EQ(host.interval(), -1);
}

}  // namespace
