// The two twin-driver SED1520 panel libraries, loaded through the test host:
// bus cycles on E1 and E2 and pre-set rows in; the drivers' log lines, the
// merged pane tables and the dots of both halves out.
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
using testhost::TestHost;
using Raster = std::vector<std::string>;

// Does two jobs: SetUpPanel hands it to the component as property 101, and DotRaster gets it as
// the fill that marks a dot as lit. If the two differed, no lit dot would read as '#'.
constexpr COLORREF kLitFill = 0x202020;

// dots_x and dots_y locate the first dot relative to group 0, so they include group 2's offset:
// SetUpPanel puts group 0 at (400, 100) and group 2 at (390, 90). For A this gives (6.7, 3.8), for
// B (8, 8). Both halves meet at column 61, hence 61 + 80 = 141 columns for A and 61 + 61 = 122 for
// B.
struct Variant {
  const char* library;
  int columns;
  int rows;
  double dots_x;  // group 2 sits at (-10, -10)
  double dots_y;
};
const Variant kA = {"TwinSed1520PanelA", 141, 16, -10 + 16.7, -10 + 13.8};
const Variant kB = {"TwinSed1520PanelB", 122, 32, -10 + 18.0, -10 + 18.0};

// Pins: 1 A0, 2 E1, 3 E2, 4 R/W#, 5 RES#, 6 to 13 D0 to D7.
void SetUpPanel(testhost::TestComponent& component) {
  component.SetProperty(2, L"Ref", L"LCD7");
  component.AddPin(L"1", L"A0");
  component.AddPin(L"2", L"E1");
  component.AddPin(L"3", L"E2");
  component.AddPin(L"4", L"R/W#");
  component.AddPin(L"5", L"RES#");
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(6 + bit), L"D" + std::to_wstring(bit));
  }
  // Positions are absolute here, while expected frames are relative to group 0. Moving group 2
  // means changing the -10 terms in kA and kB as well.
  component.SetGroup(0, 400, 100);
  component.SetGroup(1, 395, 95);
  component.SetGroup(2, 390, 90);
  const COLORREF colours[] = {0x40A040, kLitFill, 0x101010, 0x309030, 0x208020};
  // Properties 100 to 104 in array order. The frame tests below find 100 as the fill of the panel,
  // 101 as the fill of a lit dot and 102 as its pen.
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// The samples the module reports around one cycle of enable pin `enable`
// ("2" E1, "3" E2), every pin in each: the pin high, then low with the bus
// and A0; the other enable pin stays low.
std::vector<std::vector<PinSample>> Cycle(const wchar_t* enable, bool data, uint8_t byte) {
  // The other enable pin is sampled low in both halves of the cycle, so only the chosen driver
  // sees a falling edge.
  const std::wstring other = std::wstring(enable) == L"2" ? L"3" : L"2";
  const BYTE a0 = static_cast<BYTE>(data);
  // A0 and the bus keep the same levels in both samples. The 6 is the pin of D0, as numbered in
  // SetUpPanel.
  return {testhost::BusSamples({{L"1", 4, a0}, {enable, 4, 1}, {other, 4, 0}}, 6, byte),
          testhost::BusSamples({{L"1", 4, a0}, {enable, 4, 0}, {other, 4, 0}}, 6, byte)};
}

// Ends only when the queue is empty, so it relies on the steps taking records, also those
// addressed to neither driver. Call it after Start.
void RunPresets(TestHost& host, INT run_state = Running) {
  while (!host.component().queue().empty()) host.Step(run_state);
}

// The dots of the last frame: '#' lit, '.' dark, ' ' not drawn.
Raster Dots(TestHost& host, const Variant& variant) {
  return testhost::DotRaster(host.component().last_frame(), 2, variant.dots_x, variant.dots_y, 2.0,
                             variant.columns, variant.rows, kLitFill);
}

