/*
 * Runs record lists through a colour LCD controller model and checks how bytes become pixels,
 * where the address goes after each one, and what the settings, log line and tables hold. Process
 * gives each list a fresh core, and the checks read its public fields. A pixel is kept twice, as
 * the raw value in gram and as a COLORREF in gram_colour, so many cases look at both. In these
 * cases the BC command sets the scan direction with its first byte and the pixel format with its
 * third, and 5C opens the pixel data.
 */
#include "models/LCD/Ssd1773Panel/ssd1773_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CSsd1773Controller;

using core_records::C;
using core_records::D;

// The name given here is the one that the log lines show in their first brackets.
std::unique_ptr<Core> Process(const std::vector<PRODATA>& records) {
  return core_records::ProcessedOnHeap<Core>(records, "LCD3");
}

TEST(Ssd1773, Defaults) {
  const auto core = Process({});
  EXPECT_EQ(core->EC, 103);
  // The end values are inclusive: 103 and 79 span 104 columns and 80 pages.
  EXPECT_EQ(core->EP, 79);
  EXPECT_EQ(core->GSS, 2);
  EXPECT_EQ(core->DUTY, 19);
  EXPECT_EQ(core->MODE, 3);
  EXPECT_EQ(core->TCC, 2);
  EXPECT_EQ(core->BIAS, 4);
  EXPECT_EQ(core->FRAME, 8);
  EXPECT_EQ(core->NLINE, 6);
  EXPECT_EQ(core->memory_first_page, 0);
  // This end is exclusive, so the memory table lists pages 0 to 31 unless it is changed.
  EXPECT_EQ(core->memory_end_page, 32);
}

struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
};

