/*
 * Feeds short lists of command and data records to a controller model and checks the state they
 * leave: address window, counters, GRAM, display memory, log line and tables. C and D build the
 * records, Join and Bytes combine them, and Process runs a list on a fresh core, so nothing
 * carries over from one case to the next. The GRAM and the display memory are separate, and
 * several cases turn on whether command 20 copies the first to the second.
 */
#include "models/EPD/Ssd1608Paper/ssd1608_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CSsd1608Controller;

using core_records::C;
using core_records::D;

std::unique_ptr<Core> Process(const std::vector<PRODATA>& records) {
  return core_records::ProcessedOnHeap<Core>(records, "EPD1");
}

// Takes the first list by value, so kInit can be extended in several cases without being changed.
std::vector<PRODATA> Join(std::vector<PRODATA> a, const std::vector<PRODATA>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Values count up from first and wrap after 0xFF: in a run from 1 the 256th byte is 0x00.
std::vector<PRODATA> Bytes(int count, int first = 1) {
  std::vector<PRODATA> records;
  for (int i = 0; i < count; ++i) records.push_back(D((first + i) & 0xFF));
  return records;
}

// The usual initialisation of such a panel: reset, driver output (320
// gates), data entry X then Y increasing, the whole window, counters at 0.
const std::vector<PRODATA> kInit = {
    C(0x12), C(0x01), D(0x3F), D(0x01), D(0x00), C(0x11), D(0x03), C(0x44), D(0x00), D(0x1D),
    C(0x45), D(0x00), D(0x00), D(0x3F), D(0x01), C(0x4E), D(0x00), C(0x4F), D(0x00), D(0x00)};

TEST(Ssd1608, ResetValues) {
  const auto core = Process({});
  EXPECT_EQ(core->EX, 29);
  EXPECT_EQ(core->EY, 319);
  EXPECT_EQ(core->MY, 1);
  EXPECT_EQ(core->MX, 1);
  EXPECT_EQ(core->MV, 0);
  EXPECT_EQ(core->MUX, 319);
  EXPECT_EQ(core->TEMP, 2047);
  EXPECT_EQ(core->PHASE1, 207);
  // -1 stands for no command yet, which is why a data record that comes first is logged as invalid
  // data.
  EXPECT_EQ(core->current_command, -1);
}

struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
};

