// The two-driver KS0108 panel library, loaded through the test host: bus
// cycles on E with the chip selects, and pre-set rows in; the drivers' log
// lines, the merged pane tables and the 128 x 64 dots out.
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

// The same value is set as property 101, and DotRaster compares fills with it to tell lit dots
// from dark ones.
constexpr COLORREF kLitFill = 0x202020;
// Where the top left dot is drawn: group 2 is 10 smaller than group 0 both ways, and the dots
// start 22.7 and 6.9 further in, at (12.7, -3.1).
constexpr double kDotsX = -10 + 22.7;
constexpr double kDotsY = -10 + 6.9;

// Pins: 1 RS, 2 RW, 3 E, 4 CS1#, 5 CS2#, 6 to 13 DB0 to DB7.
class TwinKs0108Panel : public ::testing::Test {
 protected:
  TwinKs0108Panel() : host_("TwinKs0108Panel") {
    testhost::TestComponent& component = host_.component();
    component.SetProperty(2, L"Ref", L"LCD8");
    component.AddPin(L"1", L"RS");
    component.AddPin(L"2", L"RW");
    component.AddPin(L"3", L"E");
    component.AddPin(L"4", L"CS1#");
    component.AddPin(L"5", L"CS2#");
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(6 + bit), L"DB" + std::to_wstring(bit));
    }
    component.SetGroup(0, 300, 150);
    component.SetGroup(1, 295, 145);
    component.SetGroup(2, 290, 140);
    const COLORREF colours[] = {0x40A040, kLitFill, 0x101010, 0x309030, 0x208020};
    for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
  }

  // One cycle as the module reports E's falling edge.
  static std::vector<PinSample> Cycle(bool data, uint8_t byte, BYTE cs1, BYTE cs2) {
    // Sample order matters to callers: E is entry 1, which one test changes in place. The selects
    // are active low, so cs1 = 0 addresses the left driver and cs2 = 0 the right. The byte is
    // spread over eight pins from pin 6.
    return testhost::BusSamples(
        {{L"1", 4, static_cast<BYTE>(data)}, {L"3", 4, 0}, {L"4", 4, cs1}, {L"5", 4, cs2}}, 6,
        byte);
  }
  // Steps until the queue is empty, so it returns only if steps take the pre-set rows off it.
  void RunPresets(INT run_state = Running) {
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }
  // Expects a redraw to be due, then maps the frame onto 64 strings of 128 characters at a pitch
  // of 1.8: '#' for lit, '.' for dark and a blank where no dot was drawn.
  Raster Dots() {
    EXPECT_EQ(host_.Refresh(), 1);
    return testhost::DotRaster(host_.component().last_frame(), 2, kDotsX, kDotsY, 1.8, 128, 64,
                               kLitFill);
  }

  TestHost host_;
};

TEST_F(TwinKs0108Panel, TheChipSelectsTravelWithTheByte) {
  host_.Start();
  EXPECT_EQ(host_.Step(Running, Cycle(true, 0xFF, 0, 1)), 1);
  testhost::TestComponent& component = host_.component();
  ASSERT_EQ(component.consumed().size(), 1u);
  // Bit 8 marks the left driver and bit 9 the right, above the data byte: 0x100 + 0xFF. RS goes
  // into the record's type, 1 for data.
  EXPECT_EQ(component.consumed()[0].lldata, 0x1FF);
  EXPECT_EQ(component.consumed()[0].type, 1);
  const std::vector<std::wstring> line = {L"【LCD8】【L】【0x1FF】写入数据到显存（Write display data）"};
  EXPECT_EQ(component.info_log(), line);
  EXPECT_EQ(component.run_log(), line);

  EXPECT_EQ(host_.Step(Running, Cycle(false, 0x3F, 1, 0)), 1);
  // CS2# low gives 0x200 + 0x3F, and the log line names the right driver.
  EXPECT_EQ(component.consumed()[1].lldata, 0x23F);
  EXPECT_EQ(component.info_log().back(), L"【LCD8】【R】【0x23F】显示开关控制(Display ON/OFF)");
  EXPECT_EQ(host_.Step(Running, Cycle(false, 0x3F, 1, 1)), 1) << "neither driver";
  // With both selects high the step still returns 1, but neither driver logs a line.
  EXPECT_EQ(component.info_log().size(), 2u);
  std::vector<PinSample> periodic = Cycle(false, 0x3F, 0, 0);
  // Entry 1 is E. Both drivers are selected here, so only the kind of this sample keeps the cycle
  // from counting.
  periodic[1].kind = 2;
  EXPECT_EQ(host_.Step(Running, periodic), 0) << "no kind-4 sample on E";
}