TEST(Ssd1773, EdgeCases) {
  const EdgeCase cases[] = {
      {"RGB444: three bytes are two pixels", {C(0x5C), D(0xF0), D(0x0F), D(0x00)},
       [](const Core& c) {
         // The nibbles F, 0, 0 and F, 0, 0 make two pixels of 0xF00. A COLORREF has red in its low
         // byte, so full red is 0x0000FF. No BC is sent, so this is also the format after a reset.
         EXPECT_EQ(c.gram[0][0], 0xF00u);
         EXPECT_EQ(c.gram_colour[0][0], 0x0000FFu);
         EXPECT_EQ(c.gram[0][1], 0xF00u);
         EXPECT_EQ(c.gram_colour[0][1], 0x0000FFu);
         EXPECT_EQ(c.CC, 2);
       }},
      {"RGB565 red and green, RGB332 blue",
       {C(0xBC), D(0x00), D(0x00), D(0x00), C(0x5C), D(0xF8), D(0x00), D(0x07), D(0xE0),
        C(0xBC), D(0x00), D(0x00), D(0x01), C(0x5C), D(0x03)},
       [](const Core& c) {
         EXPECT_EQ(c.gram[0][0], 0x03u) << "the RGB332 pixel starts the window again";
         EXPECT_EQ(c.gram_colour[0][0], 0xFF0000u);
         // Pixel 1 keeps its green after the change to RGB332, because the colour is worked out
         // when a pixel is stored and not when it is read.
         EXPECT_EQ(c.gram[0][1], 0x07E0u);
         EXPECT_EQ(c.gram_colour[0][1], 0x00FF00u);
       }},
      {"RGB565 0xF800 is red", {C(0xBC), D(0), D(0), D(0), C(0x5C), D(0xF8), D(0x00)},
       [](const Core& c) {
         EXPECT_EQ(c.gram[0][0], 0xF800u);
         EXPECT_EQ(c.gram_colour[0][0], 0x0000FFu);
       }},
      {"MV with a 2 x 2 window: down the pages first, then round again",
       {C(0xBC), D(0x01), D(0x00), D(0x01), C(0x15), D(0x00), D(0x01), C(0x75), D(0x00),
        D(0x01), C(0x5C), D(1), D(2), D(3), D(4), D(5)},
       [](const Core& c) {
         // Pixels 1 to 4 fill the window column by column; the fifth returns to the start and
         // replaces the first.
         EXPECT_EQ(c.gram[0][0], 5u);
         EXPECT_EQ(c.gram[1][0], 2u);
         EXPECT_EQ(c.gram[0][1], 3u);
         EXPECT_EQ(c.gram[1][1], 4u);
       }},
      {"MX and MY start at (EP, EC) and step backwards",
       {C(0xBC), D(0x06), D(0x00), D(0x01), C(0x15), D(10), D(11), C(0x75), D(20), D(21),
        C(0x5C), D(1), D(2), D(3)},
       [](const Core& c) {
         // The window is columns 10 to 11 and pages 20 to 21. Writing starts at the high corner,
         // goes down to column 10, then takes page 20 from column 11 again.
         EXPECT_EQ(c.gram[21][11], 1u);
         EXPECT_EQ(c.gram[21][10], 2u);
         EXPECT_EQ(c.gram[20][11], 3u);
       }},
      {"pixels beyond column 103 are dropped, the address steps on",
       {C(0xBC), D(0), D(0), D(1), C(0x15), D(103), D(105), C(0x5C), D(1), D(2), D(3), D(4)},
       [](const Core& c) {
         // Pixels 2 and 3 fall on columns 104 and 105 and are lost, but they still use up their
         // addresses. Pixel 4 therefore starts page 1, and the counter ends at 104.
         EXPECT_EQ(c.gram[0][103], 1u);
         EXPECT_EQ(c.gram[1][103], 4u);
         EXPECT_EQ(c.CC, 104);
       }},
      {"a command between the bytes of a pixel clears the accumulator",
       {C(0xBC), D(0), D(0), D(0), C(0x5C), D(0xFF), C(0x5C), D(0x00), D(0x1F)},
       [](const Core& c) { EXPECT_EQ(c.gram[0][0], 0x001Fu); }},
      {"81 3F 07, D6 keeps 63, D7 goes down", {C(0x81), D(0x3F), D(0x07), C(0xD6)},
       [](const Core& c) {
         // 63 is the top of the range, so the step up from D6 has no effect on the value; INC at 0
         // records the direction.
         EXPECT_EQ(c.CONTRAST, 63);
         EXPECT_EQ(c.GAIN, 7);
         EXPECT_EQ(c.INC, 0);
       }},
      {"D7 lowers the contrast", {C(0x81), D(0x3F), D(0x07), C(0xD6), C(0xD7)},
       [](const Core& c) {
         // D6 leaves 63 as it is and D7 takes it down to 62, with INC now at 1.
         EXPECT_EQ(c.CONTRAST, 62);
         EXPECT_EQ(c.INC, 1);
       }},
      {"AE then a data byte 01 turns the display on", {C(0xAE), D(0x01)},
       [](const Core& c) { EXPECT_EQ(c.DISPAY, 1); }},
      {"15 with three bytes: the third sets EC again", {C(0x15), D(1), D(2), D(3)},
       [](const Core& c) {
         // The parameter count stops at the second one, so 2 is stored in EC first and 3 replaces
         // it.
         EXPECT_EQ(c.SC, 1);
         EXPECT_EQ(c.EC, 3);
       }},
      {"mode 3 stores nothing", {C(0xBC), D(0), D(0), D(3), C(0x5C), D(0xFF), D(0xFF)},
       [](const Core& c) {
         EXPECT_EQ(c.gram[0][0], 0u);
         // The address must not move either, as no pixel was stored.
         EXPECT_EQ(c.CC, 0);
       }},
      {"the power, partial and oscillator settings",
       {C(0xD1), C(0x20), D(0x0F), C(0xA8), D(10), D(20), C(0xCA), D(0), D(15), D(0), C(0x95),
        C(0xA7)},
       [](const Core& c) {
         EXPECT_EQ(c.OSC, 1);
         // The single byte 0x0F after 20 fills VREF, REGF and booster_level.
         EXPECT_EQ(c.VREF, 1);
         EXPECT_EQ(c.REGF, 1);
         EXPECT_EQ(c.booster_level, 3);
         EXPECT_EQ(c.PARTIAL, 1);
         EXPECT_EQ(c.SR, 10);
         EXPECT_EQ(c.ER, 20);
         // DUTY comes from the second of the three bytes after CA.
         EXPECT_EQ(c.DUTY, 15);
         EXPECT_EQ(c.SLEEP, 1);
         EXPECT_EQ(c.INVERSE, 1);
       }},
      {"OTP setting collects parameter 1 above bit 0 and bit 5 of parameter 2",
       {C(0xF6), D(0x07), D(0x20)}, [](const Core& c) { EXPECT_EQ(c.otp_setting, 0x0F); }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(*Process(c.records));
  }
}

TEST(Ssd1773, LogLines) {
  struct Case {
    std::vector<PRODATA> records;
    const wchar_t* line;
  };
  // A command is looked up by its low byte but printed whole, so 0x1AF acts as AF. Pixel data is
  // cut to 16 bits: 0x12345 is logged as 0x2345.
  const Case cases[] = {
      {{C(0xAF)}, L"【LCD3】【0xAF】显示开关控制(Display On/Off Control)"},
      {{C(0xD7)}, L"【LCD3】【0xD7】对比度调整方向设置(Increment or Decrement Contrast Set)"},
      {{C(0x1AF)}, L"【LCD3】【0x1AF】显示开关控制(Display On/Off Control)"},
      {{C(0x00)}, L"【LCD3】【0x00】无效指令（Invalid Command）"},
      {{C(0xAE), D(0x01)}, L"【LCD3】【0x01】无效数据（Invalid Data）"},
      {{C(0x15), D(1), D(2), D(3)}, L"【LCD3】【0x03】跟随的第2个参数（...Following Parameter）"},
      {{C(0x5C), D(0x1234)}, L"【LCD3】【0x1234】写入GRAM的显示数据(Write Display Data To GRAM)"},
      {{C(0x5C), D(0x12345)}, L"【LCD3】【0x2345】写入GRAM的显示数据(Write Display Data To GRAM)"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::GbkToWide(Process(c.records)->log_line), c.line);
}

TEST(Ssd1773, Tables) {
  // The three bytes put 0xF00 into columns 0 and 1 of page 0, which gives the memory table a value
  // to show.
  const auto core = Process({C(0x5C), D(0xF0), D(0x0F), D(0x00)});
  models::ModelTable registers;
  core->BuildRegisterTable(registers);
  ASSERT_EQ(registers.size(), 1u + 9 + 42);
  EXPECT_EQ(registers[0].name, "SSD1773");
  EXPECT_EQ(registers.back().id, 42);
  EXPECT_EQ(registers.back().name, "LCD");
  EXPECT_EQ(platform::GbkToWide(registers[29].description),
            L"局部显示区域起始行（Partial Area End Row)");

  models::ModelTable memory;
  core->BuildMemoryTable(memory);
  // A title, then for each of the 32 pages a heading and 104 pixels.
  ASSERT_EQ(memory.size(), 1u + 32 * 105);
  EXPECT_EQ(platform::GbkToWide(memory[1].name), L"页0(列地址:数据)");
  EXPECT_EQ(memory[2].id, 1001);
  EXPECT_EQ(memory[3].name, "001");
  // The raw value is padded to four hexadecimal digits.
  EXPECT_EQ(memory[3].value, "0F00");
  // Index 106 is the heading of page 1, so 107 is its first pixel. Headings take no number, and
  // the id goes on from the 104 pixels of page 0.
  EXPECT_EQ(memory[107].id, 1001 + 104);

  models::ModelTable instructions;
  core->BuildInstructionTable(instructions);
  // A title, 3 further rows and 33 instructions, which are numbered from 5000 to 5032.
  ASSERT_EQ(instructions.size(), 1u + 3 + 33);
  EXPECT_EQ(instructions[2].id, 5000);
  EXPECT_EQ(instructions[2].name, "25");
  EXPECT_EQ(instructions[11].name, "D1");
  EXPECT_EQ(instructions[11].description,
            "Enable/Disable Internal Oscillator(Enable/Disable Internal Oscillator)");
  EXPECT_EQ(instructions[12].description, "Write Display Data to GRAM(Write display data mode)");
  EXPECT_EQ(instructions.back().id, 5032);
  EXPECT_EQ(instructions.back().name, "8E");
}

}  // namespace
