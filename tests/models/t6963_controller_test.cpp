/*
 * Feeds data and command bytes straight to the controller core and checks its registers, its RAM,
 * its log line and the tables it builds. Data bytes come first and wait in two parameter slots for
 * the command that uses them; during auto write they also go to RAM at once. The core keeps its
 * state between records, so the order of the bytes in a list is part of each case.
 */
#include "models/LCD/T6963Panel/t6963_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"

namespace {

// A record: a data byte, or a command byte.
struct Record {
  bool data;
  uint32_t byte;
};
Record D(uint32_t byte) { return {true, byte}; }
Record C(uint32_t byte) { return {false, byte}; }

class T6963 : public ::testing::Test {
 protected:
  // The reference is what the log lines carry in their first pair of brackets.
  T6963() { core.reference = "LCD3"; }

  void Run(const std::vector<Record>& records) {
    for (const Record& record : records) {
      if (record.data) {
        core.AcceptData(record.byte);
      } else {
        core.DecodeCommand(record.byte);
      }
    }
  }
  // The core keeps its log line in GBK, so it is converted before it is compared with the wide
  // literals.
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }

  CT6963Controller core;
};

TEST_F(T6963, StartsWithTheDefaultAreas) {
  EXPECT_EQ(core.OFFSET, 3);
  EXPECT_EQ(core.TAREA, 32);
  EXPECT_EQ(core.GHOME, 0x200);
  EXPECT_EQ(core.GAREA, 32);
  EXPECT_EQ(core.LastCommand, -1);
  // The windows are the address ranges that the memory table lists. The graphic one starts at
  // GHOME, 0x200 = 512. The CGRAM one starts at 7168 = 3 * 2048 + 128 * 8, which with OFFSET 3 is
  // the glyph of code 0x80.
  EXPECT_EQ(core.TextWindow.end, 128);
  EXPECT_EQ(core.GraphicWindow.start, 512);
  EXPECT_EQ(core.CgramWindow.start, 7168);
}

// One run of records on a new controller. The check sees the state after the last record, and the
// expected log text belongs to that last record alone.
struct EdgeCase {
  const char* what;
  int32_t start_address;  // AC before the records
  std::vector<Record> records;
  std::function<void(const CT6963Controller&)> check;
  const wchar_t* last_log;  // after "【LCD3】【0x..】"
};