TEST_F(TwinKs0108Panel, ARecordForBothDriversLogsAndTabulatesLeftThenRight) {
  // A pre-set command without bit 8 or 9 goes to both drivers, which is why one row gives two log
  // lines.
  host_.component().AddPreset(0, 0x3F);
  host_.component().AddPreset(0x2000, 0xB9);
  host_.Start();
  EXPECT_EQ(host_.Step(SingleStep), 1);
  const std::vector<std::wstring> lines = {L"【LCD8】【L】【0x03F】显示开关控制(Display ON/OFF)",
                                           L"【LCD8】【R】【0x03F】显示开关控制(Display ON/OFF)"};
  EXPECT_EQ(host_.component().info_log(), lines);
  EXPECT_EQ(host_.component().run_log(), lines);
  const testhost::Table registers = host_.component().register_table();
  // Seven rows for each driver, heading included, so the right one's begin at row 7.
  ASSERT_EQ(registers.size(), 14u);
  EXPECT_EQ(registers[0].name, L"KS0108B(L)");
  EXPECT_EQ(registers[6], (testhost::TableRow{4, L"DC", L"1",
                                              L"显示开关控制位（Display Control），0为关闭，1为开启"}));
  EXPECT_EQ(registers[7].name, L"KS0108B(R)");
  EXPECT_EQ(registers[9].id, 2000);
  const testhost::Table memory = host_.component().memory_table();
  // Each driver has a heading and 8 x 65 = 520 further rows, so the right heading is row 521.
  ASSERT_EQ(memory.size(), 2u * (1 + 8 * 65));
  EXPECT_EQ(memory[521].name, L"KS0108B(R)");
  EXPECT_EQ(memory[523].id, 3000);
  const testhost::Table instructions = host_.component().instruction_table();
  ASSERT_EQ(instructions.size(), 20u);
  EXPECT_EQ(instructions[10].name, L"KS0108B(R)");
  EXPECT_EQ(instructions[12].id, 5000);

  // The skipped 0xB9 is consumed but not carried out: the register in row 2 stays 0x00, while both
  // drivers' previous log lines are written out again.
  EXPECT_EQ(host_.Step(SingleStep), 1) << "a skipped command";
  const std::vector<std::wstring> again = {lines[0], lines[1], lines[0], lines[1]};
  EXPECT_EQ(host_.component().info_log(), again) << "the unchanged lines once more";
  EXPECT_EQ(host_.component().register_table()[2].value, L"0x00");
}

