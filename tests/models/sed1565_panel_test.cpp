// The SED1565 panel model library, loaded through the test host: bus cycles
// on E and pre-set rows in; log lines, pane tables and the 128 x 64 dots of
// the panel out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/bus_samples.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/page_glyph.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using Raster = std::vector<std::string>;

// The five colours all differ, so the fill of a drawn dot alone tells whether it is lit:
// `DotRaster` is given `kLitFill` to look for, and the exact frame texts further down repeat these
// values.
constexpr COLORREF kBackground = 0x204020;
constexpr COLORREF kLitFill = 0x00FF00;
constexpr COLORREF kLitPen = 0x00AA00;
constexpr COLORREF kDarkFill = 0x003300;
constexpr COLORREF kDarkPen = 0x002200;

// Group 2 sits at (-10, -10) from the component.
constexpr double kDotsX = -10 + 22.7;
// With the offset of group 2 the first dot lands at (12.7, -3.1), the position the colour test
// expects of `frame[1]`. Moving group 2 in `SetUp` means changing both constants.
constexpr double kDotsY = -10 + 6.9;

// Each test gets a fresh host whose symbol is complete before the body runs. Test bodies queue
// their rows, call `Start`, step, and only then look at logs, tables or the frame.
class Sed1565Panel : public ::testing::Test {
 protected:
  Sed1565Panel() : host_("Sed1565Panel") { SetUp(host_.component()); }

  // An overload with a parameter, not the gtest hook, so the framework never calls it by itself;
  // the constructor does. It is static so that the table-driven test can prepare a separate host
  // for each case.
  static void SetUp(testhost::TestComponent& component) {
    component.SetProperty(2, L"Ref", L"LCD5");
    // 1 A0, 2 R/W#, 3 E, 4 RES#, 5 to 12 D0 to D7.
    component.AddPin(L"1", L"A0");
    component.AddPin(L"2", L"R/W#");
    component.AddPin(L"3", L"E");
    component.AddPin(L"4", L"RES#");
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 0 goes to pin "5" and bit 7 to pin "12"; `BusCycle` relies on this run when it passes
      // 5 with the byte.
      component.AddPin(std::to_wstring(5 + bit), L"D" + std::to_wstring(bit));
    }
    // Groups 1 and 2 sit 5 and 10 units up and left of the component's own anchor, which is where
    // the -10 in `kDotsX` and `kDotsY` comes from.
    component.SetGroup(0, 300, 150);
    component.SetGroup(1, 295, 145);
    component.SetGroup(2, 290, 140);
    const COLORREF colours[] = {kBackground, kLitFill, kLitPen, kDarkFill, kDarkPen};
    // Properties 100 to 104 take the colours by position: background, lit fill, lit pen, dark
    // fill, dark pen. Reordering the array would swap roles without any compile error.
    for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
  }

  // One bus cycle as the remote module reports E's falling edge.
  static std::vector<PinSample> BusCycle(bool data, uint8_t byte, INT e_kind = 4) {
    // E is reported at level 0 and the level on pin 1 separates a command from display data. R/W#
    // and RES# are not among the samples named here, so no test depends on them.
    return testhost::BusSamples({{L"1", 4, static_cast<BYTE>(data)}, {L"3", e_kind, 0}}, 5, byte);
  }
  // Each row is a (type, value) pair: type 0 is a command and type 1 display data, the same types
  // the bus cycles produce.
  void Preset(std::initializer_list<std::pair<INT, INT64>> rows) {
    for (const auto& [type, value] : rows) host_.component().AddPreset(type, value);
  }
  // Steps until the queue is empty. There is no upper bound, so a model that stopped consuming
  // records would hang the test instead of failing it.
  void RunPresets(INT run_state = Running) {
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }
  // The display on with the power circuits fully on.
  void SwitchOn() { Preset({{0, 0xAF}, {0, 0x2F}}); }

  // Usable only while the display and the power are on and something has changed since the last
  // refresh, because it insists on a redraw and on 1 + 8192 draws. The checks are `EXPECT` since
  // gtest's `ASSERT` cannot be used in a function that returns a value.
  Raster Dots() {
    EXPECT_EQ(host_.Refresh(), 1);
    const Frame frame = host_.component().last_frame();
    EXPECT_EQ(frame.size(), 1u + 128 * 64) << "every dot is drawn, lit or dark";
    return testhost::DotRaster(frame, 2, kDotsX, kDotsY, 1.8, 128, 64, kLitFill);
  }

  testhost::TestHost host_;
};