TEST_F(T6963, EdgeCases) {
  const EdgeCase cases[] = {
      {"the address pointer takes the low byte first",
       0,
       {D(0x34), D(0x12), C(0x24)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.AC, 0x1234); },
       L"设置地址指针寄存器(Set Address Pointer)"},
      {"a command takes the last two data bytes, however many came",
       0,
       {D(0x11), D(0x22), D(0x33), C(0x40)},
       [](const CT6963Controller& c) {
         // Each data byte moves the second slot into the first and takes its place, so 0x11 is
         // pushed out by 0x33. The first slot is the low byte of the address, which gives 0x3322.
         EXPECT_EQ(c.Param1, 0x22);
         EXPECT_EQ(c.Param2, 0x33);
         EXPECT_EQ(c.THOME, 0x3322);
       },
       L"设置文本区域首地址(Set Text Home Address)"},
      {"the cursor pointer",
       0,
       {D(0xFF), D(0x05), C(0x21)},
       [](const CT6963Controller& c) {
         // The column keeps seven bits: 0xFF becomes 0x7F.
         EXPECT_EQ(c.CURSORX, 0x7F);
         EXPECT_EQ(c.CURSORY, 0x05);
       },
       L"设置光标寄存器(Set Cursor Pointer)"},
      {"one-parameter commands take the parameter then 0x00",
       0,
       {D(0x02), D(0x00), C(0x22), D(0x1E), D(0x00), C(0x41), D(0x28), D(0x00), C(0x43), D(0x00),
        D(0x08), C(0x42)},
       [](const CT6963Controller& c) {
         // Each of the first three commands has a zero as its second byte and is taken. The
         // graphic home uses both bytes, 0x00 low and 0x08 high.
         EXPECT_EQ(c.OFFSET, 2);
         EXPECT_EQ(c.TAREA, 0x1E);
         EXPECT_EQ(c.GAREA, 0x28);
         EXPECT_EQ(c.GHOME, 0x0800);
       },
       L"设置图形区域首地址(Set Graphic Home Address)"},
      {"a one-parameter command with a nonzero second byte changes nothing",
       0,
       {D(0x1E), D(0x05), C(0x41)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.TAREA, 32); },
       L"设置文本区域宽度(Set Text Area)"},
      {"auto write up to the end of RAM",
       0xFFFF,
       {C(0xB0), D(0x55)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.ram[0xFFFF], 0x55);
         // AC is wider than 16 bits and does not wrap: after the last byte of RAM it holds
         // 0x10000, one past the end.
         EXPECT_EQ(c.AC, 0x10000);
         EXPECT_EQ(c.WAUTO, 1);
       },
       L"自动模式下写入显示数据（Write Display Data Under Auto Mode）"},
      {"auto write past the end of RAM writes nothing and stays",
       0xFFFF,
       {C(0xB0), D(0x55), D(0x66)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.ram[0xFFFF], 0x55);
         // A wrapped address would have put 0x66 here. The byte is dropped instead and AC does not
         // move.
         EXPECT_EQ(c.ram[0], 0);
         EXPECT_EQ(c.AC, 0x10000);
         EXPECT_EQ(c.Param1, 0x55) << "data bytes shift on in auto write";
         EXPECT_EQ(c.Param2, 0x66);
       },
       L"自动模式下写入显示数据（Write Display Data Under Auto Mode）"},
      {"auto write steps by the last data command's mode",
       0x0010,
       {D(0x00), C(0xC2), C(0xB4), D(0xA1), D(0xA2), C(0xB2), D(0xA3)},
       [](const CT6963Controller& c) {
         // 0xC2 stores 0x00 at 0x10, steps down to 0x0F and leaves decrement as the mode. Auto
         // write then puts 0xA1 at 0x0F and 0xA2 at 0x0E. After 0xB2 the byte 0xA3 only waits as a
         // parameter, so 0x0D stays empty.
         EXPECT_EQ(c.ram[0x0F], 0xA1);
         EXPECT_EQ(c.ram[0x0E], 0xA2);
         EXPECT_EQ(c.ram[0x0D], 0) << "auto write ended";
         EXPECT_EQ(c.AC, 0x0D);
         EXPECT_EQ(c.WAUTO, 0);
       },
       L"写入数据（参数还是显示数据取决于后续指令）"},
      {"a data write with decrement at 0 leaves AC at -1",
       0,
       {D(0x77), C(0xC2), D(0x88), C(0xC0)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.ram[0], 0x77);
         // The first write stores 0x77 and steps AC from 0 to -1. The second finds AC outside RAM:
         // it stores nothing and does not step, or AC would be back at 0, yet its increment mode
         // is kept in ADP.
         EXPECT_EQ(c.ram[0xFFFF], 0);
         EXPECT_EQ(c.AC, -1);
         EXPECT_EQ(c.ADP, 0);
         EXPECT_EQ(c.DataDirection, 1);
       },
       L"数据写(Data Write)"},
      {"a data write without a step",
       7,
       {D(0x99), C(0xC4)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.ram[7], 0x99);
         EXPECT_EQ(c.AC, 7);
         // ADP holds the step of the last data command: 0 for up, 1 for down and 2 for none.
         EXPECT_EQ(c.ADP, 2);
       },
       L"数据写(Data Write)"},
      {"a data read changes no RAM and steps AC",
       7,
       {D(0x99), C(0xC1)},
       [](const CT6963Controller& c) {
         // The waiting parameter 0x99 must not reach RAM on a read; only AC moves, from 7 to 8.
         EXPECT_EQ(c.ram[7], 0);
         EXPECT_EQ(c.AC, 8);
         EXPECT_EQ(c.DataDirection, 0);
       },
       L"数据读(Data Read)"},
      {"bit set",
       0x100,
       {C(0xFB)},
       [](const CT6963Controller& c) {
         // 0xFB ends in binary 1011: the 1 in bit 3 means set, and the low three bits, 011, choose
         // bit 3, whose mask is 0x08.
         EXPECT_EQ(c.ram[0x100], 0x08);
         EXPECT_EQ(c.SET, 1);
         EXPECT_EQ(c.BIT, 3);
       },
       L"位清零置位(Bit Set/Reset)"},
      {"bit set then reset",
       0x100,
       {C(0xFF), C(0xFB), C(0xF7)},
       [](const CT6963Controller& c) {
         // 0xFF sets bit 7 and 0xFB sets bit 3, making 0x88; 0xF7 clears bit 7 again. The other
         // bits of the byte have to survive each command.
         EXPECT_EQ(c.ram[0x100], 0x08);
         EXPECT_EQ(c.SET, 0);
         EXPECT_EQ(c.BIT, 7);
       },
       L"位清零置位(Bit Set/Reset)"},
      {"bit set outside RAM",
       0x10000,
       {C(0xF9)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.ram[0], 0); },
       L"位清零置位(Bit Set/Reset)"},
      {"mode set: AND, internal ROM",
       0,
       {C(0x83)},
       [](const CT6963Controller& c) {
         // The low three bits of the command are the mode and bit 3 is CG, so 0x83 gives mode 3
         // with CG 0.
         EXPECT_EQ(c.DMODE, 3);
         EXPECT_EQ(c.CG, 0);
       },
       L"模式设置(Mode Set)"},
      {"mode set: the CGRAM for every code, 2 keeps the mode",
       0,
       {C(0x83), C(0x8A)},
       [](const CT6963Controller& c) {
         // The low three bits of 0x8A are 2, which is no mode, so the 3 from 0x83 stays. CG is
         // still taken from bit 3: the two halves of the command work independently.
         EXPECT_EQ(c.DMODE, 3);
         EXPECT_EQ(c.CG, 1);
       },
       L"模式设置(Mode Set)"},
      {"mode set: 5 keeps the mode too",
       0,
       {C(0x81), C(0x8D)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.DMODE, 1);
         EXPECT_EQ(c.CG, 1);
       },
       L"模式设置(Mode Set)"},
      {"text attribute mode",
       0,
       {C(0x8C)},
       [](const CT6963Controller& c) {
         EXPECT_EQ(c.DMODE, 4);
         EXPECT_EQ(c.CG, 1);
       },
       L"模式设置(Mode Set)"},
      {"display mode",
       0,
       {C(0x9D)},
       [](const CT6963Controller& c) {
         // The low four bits of 0x9D are binary 1101. From bit 0 upwards they are blink, cursor,
         // text and graphic, so only the cursor is off.
         EXPECT_EQ(c.BLINK, 1);
         EXPECT_EQ(c.CURSOR, 0);
         EXPECT_EQ(c.TXTON, 1);
         EXPECT_EQ(c.GRPON, 1);
       },
       L"显示控制(Display Mode)"},
      {"cursor pattern",
       0,
       {C(0xA7)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.CPAT, 7); },
       L"光标风格(Cursor Pattern Select)"},
      {"0xB4 enters auto write like 0xB0",
       0,
       {C(0xB4)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.WAUTO, 1); },
       L"进入数据自动写模式(Enter Data Auto Write Mode)"},
      {"auto read",
       0,
       {C(0xB1)},
       [](const CT6963Controller& c) { EXPECT_EQ(c.RAUTO, 1); },
       L"进入数据自动读模式(Enter Data Auto Read Mode)"},
      {"0xB3 is invalid",
       0,
       {C(0xB3)},
       [](const CT6963Controller& c) {
         // 0xB0 and 0xB4 start auto write and 0xB1 starts auto read, so the low bits of 0xB3 must
         // start neither.
         EXPECT_EQ(c.WAUTO, 0);
         EXPECT_EQ(c.RAUTO, 0);
       },
       L"无效指令（Invalid Command）"},
      {"screen copy", 0, {C(0xE8)}, [](const CT6963Controller&) {}, L"屏拷贝(Screen Copy)"},
      {"screen peek", 0, {C(0xE3)}, [](const CT6963Controller&) {}, L"屏读(Screen Peek)"},
      {"0x20 is invalid",
       0,
       {C(0x20)},
       [](const CT6963Controller&) {},
       L"无效指令（Invalid Command）"},
      {"0x30 is invalid",
       0,
       {C(0x30)},
       [](const CT6963Controller&) {},
       L"无效指令（Invalid Command）"},
      {"0xD5 is invalid",
       0,
       {C(0xD5)},
       [](const CT6963Controller&) {},
       L"无效指令（Invalid Command）"},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CT6963Controller fresh;
    fresh.reference = "LCD3";
    fresh.AC = c.start_address;
    // Replaces the whole core, RAM included, so that no case sees what an earlier one left behind.
    // The records and the log are then read through the fixture's core.
    core = fresh;
    Run(c.records);
    c.check(core);
    // The value it starts with: neither data nor a command leaves another one here.
    EXPECT_EQ(core.LastCommand, -1);
    const Record& last = c.records.back();
    wchar_t head[32];
    // The byte is logged as two upper-case hex digits, with a leading zero where it needs one.
    std::swprintf(head, 32, L"【LCD3】【0x%02X】", last.byte);
    EXPECT_EQ(Log(), head + std::wstring(c.last_log));
  }
}