// Column x of the raster, top row first.
std::string Column(const Raster& raster, int x) {
  // Indexes row first, then column, so character n of the result is row n of the panel.
  std::string column;
  for (const std::string& row : raster) column += row[x];
  return column;
}

// A bus cycle becomes a record whose type is the level of A0 and whose value is the byte plus a
// driver bit: 0x100 for E1, 0x200 for E2. Byte 0x55 with A0 high on E1 thus gives type 1 and
// 0x155.
TEST(TwinSed1520Panel, AFallingEdgeOfE1IsACycleOfTheLeftDriver) {
  TestHost host(kA.library);
  SetUpPanel(host.component());
  host.Start();
  const auto cycle = Cycle(L"2", true, 0x55);
  EXPECT_EQ(host.Step(Running, cycle[0]), 0) << "the rising edge is no cycle";
  EXPECT_EQ(host.Step(Running, cycle[1]), 1);
  testhost::TestComponent& component = host.component();
  ASSERT_EQ(component.consumed().size(), 1u);
  EXPECT_EQ(component.consumed()[0].type, 1);
  EXPECT_EQ(component.consumed()[0].lldata, 0x155);
  const std::vector<std::wstring> line = {L"【LCD7】【L】【0x155】写入数据到显存（Write display data）"};
  EXPECT_EQ(component.info_log(), line);
  EXPECT_EQ(component.run_log(), line) << "both logs in every run state";
  // Running leaves the tables alone; the single-step test further down counts updates instead.
  EXPECT_EQ(component.table_updates(), 0);
}

TEST(TwinSed1520Panel, OneStepCanQueueACycleOfEachDriverE1First) {
  TestHost host(kB.library);
  SetUpPanel(host.component());
  host.Start();
  // Raises both enables first, so that the next samples hold a falling edge for each driver at the
  // same moment.
  host.Step(Running, {{L"2", 4, 1}, {L"3", 4, 1}});
  host.Step(Running, testhost::BusSamples({{L"1", 4, 0}, {L"2", 4, 0}, {L"3", 4, 0}}, 6, 0xAF));
  // No new samples here: the step is there to take the second record, since a step takes one
  // record from the queue.
  host.Step(Running);
  const std::vector<PRODATA> consumed = host.component().consumed();
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].lldata, 0x1AF);
  EXPECT_EQ(consumed[1].lldata, 0x2AF);
  EXPECT_EQ(consumed[1].type, 0);
}