TEST_F(TwinKs0108Panel, EachDriverShowsWhatWasWrittenToIt) {
  host_.Start();
  EXPECT_EQ(host_.Refresh(), 1);
  // With both displays off the frame holds only the panel and no dots, not even dark ones.
  EXPECT_EQ(host_.component().last_frame().size(), 1u) << "both displays off";
  host_.Step(Running, Cycle(false, 0x3F, 0, 1));
  // 0xB9 selects page 1, which starts at row 8, and 0x45 column 5. The letter's columns then
  // follow without new addresses, since each data write moves the column on by one.
  for (uint8_t command : {0xB9, 0x45}) host_.Step(Running, Cycle(false, command, 0, 1));
  for (uint8_t column : page_glyph::kLetterAColumns) host_.Step(Running, Cycle(true, column, 0, 1));
  Raster raster = Dots();
  ASSERT_EQ(host_.component().last_frame().size(), 1u + 64 * 64) << "the right half is off";
  EXPECT_EQ(page_glyph::Cut(raster, 8, 5), page_glyph::kLetterARows);
  // A blank, not a dot: the right half is missing from the frame while its driver is off.
  EXPECT_EQ(raster[0][64], ' ');

  host_.Step(Running, Cycle(false, 0x3F, 1, 0));
  // Page 3 starts at row 24, and column 10 of the right driver is raster column 64 + 10.
  for (uint8_t command : {0xBB, 0x4A}) host_.Step(Running, Cycle(false, command, 1, 0));
  for (uint8_t column : page_glyph::kLetterAColumns) host_.Step(Running, Cycle(true, column, 1, 0));
  raster = Dots();
  ASSERT_EQ(host_.component().last_frame().size(), 1u + 128 * 64);
  EXPECT_EQ(page_glyph::Cut(raster, 24, 64 + 10), page_glyph::kLetterARows);
  // Neither letter may show up at the same place in the other half, so both mirrored positions are
  // checked.
  EXPECT_EQ(page_glyph::Cut(raster, 8, 64 + 5), std::vector<std::string>(8, "....."));
  EXPECT_EQ(page_glyph::Cut(raster, 24, 10), std::vector<std::string>(8, "....."));
}

// Bit p of page p in column 0: row y shows line (9 + y) mod 64.
TEST_F(TwinKs0108Panel, RowsStartAtTheStartLine) {
  // Bit 8 is set in every row, so only the left driver is switched on and written.
  host_.component().AddPreset(0, 0x13F);
  for (int page = 0; page < 8; ++page) {
    // 0x140 sets the column back to 0 for each page, because the data write before it has moved
    // the column on.
    for (INT64 command : {INT64{0x1B8 + page}, INT64{0x140}}) host_.component().AddPreset(0, command);
    host_.component().AddPreset(1, 0x100 | (1 << page));
  }
  host_.component().AddPreset(0, 0x1C9);
  host_.Start();
  RunPresets();
  const Raster raster = Dots();
  std::string column;
  for (const std::string& row : raster) column += row[0];
  std::string expected(64, '.');
  for (int page = 0; page < 8; ++page) expected[(page * 8 + page - 9 + 64) % 64] = '#';
  EXPECT_EQ(column, expected);
  EXPECT_EQ(column[0], '#') << "row 0: page 1 bit 1";
  EXPECT_EQ(column[63], '.') << "row 63: page 1 bit 0";
  EXPECT_EQ(column[55], '#') << "row 55: page 0 bit 0";
}

TEST_F(TwinKs0108Panel, DrawsThePanelAndEachDotInItsColours) {
  // No select bits, so this one command switches both halves on, and all 128 x 64 dots are drawn
  // though nothing has been written.
  host_.component().AddPreset(0, 0x3F);
  host_.Start();
  RunPresets();
  ASSERT_EQ(host_.Refresh(), 1);
  const Frame frame = host_.component().last_frame();
  ASSERT_EQ(frame.size(), 1u + 128 * 64);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (1.99, 0.25) fill {0 0x40A040}");
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (12.7, -3.1) pen {0 1 0x208020} fill {0 0x309030}");
  // The second dot is 1.8 below the first at the same x, so dots are drawn down a column first.
  // Dark dots have a fill and a pen of their own, properties 103 and 104.
  EXPECT_EQ(testhost::GroupText(frame[2]),
            "group 2 at (12.7, -1.3) pen {0 1 0x208020} fill {0 0x309030}");
  EXPECT_EQ(host_.interval(), 10);
}

}  // namespace