// The initialisation of the controller's datasheet: text home 0x0000 and 30
// columns, graphic home 0x0200 and 30 bytes, OR mode, text and graphic on;
// then "HELLO" (character codes: ASCII - 0x20) by auto write from 0x0000.
TEST_F(T6963, DatasheetInitialisationThenTextByAutoWrite) {
  // Every address and width goes low byte first: 0x00, 0x02 before 0x42 is graphic home 0x0200,
  // and 0x1E, 0x00 before 0x43 is 30 bytes. Setting AC to 0 with 0x24 has to come before 0xB0,
  // because auto write starts at AC and takes later data bytes as display data.
  Run({D(0x00), D(0x00), C(0x40), D(0x1E), D(0x00), C(0x41), D(0x00), D(0x02), C(0x42), D(0x1E),
       D(0x00), C(0x43), C(0x80), C(0x9C), D(0x00), D(0x00), C(0x24), C(0xB0)});
  for (char c : std::string("HELLO")) Run({D(static_cast<uint32_t>(c - 0x20))});
  Run({C(0xB2)});
  EXPECT_EQ(core.THOME, 0);
  EXPECT_EQ(core.TAREA, 30);
  EXPECT_EQ(core.GHOME, 0x200);
  EXPECT_EQ(core.GAREA, 30);
  EXPECT_EQ(core.DMODE, 0);
  EXPECT_EQ(core.TXTON, 1);
  EXPECT_EQ(core.GRPON, 1);
  EXPECT_EQ(core.AC, 5);
  // 'H' is 0x48 - 0x20 = 0x28. The sixth byte is the first one after the text and must still be 0.
  const std::array<uint8_t, 6> text = {0x28, 0x25, 0x2C, 0x2C, 0x2F, 0x00};
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(core.ram[i], text[i]) << i;
  EXPECT_EQ(Log(), L"【LCD3】【0xB2】退出自动读写模式(Exit Data Auto Write/Read Mode)");
}