// Bits 8 and 9 of a record choose the driver: 0x1xx left, 0x2xx right. With neither bit set the
// record goes to both, as 0x0AF does; with both set, as in 0x3B8, it goes to none.
TEST(TwinSed1520Panel, ARecordForBothDriversLogsLeftThenRight) {
  TestHost host(kB.library);
  SetUpPanel(host.component());
  host.component().AddPreset(0, 0xAF);
  host.component().AddPreset(0, 0x3B8);
  host.Start();
  EXPECT_EQ(host.Step(SingleStep), 1);
  const std::vector<std::wstring> lines = {
      L"【LCD7】【L】【0x0AF】显示开关控制(Turns All Display On or Off, independently of display "
      L"RAM data or internal status)",
      L"【LCD7】【R】【0x0AF】显示开关控制(Turns All Display On or Off, independently of display "
      L"RAM data or internal status)"};
  EXPECT_EQ(host.component().info_log(), lines);
  EXPECT_EQ(host.component().run_log(), lines);

  const testhost::Table registers = host.component().register_table();
  // Each driver takes 11 rows. The right one's title is therefore row 11 and its first row with an
  // id row 13, two below the title as on the left. Its ids start at 2000, which keeps them apart
  // from the left driver's.
  ASSERT_EQ(registers.size(), 22u);
  EXPECT_EQ(registers[0].name, L"SED1520F(L)");
  EXPECT_EQ(registers[2].id, 1);
  EXPECT_EQ(registers[6], (testhost::TableRow{4, L"DC", L"1",
                                              L"显示开关控制位（Display Control），0为关闭，1为开启"}));
  EXPECT_EQ(registers[11], (testhost::TableRow{-1, L"SED1520F(R)", L"", L""}));
  EXPECT_EQ(registers[13].id, 2000);
  EXPECT_EQ(registers[21].id, 2007);
  const testhost::Table memory = host.component().memory_table();
  // Per driver one title row and four pages of 81 rows, 325 in all, so the right driver starts at
  // row 325. The first id again comes two rows below the title: 1000 at row 2, 3000 at row 327.
  ASSERT_EQ(memory.size(), 2u * (1 + 4 * 81));
  EXPECT_EQ(memory[2].id, 1000);
  EXPECT_EQ(memory[325].name, L"SED1520F(R)");
  EXPECT_EQ(memory[327].id, 3000);
  const testhost::Table instructions = host.component().instruction_table();
  // Sixteen rows per driver, with the right title at row 16 and the first ids, 4000 and 5000, two
  // rows below each title.
  ASSERT_EQ(instructions.size(), 2u * 16);
  EXPECT_EQ(instructions[0].name, L"SED1520F(L)");
  EXPECT_EQ(instructions[2].id, 4000);
  EXPECT_EQ(instructions[16].name, L"SED1520F(R)");
  EXPECT_EQ(instructions[18].id, 5000);

  EXPECT_EQ(host.Step(SingleStep), 1) << "a record for neither driver";
  EXPECT_EQ(host.component().info_log().size(), 2u) << "no line";
  EXPECT_EQ(host.component().register_table()[2].value, L"0x00") << "no page set";
  // The total after both single steps.
  EXPECT_EQ(host.component().table_updates(), 2);
}

// Commands are given as plain bytes; the test adds the 0x100 that sends them to the left driver.
// Both strings need exactly variant->rows characters, blanks included.
struct RowCase {
  const char* what;
  const Variant* variant;
  std::vector<INT64> commands;  // for the left driver only
  const char* left;             // column 0 of the panel, top row first
  const char* right;            // the right half's first column
};

