/*
 * Feeds command and data records straight into the controller core, with no host, pins or drawing,
 * and checks the state they leave behind. Process is the common path: it runs a list of records
 * through one core and returns that core, whose registers, display memory and last log line the
 * tests then read. The remaining tests have a core build its register, memory and instruction
 * tables and check row counts, ids and text. Each case starts from a newly built core, so nothing
 * carries over between cases. Chinese text is held as GBK and is widened before it is compared.
 */
#include "models/OLED2/Ssd1306Panel/ssd1306_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CSsd1306Controller;

using core_records::C;
using core_records::D;

// The core is taken by value and returned, so the default argument gives each call its own reset
// state. The reference set here is the name that appears in the log lines as 【OLED1】.
Core Process(const std::vector<PRODATA>& records, Core core = Core()) {
  core.reference = "OLED1";
  for (const PRODATA& record : records) core.ProcessByte(record);
  return core;
}

// Values count up from `first` and wrap at 256, so a byte's value tells which write stored it:
// DataBytes(130, 1) yields 1 to 130.
std::vector<PRODATA> DataBytes(int count, int first = 0) {
  std::vector<PRODATA> records;
  for (int i = 0; i < count; ++i) records.push_back(D((first + i) & 0xFF));
  return records;
}

std::vector<PRODATA> Join(std::vector<PRODATA> a, const std::vector<PRODATA>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The log line is replaced with each record, so this is the text for the last byte processed.
std::wstring Log(const Core& core) { return platform::GbkToWide(core.log_line); }

// Collects one text field from every row. The pointer to member picks the field, so names and
// values share the same code.
std::vector<std::wstring> Column(const models::ModelTable& table,
                                 std::string models::ModelTableRow::*field) {
  std::vector<std::wstring> texts;
  for (const models::ModelTableRow& row : table) texts.push_back(platform::GbkToWide(row.*field));
  return texts;
}

TEST(Ssd1306, TheRegisterTableStartsWithTheResetValues) {
  models::ModelTable table;
  Core().BuildRegisterTable(table);
  // One title row, seven group headings and 37 registers.
  ASSERT_EQ(table.size(), 1u + 7 + 37);
  EXPECT_EQ(Column(table, &models::ModelTableRow::name),
            (std::vector<std::wstring>{
                L"SSD1306Z", L"地址计数器", L"CC",       L"CP",       L"显示",     L"ALLON",
                L"DISPLAY",  L"INVERSE",    L"CONTRAST", L"页寻址模式", L"PAM",      L"SC",
                L"SP",       L"水平与垂直寻址模式",    L"VHADDR",   L"HADDR",    L"SC",       L"EC",
                L"SP",       L"EP",         L"卷屏",     L"DSLINE",   L"TOPROW",   L"NUMROW",
                L"连续卷屏",  L"ACTIVE",     L"HSCROLL",  L"VSCROLL",  L"SPAGE",    L"EPAGE",
                L"INTERVAL", L"VOFFSET",    L"硬件配置",  L"PUMP",     L"SEGMAP",   L"COMDIR",
                L"ALTER",    L"COMMAP",     L"MUX",      L"DOFFSET",  L"DCLK",     L"OSC",
                L"PHASE1",   L"PHASE2",     L"VCOMH"}));
  // The title and the group headings have empty values. The other entries line up by position with
  // the names above, which matters because SC and SP each occur twice.
  EXPECT_EQ(Column(table, &models::ModelTableRow::value),
            (std::vector<std::wstring>{L"", L"", L"0", L"0", L"", L"0", L"0", L"0", L"127", L"",
                                       L"1", L"0", L"0", L"", L"0", L"1", L"0", L"127", L"0",
                                       L"7", L"", L"0", L"0", L"64", L"", L"0", L"1", L"0", L"0",
                                       L"0", L"0", L"0", L"", L"0", L"0", L"1", L"0", L"0",
                                       L"64", L"0", L"0", L"8", L"2", L"2", L"2"}));
  // Registers are numbered 1, 2, 3 and on without a gap across the groups. Title and headings have
  // negative ids, so the loop passes over them.
  int32_t id = 1;
  for (const models::ModelTableRow& row : table) {
    if (row.id > 0) {
      EXPECT_EQ(row.id, id++);
    }
  }
  EXPECT_EQ(table[0].id, -1);
  EXPECT_EQ(table[1].id, -2);
  EXPECT_EQ(platform::GbkToWide(table[3].description), L"当前页地址（范围0～7");
  EXPECT_EQ(platform::GbkToWide(table.back().description), L"VCOMH非选择电平（VCOMH Deselect Level）");
}

// One row of the table below: `check` sees only the core left after the last record, not the steps
// between.
struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
};