// The datasheet's initialisation and a letter at page 2, column 10 sent on
// the bus.
TEST_F(Sed1565Panel, ALetterWrittenAfterTheInitialisationShowsWhereItWasAddressed) {
  host_.Start();
  // 0x81 makes the next byte its operand, so 0x20 is a volume value here and `log[7]` names it so.
  // 0xB2 selects page 2, and 0x10 with 0x0A sets the high and low halves of the column address to
  // 10.
  for (uint8_t command : {0xE2, 0xA0, 0xC0, 0xA2, 0x2F, 0x26, 0x81, 0x20, 0xAF, 0x40, 0xB2,
                          0x10, 0x0A}) {
    EXPECT_EQ(host_.Step(SingleStep, BusCycle(false, command)), 1);
  }
  // No address is sent between the bytes: the column counter advances by itself, from 10 to 15
  // after the five columns, which is the 0x0F expected of LCOL below.
  for (uint8_t column : page_glyph::kLetterAColumns) {
    EXPECT_EQ(host_.Step(SingleStep, BusCycle(true, column)), 1);
  }
  testhost::TestComponent& component = host_.component();
  const std::vector<std::wstring> log = component.info_log();
  // Thirteen commands and five data bytes make 18 lines, one a bus cycle. It is an `ASSERT`
  // because the lines after it index into the log.
  ASSERT_EQ(log.size(), 18u);
  EXPECT_EQ(log[0], L"【LCD5】【0x0E2】软件复位(Reset)");
  EXPECT_EQ(log[7], L"【LCD5】【0x020】电子容量电阻设置(Electronic volume Mode Set)");
  EXPECT_EQ(log[13], L"【LCD5】【0x07E】写入数据到显存（Write display data）");
  // Single-stepping writes the same lines to the run log too; with `Running` that log stays empty,
  // as the next test checks.
  EXPECT_EQ(component.run_log(), log);
  const testhost::Table registers = component.register_table();
  ASSERT_EQ(registers.size(), 19u);
  EXPECT_EQ(registers[4], (testhost::TableRow{3, L"LCOL", L"0x0F", L"低4位列地址计数器（范围0～15）"}));
  const testhost::Table memory = component.memory_table();
  // A page takes 133 table rows, one ahead of its 132 columns, and one more row precedes page 0.
  // Page 2, column 10 is thus row 1 + 266 + 1 + 10 = 278, while its id counts columns only: 1000 +
  // 264 + 10 = 1274.
  EXPECT_EQ(memory[1 + 2 * 133 + 1 + 10],
            (testhost::TableRow{1000 + 2 * 132 + 10, L"0xA", L"0x7E", L"第2页第10列存储的字模"}));

  const Raster raster = Dots();
  // Page 2 begins at dot row 2 * 8 = 16. The two checks after it make sure that nothing spilled to
  // the left of the letter or into the row above.
  EXPECT_EQ(page_glyph::Cut(raster, 16, 10), page_glyph::kLetterARows);
  EXPECT_EQ(raster[16].substr(0, 10), std::string(10, '.'));
  EXPECT_EQ(raster[15], std::string(128, '.'));
}

TEST_F(Sed1565Panel, OnlyKindFourSamplesOnEAreBusCycles) {
  host_.Start();
  // The same byte is sent again below with the default kind, so the kind of the sample on E is the
  // only thing that can make the difference.
  EXPECT_EQ(host_.Step(Running, BusCycle(false, 0xAF, 2)), 0) << "a periodic report";
  EXPECT_EQ(host_.Step(Running, BusCycle(false, 0xAF)), 1);
  EXPECT_EQ(host_.Step(Running, BusCycle(true, 0x81)), 1);
  const std::vector<PRODATA> consumed = host_.component().consumed();
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].type, 0) << "A0 low: a command";
  EXPECT_EQ(consumed[0].lldata, 0xAF);
  EXPECT_EQ(consumed[1].type, 1) << "A0 high: display data";
  EXPECT_TRUE(host_.component().run_log().empty()) << "running: no step log";
  EXPECT_EQ(host_.component().table_updates(), 0);
  EXPECT_EQ(host_.component().info_log().size(), 2u);
}