TEST(Ssd1608, EdgeCases) {
  const EdgeCase cases[] = {
      {"the common initialisation fills X then Y, both increasing",
       Join(Join(kInit, {C(0x24)}), Bytes(31)),
       [](const Core& c) {
         // Thirty bytes fill columns 0 to 29 of row 0; the 31st goes to column 0 of row 1 and
         // leaves both counters at 1.
         EXPECT_EQ(c.gram[0][0], 1);
         EXPECT_EQ(c.gram[0][29], 30);
         EXPECT_EQ(c.gram[1][0], 31);
         EXPECT_EQ(c.CX, 1);
         EXPECT_EQ(c.CY, 1);
       }},
      {"the whole window written returns to the start",
       Join(Join(kInit, {C(0x24)}), Bytes(320 * 30)),
       [](const Core& c) {
         // The last of the 9600 bytes is 9600 & 0xFF, which is 0x80.
         EXPECT_EQ(c.gram[319][29], (320 * 30) & 0xFF);
         EXPECT_EQ(c.CX, 0);
         EXPECT_EQ(c.CY, 0);
       }},
      {"bit 2 set: down the column first",
       {C(0x11), D(0x07), C(0x45), D(5), D(0), D(6), D(0), C(0x4F), D(5), D(0), C(0x24), D(1),
        D(2), D(3)},
       [](const Core& c) {
         // The rows run from 5 to 6: byte 2 goes to row 6, then Y returns to 5 and X moves on for
         // byte 3.
         EXPECT_EQ(c.gram[5][0], 1);
         EXPECT_EQ(c.gram[6][0], 2);
         EXPECT_EQ(c.gram[5][1], 3);
       }},
      {"bits 1 and 0 clear: X and Y count down",
       {C(0x11), D(0x00), C(0x44), D(0), D(1), C(0x45), D(0), D(0), D(1), D(0), C(0x4E), D(1),
        C(0x4F), D(1), D(0), C(0x24), D(1), D(2), D(3)},
       [](const Core& c) {
         // The counters are set to 1, 1 because counting down starts at the high ends. X goes 1, 0
         // and back to 1, and Y then drops to 0.
         EXPECT_EQ(c.gram[1][1], 1);
         EXPECT_EQ(c.gram[1][0], 2);
         EXPECT_EQ(c.gram[0][1], 3);
       }},
      {"writing the GRAM does not show on the panel", {C(0x24), D(0xFF)},
       [](const Core& c) {
         EXPECT_EQ(c.gram[0][0], 0xFF);
         EXPECT_EQ(c.display[0][0], 0);
       }},
      {"the default update control and a loaded table copy it", {C(0x24), D(0xFF), C(0x20)},
       [](const Core& c) { EXPECT_EQ(c.display[0][0], 0xFF); }},
      {"22 00 then 20 copies nothing", {C(0x24), D(0xFF), C(0x22), D(0x00), C(0x20)},
       [](const Core& c) { EXPECT_EQ(c.display[0][0], 0); }},
      {"22 C4 without a waveform table copies nothing",
       {C(0x24), D(0xFF), C(0x22), D(0xC4), C(0x20)},
       [](const Core& c) { EXPECT_EQ(c.display[0][0], 0); }},
      {"22 C4 after Write LUT copies the GRAM",
       Join(Join({C(0x32)}, Bytes(30)), {C(0x24), D(0xFF), C(0x22), D(0xC4), C(0x20)}),
       [](const Core& c) { EXPECT_EQ(c.display[0][0], 0xFF); }},
      {"44 1E is ignored, 44 3D takes 29", {C(0x44), D(0x1E), D(0x3D)},
       [](const Core& c) {
         // 0x1E is 30, one past the last of the 30 byte columns, so SX keeps its 0. The low five
         // bits of 0x3D are 0x1D, which is 29.
         EXPECT_EQ(c.SX, 0);
         EXPECT_EQ(c.EX, 29);
       }},
      {"a third byte after 44 sets EX again", {C(0x44), D(2), D(9), D(7)},
       [](const Core& c) {
         // Bytes beyond the last parameter count as that parameter again: 9 is stored in EX first
         // and 7 replaces it.
         EXPECT_EQ(c.SX, 2);
         EXPECT_EQ(c.EX, 7);
       }},
      {"4E outside the window leaves CX", {C(0x44), D(2), D(9), C(0x4E), D(10)},
       [](const Core& c) { EXPECT_EQ(c.CX, 0); }},
      {"12 resets the settings, keeps the GRAM, display memory and SLEEP",
       {C(0x10), D(0x01), C(0x24), D(0xAA), C(0x20), C(0x44), D(3), D(4), C(0x12)},
       [](const Core& c) {
         // The 20 has to come before the 12, so that the display memory holds 0xAA when the reset
         // arrives.
         EXPECT_EQ(c.SLEEP, 1);
         EXPECT_EQ(c.SX, 0);
         EXPECT_EQ(c.gram[0][0], 0xAA);
         EXPECT_EQ(c.display[0][0], 0xAA);
       }},
      {"the 31st byte after 32 overwrites LUT[29]", Join({C(0x32)}, Bytes(31)),
       [](const Core& c) {
         // The table has 30 entries and the index stops at the last one, so byte 30 is replaced by
         // byte 31.
         EXPECT_EQ(c.LUT[0], 1);
         EXPECT_EQ(c.LUT[29], 31);
       }},
      {"the 9-bit fields keep their other bits", {C(0x01), D(0x00), C(0x0F), D(0x01), D(0x01),
                                                  C(0x1A), D(0x34), D(0x70)},
       [](const Core& c) {
         // A low byte of 0 turns the reset value 0x13F into 0x100. For TEMP the first byte gives
         // the low eight bits and the high nibble of the second goes above them: 0x34 and 0x70
         // make 0x734.
         EXPECT_EQ(c.MUX, 0x100);
         EXPECT_EQ(c.SCN, 0x101);
         EXPECT_EQ(c.TEMP, 0x734);
       }},
      {"Y values from 320 are ignored", {C(0x45), D(0x40), D(0x01), D(0x3F), D(0x01)},
       [](const Core& c) {
         // Each byte takes effect on its own. 0x40 makes SY 64; the 0x01 after it would make
         // 0x140, which is 320, so SY stays at 64.
         EXPECT_EQ(c.SY, 0x40);
         EXPECT_EQ(c.EY, 319);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary pointer lives until the check returns, so the reference passed to it stays
    // valid.
    c.check(*Process(c.records));
  }
}

TEST(Ssd1608, LogLines) {
  struct Case {
    std::vector<PRODATA> records;
    const wchar_t* line;
  };
  const Case cases[] = {
      {{C(0x44), D(1)}, L"【EPD1】【0x01】跟随的第1个参数（...Following Parameter）"},
      {{C(0x44), D(1), D(2), D(3)}, L"【EPD1】【0x03】跟随的第2个参数（...Following Parameter）"},
      {{C(0x24), D(0xF0)}, L"【EPD1】【0xF0】写入GRAM的显示数据(Write Display Data To GRAM)"},
      {{D(0x12)}, L"【EPD1】【0x12】无效数据（Invalid Data）"},
      {{C(0x12), D(0x12)}, L"【EPD1】【0x12】无效数据（Invalid Data）"},
      {{C(0x37), D(0x12)}, L"【EPD1】【0x12】跟随的第1个参数（...Following Parameter）"},
      {{C(0x25)}, L"【EPD1】【0x25】读数据到显存指令（Read RAM）"},
      {{C(0x22)}, L"【EPD1】【0x22】显示刷新控制1（Display Update Control 2）"},
      {{C(0x99)}, L"【EPD1】【0x99】无效指令（Invalid Command）"},
  };
  // log_line is GBK text and holds the line of the last record; the records before it only set the
  // command that gives a data byte its meaning.
  for (const Case& c : cases) EXPECT_EQ(platform::GbkToWide(Process(c.records)->log_line), c.line);
}

TEST(Ssd1608, Tables) {
  // Y is moved to 11 first, so that 0xA5 lands in the second of the two rows listed below.
  auto core = Process({C(0x4F), D(11), D(0), C(0x24), D(0xA5)});
  models::ModelTable registers;
  core->BuildRegisterTable(registers);
  ASSERT_EQ(registers.size(), 1u + 13 + 75);
  EXPECT_EQ(registers[17].id, 13);
  EXPECT_EQ(registers[17].name, "VGL");
  EXPECT_EQ(registers[17].description, "VSH and VSL");
  EXPECT_EQ(registers.back().id, 75);
  EXPECT_EQ(registers.back().name, "SEL");

  // The end row is exclusive: 10 and 12 list rows 10 and 11.
  core->memory_first_row = 10;
  core->memory_end_row = 12;
  models::ModelTable memory;
  core->BuildMemoryTable(memory);
  // A title, then for both rows a heading and 30 bytes. Index 32 is therefore the heading of row
  // 11 and index 33 its first byte.
  ASSERT_EQ(memory.size(), 1u + 2 * 31);
  EXPECT_EQ(platform::GbkToWide(memory[32].name), L"Y11(X地址:数据)");
  // Headings take no number: the 30 bytes of row 10 use 1000 to 1029.
  EXPECT_EQ(memory[33].id, 1030);
  EXPECT_EQ(memory[33].value, "0xA5");
  EXPECT_EQ(memory.back().id, 1059);
  EXPECT_EQ(platform::GbkToWide(memory.back().description), L"GRAM X地址0x1D中存储的显示数据");

  models::ModelTable instructions;
  core->BuildInstructionTable(instructions);
  ASSERT_EQ(instructions.size(), 1u + 3 + 37);
  EXPECT_EQ(instructions[2].id, 2000);
  EXPECT_EQ(instructions.back().id, 2036);
  EXPECT_EQ(instructions.back().name, "-");
}

}  // namespace