TEST_F(T6963, RamIsBoundedBothWays) {
  EXPECT_EQ(core.ReadRam(-1), 0u);
  EXPECT_EQ(core.ReadRam(0x10000), 0u);
  core.WriteRam(-1, 0x12);
  core.WriteRam(0x10000, 0x34);
  core.WriteRam(0xFFFF, 0x56);
  EXPECT_EQ(core.ReadRam(0xFFFF), 0x56u);
  // Address 0x10000 taken modulo 64 K would have stored 0x34 here.
  EXPECT_EQ(core.ram[0], 0);
}

TEST_F(T6963, CgromHoldsAsciiFromCodeZero) {
  const auto glyph = [](int code) {
    std::array<uint32_t, 8> rows{};
    // The ROM is one flat table of eight rows a code, so 'A', code 0x21, starts at 33 * 8 = 264.
    for (int row = 0; row < 8; ++row) rows[row] = CT6963Controller::Cgrom[code * 8 + row];
    return rows;
  };
  EXPECT_EQ(glyph(0x21), (std::array<uint32_t, 8>{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0}))
      << "A";
  EXPECT_EQ(glyph(0x10), (std::array<uint32_t, 8>{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E, 0}))
      << "0";
  EXPECT_EQ(glyph(0x3C), (std::array<uint32_t, 8>{0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0}))
      << "the backslash";
  for (int code = 0; code < 128; ++code) {
    const bool blank = glyph(code) == std::array<uint32_t, 8>{};
    // Only the space, code 0x00, and code 0x5F, which stands for ASCII 0x7F, have no dots.
    EXPECT_EQ(blank, code == 0x00 || code == 0x5F) << std::hex << code;
    EXPECT_EQ(glyph(code)[7], 0u) << "the eighth row is blank";
    // No row goes above 0x1F, so a glyph is at most five dots wide and the upper three bits are
    // clear.
    for (uint32_t row : glyph(code)) EXPECT_LE(row, 0x1Fu);
  }
}