TEST_F(Sed1565Panel, NothingShowsUntilTheDisplayAndThePowerAreOn) {
  // The RAM is filled before the display is on, so an empty panel later cannot be blamed on
  // missing data.
  Preset({{1, 0xFF}});
  host_.Start();
  ASSERT_EQ(host_.Refresh(), 1) << "the first refresh draws";
  EXPECT_EQ(host_.component().last_frame().size(), 1u);
  // After 0xAF the power is still off, and 0x2E leaves it only partly on, so both redraw the bare
  // panel, a single draw. Only 0x2F brings the 8192 dots.
  for (INT64 command : {0xAF, 0x2E, 0x2F}) {
    Preset({{0, command}});
    RunPresets();
    ASSERT_EQ(host_.Refresh(), 1);
    EXPECT_EQ(host_.component().last_frame().size(), command == 0x2F ? 1u + 128 * 64 : 1u);
  }
  EXPECT_EQ(host_.Refresh(), 0) << "nothing changed";
}

// The rows are played after the display and power commands. Only the listed dots are checked, so a
// case must name the dark neighbours that would reveal a shift.
struct DrawCase {
  const char* what;
  std::vector<std::pair<INT, INT64>> rows;
  std::vector<std::pair<int, int>> lit;   // (row, column) that must be lit
  std::vector<std::pair<int, int>> dark;  // and dark
};

TEST_F(Sed1565Panel, TheStartLineTheColumnMappingAndTheDisplayModes) {
  const DrawCase cases[] = {
      {"start line 7: row 0 shows line 7, row 57 line 0",
       {{0, 0x47}, {1, 0x81}},
       {{0, 0}, {57, 0}},
       {{1, 0}, {56, 0}, {58, 0}}},
      {"ADC reversed: RAM column 131 at screen column 0",
       {{0, 0xA1}, {1, 0x01}, {0, 0x18}, {0, 0x03}, {1, 0x01}},
       {{0, 0}},
       {{0, 127}}},
      {"reverse display", {{1, 0x01}, {0, 0xA7}}, {{1, 0}, {0, 1}}, {{0, 0}}},
      {"all points lit whatever the reverse", {{1, 0x01}, {0, 0xA7}, {0, 0xA5}},
       {{0, 0}, {63, 127}, {1, 0}}, {}},
      {"page 8 is never shown", {{0, 0xB8}, {1, 0xFF}}, {}, {{0, 0}, {63, 0}}},
  };
  // A new host for each case keeps RAM contents, the start line and the display modes of one case
  // out of the next.
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Sed1565Panel");
    SetUp(host.component());
    host.component().AddPreset(0, 0xAF);
    host.component().AddPreset(0, 0x2F);
    for (const auto& [type, value] : c.rows) host.component().AddPreset(type, value);
    host.Start();
    while (!host.component().queue().empty()) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    const Raster raster = testhost::DotRaster(host.component().last_frame(), 2, kDotsX, kDotsY,
                                              1.8, 128, 64, kLitFill);
    for (const auto& [row, column] : c.lit) EXPECT_EQ(raster[row][column], '#') << row << "," << column;
    for (const auto& [row, column] : c.dark) EXPECT_EQ(raster[row][column], '.') << row << "," << column;
  }
}

TEST_F(Sed1565Panel, DrawsThePanelAndEachDotInItsColours) {
  SwitchOn();
  Preset({{1, 0x01}});
  host_.Start();
  RunPresets();
  ASSERT_EQ(host_.Refresh(), 1);
  const Frame frame = host_.component().last_frame();
  ASSERT_EQ(frame.size(), 1u + 128 * 64);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (1.99, 0.25) fill {0 0x204020}");
  // 0x01 sets only the top dot of column 0. The next draw is dark and lies 1.8 lower at the same
  // x, so the dot at (row, column) is `frame[1 + column * 64 + row]`.
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (12.7, -3.1) pen {0 1 0x00AA00} fill {0 0x00FF00}");
  EXPECT_EQ(testhost::GroupText(frame[2]),
            "group 2 at (12.7, -1.3) pen {0 1 0x002200} fill {0 0x003300}")
      << "column by column, rows from the top";
  EXPECT_EQ(host_.interval(), -1);
}

}  // namespace