// Column 0 of both drivers holds 0xFF, 0x0F, 0xF0 and 0x00 in pages 0 to 3;
// the right driver keeps start line 0. A draws no dark dots: ' ' there.
TEST(TwinSed1520Panel, RowsStartAtTheStartLineAndWrap) {
  const RowCase cases[] = {
      {"A, start line 3, 1/16 duty: page 0 again below page 1", &kA, {0xA8, 0xC3},
       "#########    ###", "############    "},
      {"A, start line 3, 1/32 duty: the last three rows stay empty", &kA, {0xA9, 0xC3},
       "#########       ", "############    "},
      {"A, start line 19, 1/16 duty: page 2, then page 1", &kA, {0xA8, 0xD3},
       " ########       ", "############    "},
      {"B, start line 13: line (13 + row) mod 32", &kB, {0xCD},
       ".......####........############.", "############........####........"},
      {"B, 1/16 duty: rows 16 to 31 are not drawn", &kB, {0xA8},
       "############....                ", "############........####........"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost host(c.variant->library);
    testhost::TestComponent& component = host.component();
    SetUpPanel(component);
    component.AddPreset(0, 0xAF);
    const INT64 pages[] = {0xFF, 0x0F, 0xF0, 0x00};
    for (int page = 0; page < 4; ++page) {
      // Selects the page, then column 0. The column has to be set again for each page because a
      // data write moves it on; otherwise the next byte would land in column 1.
      for (INT64 record : {INT64{0xB8 + page}, INT64{0x00}}) component.AddPreset(0, record);
      component.AddPreset(1, pages[page]);
    }
    // Sent after the data, and only to the left driver, so the right half serves as the unchanged
    // reference in every case.
    for (INT64 command : c.commands) component.AddPreset(0, 0x100 | command);
    host.Start();
    RunPresets(host);
    ASSERT_EQ(host.Refresh(), 1);
    const Raster raster = Dots(host, *c.variant);
    EXPECT_EQ(Column(raster, 0), c.left);
    EXPECT_EQ(Column(raster, 61), c.right);
  }
}

TEST(TwinSed1520Panel, EachDriverShowsWhatWasWrittenToIt) {
  TestHost host(kB.library);
  SetUpPanel(host.component());
  host.Start();
  // Sends one whole bus cycle in two steps; the record is made and taken on the second, at the
  // falling edge.
  const auto send = [&](const wchar_t* enable, bool data, uint8_t byte) {
    for (const auto& samples : Cycle(enable, data, byte)) host.Step(Running, samples);
  };
  for (const wchar_t* enable : {L"2", L"3"}) send(enable, false, 0xAF);
  // 0xB9 is page 1 and 0x05 column 5, which puts the letter's top left dot at row 8, column 5. On
  // the right, 0xBA and 0x03 give row 16 and column 61 + 3.
  send(L"2", false, 0xB9);
  send(L"2", false, 0x05);
  for (uint8_t column : page_glyph::kLetterAColumns) send(L"2", true, column);
  send(L"3", false, 0xBA);
  send(L"3", false, 0x03);
  for (uint8_t column : page_glyph::kLetterAColumns) send(L"3", true, column);
  ASSERT_EQ(host.Refresh(), 1);
  const Raster raster = Dots(host, kB);
  EXPECT_EQ(page_glyph::Cut(raster, 8, 5), page_glyph::kLetterARows) << "left: page 1, column 5";
  EXPECT_EQ(page_glyph::Cut(raster, 16, 61 + 3), page_glyph::kLetterARows)
      << "right: page 2, column 3";
  // The cut covers columns 5 to 9 and so overlaps columns 3 to 7, where the right driver's letter
  // would appear if its bytes had reached the left RAM too.
  EXPECT_EQ(page_glyph::Cut(raster, 16, 5), std::vector<std::string>(8, ".....")) << "left page 2";
}

// Coordinates are panel columns and rows over both halves, so the right driver's column n is 61 +
// n.
struct HalfCase {
  const char* what;
  const Variant* variant;
  std::vector<INT64> presets;
  std::vector<std::pair<int, int>> lit;   // (column, row)
  std::vector<std::pair<int, int>> dark;  // drawn dark (B), not drawn (A)
  std::vector<std::pair<int, int>> absent;
};

TEST(TwinSed1520Panel, TheHalvesFollowTheirDriversSettings) {
  // With ADC reversed, panel column x of A's left half shows RAM column 79 - x: the byte at column
  // 0x4F = 79 appears at x = 0, the one at 0x13 = 19 at x = 60. Without reversal the right
  // driver's column 79 is panel column 61 + 79 = 140. Static drive (0xA5) lights the whole half
  // though its RAM was never written.
  const HalfCase cases[] = {
      {"B, static drive on the right only", &kB, {0xAF, 0x2A5, 0x100 | 0xB8, 0x100},
       {{61, 0}, {121, 31}, {100, 17}},
       {{0, 0}, {60, 31}},
       {}},
      {"B, a driver that is off draws nothing", &kB, {0x1AF}, {}, {{0, 0}}, {{61, 0}, {121, 31}}},
      {"A, ADC reversed: the left half shows RAM columns 79 down to 19", &kA,
       {0xAF, 0x1A1, 0x113, 0x1A0FF, 0x100 | 0x4F, 0x1FF},
       {{0, 0}, {60, 7}},
       {},
       {{1, 0}, {59, 0}}},
      {"A, the right half shows all 80 columns", &kA, {0xAF, 0x200 | 0x4F, 0x2FF},
       {{140, 0}, {140, 7}},
       {},
       {{139, 0}}},
  };
  for (const HalfCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost host(c.variant->library);
    SetUpPanel(host.component());
    for (INT64 record : c.presets) {
      // 0x1xxFF: a data byte for the left driver; the rest commands.
      const bool data = (record & 0xFF) == 0xFF;
      // The mask keeps the byte and the two driver bits.
      host.component().AddPreset(data ? 1 : 0, record & 0x3FF);
    }
    host.Start();
    RunPresets(host);
    ASSERT_EQ(host.Refresh(), 1);
    const Raster raster = Dots(host, *c.variant);
    for (const auto& [x, y] : c.lit) EXPECT_EQ(raster[y][x], '#') << x << "," << y;
    for (const auto& [x, y] : c.dark) EXPECT_EQ(raster[y][x], '.') << x << "," << y;
    for (const auto& [x, y] : c.absent) EXPECT_EQ(raster[y][x], ' ') << x << "," << y;
  }
}

// The rows of B's full pages and those around its start line lie on one
// pitch from the origin, also when the symbol puts the dots at a fraction of
// a unit: every row a driver shows at 1/16 duty is drawn, and none after.
TEST(TwinSed1520Panel, BDrawsEveryRowOnItsPitchFromAFractionalOrigin) {
  TestHost host(kB.library);
  SetUpPanel(host.component());
  // Shifts group 2 by (0.5, 0.7) from where SetUpPanel put it. The raster below is read with the
  // same shift, which Dots cannot do as it uses the variant's own origin.
  host.component().SetGroup(2, 390.5, 90.7);
  for (INT64 command : {0xAF, 0xA8, 0xC3}) host.component().AddPreset(0, command);
  host.Start();
  RunPresets(host);
  ASSERT_EQ(host.Refresh(), 1);
  const Raster raster = testhost::DotRaster(host.component().last_frame(), 2, kB.dots_x + 0.5,
                                            kB.dots_y + 0.7, 2.0, kB.columns, kB.rows, kLitFill);
  EXPECT_EQ(Column(raster, 0), std::string(16, '.') + std::string(16, ' '));
  EXPECT_EQ(Column(raster, 121), std::string(16, '.') + std::string(16, ' '));
  // One item for the panel and one for each dot, 1953 in all. The count also catches dots drawn
  // off the raster's grid.
  EXPECT_EQ(host.component().last_frame().size(), 1u + 122 * 16);
}

TEST(TwinSed1520Panel, AStartsBlankAndBShowsItsPanel) {
  TestHost a(kA.library);
  SetUpPanel(a.component());
  a.Start();
  EXPECT_EQ(a.Refresh(), 0) << "A draws after its first record";
  EXPECT_EQ(a.interval(), 10);

  TestHost b(kB.library);
  SetUpPanel(b.component());
  b.Start();
  ASSERT_EQ(b.Refresh(), 1);
  const Frame frame = b.component().last_frame();
  // The panel background alone: a driver that is off adds no dots, not even dark ones.
  ASSERT_EQ(frame.size(), 1u) << "both displays off";
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (1.99, 5.25) fill {0 0x40A040}");
  EXPECT_EQ(b.interval(), -1);
}

TEST(TwinSed1520Panel, ADrawsLitDotsInTheLitColoursOnly) {
  TestHost host(kA.library);
  SetUpPanel(host.component());
  // 0xAF switches both drivers on; 0x101 sets column 1 on the left only.
  for (INT64 record : {INT64{0xAF}, INT64{0x101}}) host.component().AddPreset(0, record);
  host.component().AddPreset(1, 0x103);
  host.Start();
  RunPresets(host);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  // The panel and the two dots of 0x03, rows 0 and 1. Column 1 is at x = 6.7 + 2.0 = 8.7, the rows
  // at y = 3.8 and 5.8; a third dot would mean that dark ones are drawn.
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (8.7, 3.8) pen {0 1 0x101010} fill {0 0x202020}");
  EXPECT_EQ(testhost::GroupText(frame[2]),
            "group 2 at (8.7, 5.8) pen {0 1 0x101010} fill {0 0x202020}");
}

}  // namespace