TEST_F(T6963, RegisterTable) {
  // The last command, 0xC2, is a data write with decrement. It takes AC from 0x1234 to 0x1233 and
  // sets ADP to 1, the two values that the table must show below.
  Run({D(0x34), D(0x12), C(0x24), C(0x9C), C(0xC2)});
  models::ModelTable table;
  core.BuildRegisterTable(table);
  // One title, five headings and 20 register rows. A register's index is its id plus the number of
  // headings above it: id 14 lies at 17, below three of them, and id 20 at 25, below all five.
  ASSERT_EQ(table.size(), 1u + 5 + 20);
  EXPECT_EQ(table[0].name, "T6963C");
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"地址计数器");
  EXPECT_EQ(table[2].id, 1);
  EXPECT_EQ(table[2].value, "0x1233");
  EXPECT_EQ(platform::GbkToWide(table[2].description), L"RAM地址计数器（Address Count）");
  EXPECT_EQ(table[3].value, "0x03");
  EXPECT_EQ(table[9].name, "GHOME");
  EXPECT_EQ(table[9].value, "0x0200");
  EXPECT_EQ(table[15].name, "TXTON");
  EXPECT_EQ(table[15].value, "1");
  EXPECT_EQ(table[17].id, 14);
  EXPECT_EQ(platform::GbkToWide(table[17].description), L"显示模式（0为或，1为异或，3为与）");
  EXPECT_EQ(table[22].id, 18);
  EXPECT_EQ(table[22].value, "1") << "ADP";
  EXPECT_EQ(table[25].id, 20);
  EXPECT_EQ(platform::GbkToWide(table[25].description), L"清零的位,（MSB）Bit0～Bit7（LSB）");
}