TEST(Ssd1306, EdgeCases) {
  const EdgeCase cases[] = {
      {"page mode wraps the column within the page",
       Join({C(0xB2)}, DataBytes(130, 1)),
       [](const Core& c) {
         // 0xB2 selects page 2. Bytes 1 to 128 fill its columns, then 129 and 130 overwrite
         // columns 0 and 1, so column 2 still holds 3 and the next write goes to column 2. Page 3
         // stays untouched.
         EXPECT_EQ(c.gddram[2][0], 129);
         EXPECT_EQ(c.gddram[2][1], 130);
         EXPECT_EQ(c.gddram[2][2], 3);
         EXPECT_EQ(c.gddram[2][127], 128);
         EXPECT_EQ(c.gddram[3][0], 0);
         EXPECT_EQ(c.CC, 2);
         EXPECT_EQ(c.CP, 2);
       }},
      {"horizontal mode fills all pages and wraps to (0, 0) after 1,024 bytes",
       Join({C(0x20), C(0x00), C(0x21), C(0x00), C(0x7F), C(0x22), C(0x00), C(0x07)},
            DataBytes(1024)),
       [](const Core& c) {
         // Byte n lands in page n / 128, column n % 128, and holds n & 0xFF. Byte 128 is thus the
         // first of page 1, and byte 1023 fills the last cell with 255.
         EXPECT_EQ(c.gddram[0][0], 0);
         EXPECT_EQ(c.gddram[0][127], 127);
         EXPECT_EQ(c.gddram[1][0], 128 & 0xFF);
         EXPECT_EQ(c.gddram[7][127], 1023 & 0xFF);
         EXPECT_EQ(c.CC, 0);
         EXPECT_EQ(c.CP, 0);
       }},
      {"vertical mode steps down the window's pages, then to the next column",
       Join({C(0x20), C(0x01), C(0x21), C(0x10), C(0x11), C(0x22), C(0x02), C(0x03)},
            DataBytes(5, 1)),
       [](const Core& c) {
         // The window is columns 16 to 17 by pages 2 to 3, four cells in all. Bytes 1 to 4 go to
         // (page 2, column 16), (3, 16), (2, 17) and (3, 17); byte 5 replaces byte 1 and leaves
         // the counters at page 3, column 16.
         EXPECT_EQ(c.gddram[2][16], 5) << "the fifth byte is back at the window's start";
         EXPECT_EQ(c.gddram[3][16], 2);
         EXPECT_EQ(c.gddram[2][17], 3);
         EXPECT_EQ(c.gddram[3][17], 4);
         EXPECT_EQ(c.CP, 3);
         EXPECT_EQ(c.CC, 16);
       }},
      {"17 after 05 sets column 0x75, 18 then changes nothing",
       {C(0x05), C(0x17), C(0x18)},
       [](const Core& c) {
         // 0x05 gives the low four bits and 0x17 the high ones, making 0x75. With 0x18 the column
         // would be 0x85, or 133, past the last column 127, so the old one stays although the
         // command is still recorded as 0x10.
         EXPECT_EQ(c.page_start_column, 0x75);
         EXPECT_EQ(c.CC, 0x75);
         EXPECT_EQ(c.current_command, 0x10);
       }},
      {"a data byte while the contrast waits is dropped; the next command byte is it",
       {C(0x81), D(0x33), C(0x44)},
       [](const Core& c) {
         // The data byte neither ends the wait nor reaches the display memory, so the column
         // counter does not move either.
         EXPECT_EQ(c.CONTRAST, 0x44);
         EXPECT_EQ(c.gddram[0][0], 0);
         EXPECT_EQ(c.CC, 0);
       }},
      {"26 takes six bytes, the fourth the end page",
       {C(0x26), C(0x00), C(0x03), C(0x05), C(0x06), C(0x00), C(0xFF), C(0xA5)},
       [](const Core& c) {
         // The second, third and fourth parameters carry the start page, interval and end page.
         // HSCROLL resets to 1, so the 0 below comes from 0x26 itself.
         EXPECT_EQ(c.SPAGE, 3);
         EXPECT_EQ(c.INTERVAL, 5);
         EXPECT_EQ(c.EPAGE, 6);
         EXPECT_EQ(c.HSCROLL, 0);
         EXPECT_EQ(c.VSCROLL, 0);
         EXPECT_EQ(c.ALLON, 1) << "the seventh byte is a command again";
       }},
      {"2A takes five bytes, the last the vertical offset",
       {C(0x2A), C(0x00), C(0x01), C(0x02), C(0x03), C(0x7F), C(0x2F)},
       [](const Core& c) {
         // The fifth parameter, 0x7F, is stored as 0x3F. 0x2F then has to be read as a new
         // command, which ACTIVE = 1 confirms.
         EXPECT_EQ(c.SPAGE, 1);
         EXPECT_EQ(c.INTERVAL, 2);
         EXPECT_EQ(c.EPAGE, 3);
         EXPECT_EQ(c.VOFFSET, 0x3F);
         EXPECT_EQ(c.VSCROLL, 1);
         EXPECT_EQ(c.HSCROLL, 1);
         EXPECT_EQ(c.ACTIVE, 1);
       }},
      {"D9 00 keeps both phases", {C(0xD9), C(0x00)},
       [](const Core& c) {
         // Phase 1 comes from the low four bits and phase 2 from the high four. A zero in either
         // leaves that phase at its old value, here the reset value 2.
         EXPECT_EQ(c.PHASE1, 2);
         EXPECT_EQ(c.PHASE2, 2);
       }},
      {"D9 F1 sets phase 1 to 1 and phase 2 to 15", {C(0xD9), C(0xF1)},
       [](const Core& c) {
         EXPECT_EQ(c.PHASE1, 1);
         EXPECT_EQ(c.PHASE2, 15);
       }},
      {"C0 normal COM scan, 26 scrolls right", {C(0xC8), C(0xC0), C(0x27), C(0x2E)},
       [](const Core& c) {
         EXPECT_EQ(c.COMDIR, 0);
         EXPECT_EQ(c.HSCROLL, 1);
         EXPECT_EQ(c.ACTIVE, 0);
       }},
      {"20 03 keeps the addressing mode", {C(0x20), C(0x01), C(0x20), C(0x03)},
       [](const Core& c) {
         // PAM and HADDR both reset to 1, so the zeros show that 0x01 chose vertical mode and that
         // 0x03 left it in place.
         EXPECT_EQ(c.PAM, 0);
         EXPECT_EQ(c.VHADDR, 1);
         EXPECT_EQ(c.HADDR, 0);
       }},
      {"20 02 returns to page mode and keeps HADDR", {C(0x20), C(0x01), C(0x20), C(0x02)},
       [](const Core& c) {
         EXPECT_EQ(c.PAM, 1);
         EXPECT_EQ(c.VHADDR, 0);
         // HADDR resets to 1; this 0 is what the earlier switch to vertical mode left.
         EXPECT_EQ(c.HADDR, 0);
       }},
      {"the hardware settings", {C(0xA8), C(0xFF), C(0xD3), C(0xC5), C(0xD5), C(0xF0),
                                 C(0xDA), C(0x32), C(0xDB), C(0xFF), C(0x8D), C(0x14),
                                 C(0xA3), C(0xFF), C(0xFF), C(0xA1), C(0x7F)},
       [](const Core& c) {
         // Oversized parameters are cut to the register's width: 0xFF becomes 0x3F here, and the
         // offset 0xC5 keeps its low six bits, 5. 0xD5 splits 0xF0 into a divider of 0 and an
         // oscillator setting of 15.
         EXPECT_EQ(c.MUX, 0x3F);
         EXPECT_EQ(c.DOFFSET, 5);
         EXPECT_EQ(c.DCLK, 0);
         EXPECT_EQ(c.OSC, 15);
         EXPECT_EQ(c.ALTER, 1);
         EXPECT_EQ(c.COMMAP, 1);
         EXPECT_EQ(c.VCOMH, 7);
         EXPECT_EQ(c.PUMP, 1);
         EXPECT_EQ(c.TOPROW, 0x3F);
         EXPECT_EQ(c.NUMROW, 0x7F);
         EXPECT_EQ(c.SEGMAP, 1);
         EXPECT_EQ(c.DSLINE, 0x3F);
       }},
      {"an invalid command leaves the command -1 and nothing waiting", {C(0x81), C(0x10), C(0xE4)},
       [](const Core& c) {
         // 0x10 is taken as the contrast value, so 0xE4 is the byte read as a command and
         // rejected.
         EXPECT_EQ(c.current_command, -1);
         EXPECT_EQ(c.parameters_expected, 0);
       }},
      {"a pre-set graphic row is a command-path byte", {C(0xAF, 2), C(0xA7, 2)},
       [](const Core& c) {
         EXPECT_EQ(c.DISPLAY, 1);
         EXPECT_EQ(c.INVERSE, 1);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(Process(c.records));
  }
}

TEST(Ssd1306, LogLines) {
  struct Case {
    std::vector<PRODATA> records;
    const wchar_t* line;
  };
  // Neighbouring codes mark the limits: 0xB7 is the last page command and 0xB8 is invalid, 0xE3 is
  // a no-op and 0xE4 is invalid. Parameter lines count from 1 after the command.
  const Case cases[] = {
      {{D(0x3C)}, L"【OLED1】【0x3C】写入GRAM的显示数据(Write Display Data To GRAM"},
      {{C(0x81), D(0x3C)},
       L"【OLED1】【0x3C】无效数据（Invalid Data），有效指令后不能跟随数据参数"},
      {{C(0x81), C(0x7F)}, L"【OLED1】【0x7F】跟随的第1个参数（...Following Parameter）"},
      {{C(0x26), C(0), C(0), C(0), C(0), C(0), C(0x06)},
       L"【OLED1】【0x06】跟随的第6个参数（...Following Parameter）"},
      {{C(0xAF)}, L"【OLED1】【0xAF】显示开关控制指令（Display On or OFF）"},
      {{C(0x1F)},
       L"【OLED1】【0x1F】页寻址模式下设置高4位列地址指令（Set Higher Column Start Address for "
       L"Page Addressing Mode）"},
      {{C(0x7F)}, L"【OLED1】【0x7F】设置显示起始行指令（Set Display Start Line）"},
      {{C(0xB7)},
       L"【OLED1】【0xB7】设置页寻址模式下的起始页指令（Set Page Start Address for Page "
       L"Addressing Mode）"},
      {{C(0xC8)}, L"【OLED1】【0xC8】设置COM输出扫描方向指令（Set COM Output Scan Direction）"},
      {{C(0xDB)}, L"【OLED1】【0xDB】设置VCOM非选择电平指令（Set VCOMH Deselect Level）"},
      {{C(0xE3)}, L"【OLED1】【0xE3】无操作指令（No Operation）"},
      {{C(0xE4)}, L"【OLED1】【0xE4】无效指令（Invalid Command）"},
      {{C(0x23)}, L"【OLED1】【0x23】无效指令（Invalid Command）"},
      {{C(0xB8)}, L"【OLED1】【0xB8】无效指令（Invalid Command）"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log(Process(c.records)), c.line);
}

TEST(Ssd1306, MemoryTableListsEveryPageByColumn) {
  models::ModelTable table;
  // Page 7 and column 0x7F (low part 0xF, high part 7) put the single byte 0xA5 in the last cell,
  // so the table's last row must show it.
  Process(Join({C(0xB7), C(0x0F), C(0x17)}, DataBytes(1, 0xA5))).BuildMemoryTable(table);
  // One title row, then for each of the eight pages a heading and 128 column rows.
  ASSERT_EQ(table.size(), 1u + 8 * 129);
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"PAGE0(列地址:数据)");
  const models::ModelTableRow& last = table.back();
  // A cell's id is 1000 + 128 * page + column, here 2023. Headings take no number from this
  // sequence.
  EXPECT_EQ(last.id, 1000 + 128 * 7 + 127);
  EXPECT_EQ(last.name, "0x07F");
  EXPECT_EQ(last.value, "0x00A5");
  EXPECT_EQ(platform::GbkToWide(last.description), L"GDDRAM列地址0x07F中存储的显示数据");
}

TEST(Ssd1306, InstructionTableHasThreeGroupsFrom2000) {
  models::ModelTable table;
  Core().BuildInstructionTable(table);
  // A title, three headings and 26 instructions: 11 in the first group, 14 in the second and 1 in
  // the third. Ids run on across the headings, so the groups start at 2000, 2011 and 2025.
  ASSERT_EQ(table.size(), 1u + 3 + 26);
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"已实现（Hex）");
  EXPECT_EQ(table[2].id, 2000);
  EXPECT_EQ(table[2].name, "A4+");
  EXPECT_EQ(platform::GbkToWide(table[13].name), L"半实现（Hex）");
  EXPECT_EQ(table[14].id, 2011);
  EXPECT_EQ(platform::GbkToWide(table[19].value), L"设置重直卷动区域");
  EXPECT_EQ(platform::GbkToWide(table[28].name), L"未实现（Hex）");
  EXPECT_EQ(table[29].id, 2025);
  EXPECT_EQ(table[29].description, "Status Register Read");
}

}  // namespace