TEST_F(T6963, MemoryTableListsTheThreeWindows) {
  core.ram[0] = 0x21;
  core.ram[512] = 0xF0;
  // Cuts the text window to a single row, so that the graphic heading follows at index 3.
  core.TextWindow = {0, 1, 1};
  models::ModelTable table;
  core.BuildMemoryTable(table);
  ASSERT_EQ(table.size(), 1u + 3 + 1 + 128 + 128);
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"DDRAM(地址:数据)");
  EXPECT_EQ(table[2].id, 1000);
  EXPECT_EQ(table[2].name, "0x0000");
  EXPECT_EQ(table[2].value, "0x21");
  EXPECT_EQ(platform::GbkToWide(table[2].description), L"文本区域地址0x0000中存储的字模地址");
  EXPECT_EQ(platform::GbkToWide(table[3].name), L"GDRAM(地址:数据)");
  // The ids run on through the headings: 1000 is the text row, 1001 to 1128 are the graphic rows
  // and 1129 to 1256 the CGRAM rows. The last address is 7168 + 127 = 0x1C7F.
  EXPECT_EQ(table[4].id, 1001);
  EXPECT_EQ(table[4].name, "0x0200");
  EXPECT_EQ(table[4].value, "0xF0");
  EXPECT_EQ(platform::GbkToWide(table[4].description), L"图形区域地址0x0200中存储的字模");
  EXPECT_EQ(table.back().id, 1256);
  EXPECT_EQ(table.back().name, "0x1C7F");
  EXPECT_EQ(platform::GbkToWide(table.back().description), L"CGRAM地址0x1C7F中存储的字模");
}

TEST_F(T6963, InstructionTable) {
  models::ModelTable table;
  core.BuildInstructionTable(table);
  struct Row {
    int32_t id;
    const char* name;
    const wchar_t* value;
    const char* description;
  };
  // A null description means that the text holds Chinese characters; those two are compared as
  // wide strings further down.
  const Row rows[] = {
      {2000, "22", L"设置偏移寄存器", "Set Offset Register(Set Offset Register)"},
      {2004, "42", L"设置图形区域首地址", nullptr},
      {2006, "80+", L"模式设置",
       "Mode Set(OR/EXOR/AND/Text Attribute/Internal CGROM/External CGRAM mode)"},
      {2007, "B0+", L"数据自动读写", "Data Auto Read/Write(Set Data Auto Write/Read)"},
      {2009, "F0+", L"位清零置位", nullptr},
      {2010, "21", L"设置光标寄存器", "Set Cursor Pointer(Set Cursor Pointer)"},
      {2012, "90+", L"显示控制", "Display Mode(Display, Cursor, Text/Graphic ON/OFF)"},
      {2013, "E0+", L"屏读", "Screen Peek(Sreen Peek)"},
      {2014, "E8+", L"屏拷贝", "Screen Copy(Screen Copy)"},
  };
  ASSERT_EQ(table.size(), 1u + 3 + 15);
  EXPECT_EQ(platform::GbkToWide(table[12].name), L"半实现（Hex）");
  for (const Row& row : rows) {
    // Rows are looked up by id, so the headings between them do not shift the comparison.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const models::ModelTableRow& r) { return r.id == row.id; });
    ASSERT_NE(found, table.end()) << row.id;
    EXPECT_EQ(found->name, row.name);
    EXPECT_EQ(platform::GbkToWide(found->value), row.value);
    if (row.description) {
      EXPECT_EQ(found->description, row.description);
    }
  }
  const auto description = [&](int32_t id) {
    for (const auto& r : table) {
      if (r.id == id) return platform::GbkToWide(r.description);
    }
    // An id that is not in the table gives an empty string, which fails the comparison instead of
    // reading past the end.
    return std::wstring();
  };
  EXPECT_EQ(description(2004), L"Set Graphic Home Address(设置图形区域首地址)");
  EXPECT_EQ(description(2009), L"Bit Set/Reset(位清零置位)");
  EXPECT_EQ(description(2011), L"Cursor Pattern Select(1～8 Line Cursor Style Select)");
}

}  // namespace
