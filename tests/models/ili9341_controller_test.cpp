/*
 * Feeds lists of command and data records to the controller core and compares its registers, GRAM,
 * log line and tables with expected values. Small builders make the records for a window or a run
 * of pixels, Join puts them in order, and Process plays the result into a new core, so the cases
 * share no state. The order inside a list matters: a mode or window command has to precede the
 * memory write it is meant to steer.
 */
#include "models/LCD/Ili9341Panel/ili9341_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CIli9341Controller;

using core_records::C;
using core_records::D;

std::unique_ptr<Core> Process(const std::vector<PRODATA>& records) {
  return core_records::ProcessedOnHeap<Core>(records, "LCD1");
}

std::vector<PRODATA> Join(std::vector<PRODATA> a, const std::vector<PRODATA>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Column window SC..EC and page window SP..EP.
std::vector<PRODATA> Window(int sc, int ec, int sp, int ep) {
  // High byte first for each bound: ec = 300 = 0x12C goes out as 0x01, 0x2C. No memory write is
  // started here, so Pixels565 or a 2C record must follow.
  return {C(0x2A), D(sc >> 8), D(sc & 0xFF), D(ec >> 8), D(ec & 0xFF),
          C(0x2B), D(sp >> 8), D(sp & 0xFF), D(ep >> 8), D(ep & 0xFF)};
}

// `count` 16-bit pixels numbered 1, 2, ...
std::vector<PRODATA> Pixels565(int count) {
  // Ends with 2C, which starts the write at the window's first cell, so a Window has to come
  // before it. Numbering from 1 keeps a written cell apart from an untouched one, which reads 0.
  std::vector<PRODATA> records = {C(0x3A), D(0x55), C(0x2C)};
  for (int i = 1; i <= count; ++i) {
    records.push_back(D(i >> 8));
    records.push_back(D(i & 0xFF));
  }
  return records;
}

int32_t Gram(const Core& core, int page, int column) {
  return core.gram[static_cast<size_t>(page * Core::kColumns + column)];
}

TEST(Ili9341, StartsAsleepWithTheFullWindowAnd18BitPixels) {
  const auto core = Process({});
  EXPECT_EQ(core->SLEEP, 1);
  EXPECT_EQ(core->DISPAY, 0);
  EXPECT_EQ(core->EC, 239);
  EXPECT_EQ(core->EP, 319);
  EXPECT_EQ(core->DBI, 6);
  EXPECT_EQ(core->current_command, -1);
}

struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
};

TEST(Ili9341, EdgeCases) {
  const EdgeCase cases[] = {
      {"RGB565 0xF800 is pure red", {C(0x3A), D(0x55), C(0x2C), D(0xF8), D(0x00)},
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 0, 0), 0xF800);
         // COLORREF order, 0x00BBGGRR: red is the low byte. gram keeps the 16 bits as sent, while
         // colour holds them widened to eight bits a channel.
         EXPECT_EQ(c.colour[0], 0x0000FFu);
         EXPECT_EQ(c.changed[0], 1);
         EXPECT_EQ(c.CC, 1);
       }},
      {"RGB666 FC FC FC is white", {C(0x3A), D(0x66), C(0x2C), D(0xFC), D(0xFC), D(0xFC)},
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 0, 0), 0x3FFFF);
         EXPECT_EQ(c.colour[0], 0xFFFFFFu);
       }},
      {"RGB666 channels widen with their own low bits",
       {C(0x2C), D(0x84), D(0x08), D(0x04)},
       [](const Core& c) {
         // R6 0x21, G6 0x02, B6 0x01
         EXPECT_EQ(c.colour[0], (0x05u << 16) | (0x0Au << 8) | 0x85u);
       }},
      {"MX 1 writes the columns right to left",
       Join(Join({C(0x36), D(0x40)}, Window(10, 12, 0, 319)), Pixels565(4)),
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 0, 12), 1);
         EXPECT_EQ(Gram(c, 0, 11), 2);
         EXPECT_EQ(Gram(c, 0, 10), 3);
         EXPECT_EQ(Gram(c, 1, 12), 4);
       }},
      {"MV 1 writes down the pages, then the next column",
       Join(Join({C(0x36), D(0x20)}, Window(0, 1, 0, 2)), Pixels565(7)),
       [](const Core& c) {
         // Two columns by three pages are six cells. The seventh pixel wraps to the start and
         // overwrites the 1.
         EXPECT_EQ(Gram(c, 0, 0), 7);
         EXPECT_EQ(Gram(c, 1, 0), 2);
         EXPECT_EQ(Gram(c, 2, 0), 3);
         EXPECT_EQ(Gram(c, 0, 1), 4);
         EXPECT_EQ(Gram(c, 1, 1), 5);
         EXPECT_EQ(Gram(c, 2, 1), 6);
       }},
      {"MY 1 starts at the end page and goes up",
       Join(Join({C(0x36), D(0x80)}, Window(0, 1, 5, 6)), Pixels565(3)),
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 6, 0), 1);
         EXPECT_EQ(Gram(c, 6, 1), 2);
         EXPECT_EQ(Gram(c, 5, 0), 3);
       }},
      {"a window with EC < SC - 1 keeps every pixel on the start cell",
       Join(Window(20, 10, 0, 319), Pixels565(3)),
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 0, 20), 3);
         EXPECT_EQ(Gram(c, 0, 21), 0);
       }},
      {"pixels outside the panel are dropped",
       Join(Window(238, 300, 319, 400), Pixels565(4)),
       [](const Core& c) {
         // Pixels 3 and 4 fall on columns 240 and 241. Stored without a check, the first of them
         // would have index 319 x 240 + 240 = 76800, one past the end of a 240 x 320 array.
         EXPECT_EQ(Gram(c, 319, 238), 1);
         EXPECT_EQ(Gram(c, 319, 239), 2);
         // The column counter still advances for dropped pixels: 238 + 4 = 242.
         EXPECT_EQ(c.CC, 242);
         EXPECT_EQ(c.CP, 319);
       }},
      {"2A with six bytes: the fifth and sixth replace EC's low byte",
       {C(0x2A), D(0x00), D(0x05), D(0x01), D(0x10), D(0x22), D(0x33)},
       [](const Core& c) {
         EXPECT_EQ(c.SC, 5);
         // EC is 0x110 after four bytes, 0x122 after the fifth and 0x133 after the sixth; the high
         // byte 0x01 stays.
         EXPECT_EQ(c.EC, 0x133);
       }},
      {"an unfinished 16-bit pixel stays in the accumulator across 2C",
       {C(0x3A), D(0x55), C(0x2C), D(0x12), C(0x2C), D(0x34), D(0x56)},
       [](const Core& c) { EXPECT_EQ(Gram(c, 0, 0), 0x3656); }},
      {"a pixel format other than 16 or 18 bits drops the bytes",
       {C(0x3A), D(0x51), C(0x2C), D(0xFF), D(0xFF), D(0xFF)},
       [](const Core& c) {
         EXPECT_EQ(Gram(c, 0, 0), 0);
         EXPECT_EQ(c.CC, 0);
         // A leftover here would show in the next pixel, because new bytes are ORed onto it: in
         // the case above, 0x12 | 0x34 = 0x36 becomes the high byte.
         EXPECT_EQ(c.accumulator, 0);
       }},
      {"44 01 23 sets the tear scan line 0x123", {C(0x44), D(0x01), D(0x23)},
       [](const Core& c) { EXPECT_EQ(c.STS, 0x123); }},
      {"35 without its parameter leaves TE off", {C(0x35), C(0x00)},
       [](const Core& c) { EXPECT_EQ(c.TE, 0); }},
      {"35 01 turns TE on in mode 1", {C(0x35), D(0x01)},
       [](const Core& c) {
         EXPECT_EQ(c.TE, 1);
         EXPECT_EQ(c.M, 1);
       }},
      {"software reset keeps PARTIAL, INVER, MADCTL and the pixel format",
       Join(Join({C(0x11), C(0x29), C(0x12), C(0x21), C(0x39), C(0x36), D(0xE8), C(0x3A), D(0x55)},
                 Window(1, 2, 3, 4)),
            {C(0x01)}),
       [](const Core& c) {
         EXPECT_EQ(c.SLEEP, 1);
         EXPECT_EQ(c.DISPAY, 0);
         EXPECT_EQ(c.IDLE, 0);
         EXPECT_EQ(c.EC, 239);
         EXPECT_EQ(c.SP, 0);
         // From here on, the values that outlive the reset. MADCTL 0xE8 = 1110 1000 had set MY in
         // bit 7 and BGR in bit 3, and DBI stays 5 rather than going back to the power-on 6.
         EXPECT_EQ(c.PARTIAL, 1);
         EXPECT_EQ(c.INVER, 1);
         EXPECT_EQ(c.MY, 1);
         EXPECT_EQ(c.BGR, 1);
         EXPECT_EQ(c.DBI, 5);
       }},
      {"F6 is no command: its data changes nothing", {C(0xF6), D(0x01), D(0x00), D(0x20)},
       [](const Core& c) {
         EXPECT_EQ(c.current_command, -1);
         EXPECT_EQ(c.WEMO, 1);
       }},
      {"positive gamma: parameter 8 carries VP27 and VP36",
       {C(0xE0), D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xA5), D(0xFF),
        D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xFF), D(0xFF)},
       [](const Core& c) {
         // Parameters of 0xFF show how many bits a field keeps: 0xF is four, 0x1F five, 0x3F six,
         // 0x7F seven. The eighth, 0xA5, fills two fields, low nibble first, which is how fifteen
         // bytes make sixteen values.
         EXPECT_EQ(c.VP, (std::array<int32_t, 16>{0xF, 0x1F, 0x1F, 0xF, 0x1F, 0xF, 0x7F, 0x5, 0xA,
                                                  0x7F, 0xF, 0x1F, 0xF, 0x3F, 0x3F, 0xF}));
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(*Process(c.records));
  }
}

TEST(Ili9341, DigitalGammaTakesOneByteAPoint) {
  std::vector<PRODATA> records = {C(0xE2)};
  // The two nibbles differ for every k, so swapped fields would show: k = 3 sends 0x3C, RCA 3 and
  // RCB 12.
  for (int k = 0; k < 16; ++k) records.push_back(D(k << 4 | (15 - k)));
  records.push_back(C(0xE3));
  for (int k = 0; k < 64; ++k) records.push_back(D((k & 15) << 4 | (k >> 2)));
  const auto core = Process(records);
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(core->RCA[k], static_cast<int32_t>(k));
    EXPECT_EQ(core->RCB[k], static_cast<int32_t>(15 - k));
  }
  for (size_t k = 0; k < 64; ++k) {
    EXPECT_EQ(core->RCF[k], static_cast<int32_t>(k & 15));
    EXPECT_EQ(core->BFAk[k], static_cast<int32_t>(k >> 2));
  }
}

TEST(Ili9341, LogLines) {
  struct Case {
    std::vector<PRODATA> records;
    const wchar_t* line;
  };
  // log_line holds the text for the last record, so each list ends with the one under test. The
  // fifth byte of 2A is still called the fourth parameter, and 0x129 is looked up by its low byte
  // yet printed whole.
  const Case cases[] = {
      {{C(0x05)}, L"【LCD1】【0x05】无效指令（Invalid Command）"},
      {{C(0x05), D(0x12)}, L"【LCD1】【0x12】无效数据（Invalid Data）"},
      {{C(0x2A), D(0), D(0), D(1)}, L"【LCD1】【0x01】跟随的第3个参数（...Following Parameter）"},
      {{C(0x2A), D(0), D(0), D(1), D(2), D(3)},
       L"【LCD1】【0x03】跟随的第4个参数（...Following Parameter）"},
      {{C(0x2C), D(0x1FF)}, L"【LCD1】【0x1FF】写入GRAM的显示数据(Write Display Data To GRAM)"},
      {{C(0x29), D(0x00)}, L"【LCD1】【0x00】无效数据（Invalid Data）"},
      {{C(0x2E), D(0x00)}, L"【LCD1】【0x00】跟随的第1个参数（...Following Parameter）"},
      {{C(0x04), D(0x00)}, L"【LCD1】【0x00】无效数据（Invalid Data）"},
      {{C(0x5F)}, L"【LCD1】【0x5F】读CABC最小亮度指令（Read CABC Minimum Brightness"},
      {{C(0x26)}, L"【LCD1】【0x26】伽马曲线选择指令（Gamma Curve Set）"},
      {{C(0xF7)}, L"【LCD1】【0xF7】电荷泵比率控制指令（Charge Pump Ratio Control）"},
      {{C(0xF6)}, L"【LCD1】【0xF6】无效指令（Invalid Command）"},
      {{C(0x129)}, L"【LCD1】【0x129】打开显示指令（Display ON）"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::GbkToWide(Process(c.records)->log_line), c.line);
}

TEST(Ili9341, RegisterTableHas308ItemsUnder20Groups) {
  models::ModelTable table;
  Process({})->BuildRegisterTable(table);
  ASSERT_EQ(table.size(), 1u + 20 + 308);
  std::vector<const models::ModelTableRow*> items;
  int headings = 0;
  for (const models::ModelTableRow& row : table) {
    if (row.id == -2) ++headings;
    if (row.id > 0) items.push_back(&row);
  }
  EXPECT_EQ(headings, 20);
  ASSERT_EQ(items.size(), 308u);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->id, static_cast<int32_t>(i + 1));
  const auto item = [&](int id) { return *items[static_cast<size_t>(id - 1)]; };
  EXPECT_EQ(item(15).name, "SLEEP");
  EXPECT_EQ(item(15).value, "1");
  EXPECT_EQ(item(13).value, "0");
  EXPECT_EQ(item(4).value, "239");
  EXPECT_EQ(item(21).value, "320");
  EXPECT_EQ(platform::GbkToWide(item(1).description), L"当前写入列地址（Curren Column Address）");
  EXPECT_EQ(item(111).name, "RM");
  EXPECT_EQ(item(111).description, "RM");
  EXPECT_EQ(item(113).name, "3GEN");
  EXPECT_EQ(item(115).name, "VP0");
  EXPECT_EQ(item(130).name, "VP63");
  EXPECT_EQ(item(131).value, "8");
  // The gamma points come in pairs: RCA k is item 147 + 2k and RCB k the one after, then RCF k is
  // 179 + 2k, which gives 305 for k = 63.
  EXPECT_EQ(item(147).name, "RCA0");
  EXPECT_EQ(item(148).name, "RCB0");
  EXPECT_EQ(item(305).name, "RCF63");
  EXPECT_EQ(item(306).name, "BFA63");
  EXPECT_EQ(item(308).description, "PGM_DATA");
}

TEST(Ili9341, MemoryTableListsThePageWindow) {
  auto core = Process({C(0x2C), D(0xFC), D(0xFC), D(0xFC)});
  core->SetMemoryWindow(0, 2);
  models::ModelTable table;
  core->BuildMemoryTable(table);
  ASSERT_EQ(table.size(), 1u + 2 * 241);
  EXPECT_EQ(platform::GbkToWide(table[1].name), L"PAGE0(列地址:数据)");
  EXPECT_EQ(table[2].id, 1000);
  EXPECT_EQ(table[2].value, "0x3FFFF");
  EXPECT_EQ(table[12].name, "0x00A");
  EXPECT_EQ(platform::GbkToWide(table[12].description), L"GRAM列地址0x00A中存储的显示数据");
  // Ids are 1000 + page x 240 + column. Row 243 comes after the top row, page 0 with its heading
  // (241 rows) and page 1's heading, so it is page 1, column 0.
  EXPECT_EQ(table[243].id, 1240);
  struct Window {
    int32_t first, count;
    size_t rows;
    int32_t first_page;
  };
  // A negative window lists no pages, a count reaching past page 319 is cut (320 - 300 = 20
  // pages), and a first page beyond the end is pulled back to 319.
  for (const Window& w : {Window{-1, -1, 1, 0}, Window{300, 50, 1 + 20 * 241, 300},
                          Window{400, 1, 1 + 241, 319}}) {
    core->SetMemoryWindow(w.first, w.count);
    table.clear();
    core->BuildMemoryTable(table);
    EXPECT_EQ(table.size(), w.rows);
    if (w.rows > 1) {
      EXPECT_EQ(platform::GbkToWide(table[1].name),
                L"PAGE" + std::to_wstring(w.first_page) + L"(列地址:数据)");
    }
  }
}

TEST(Ili9341, InstructionTableHas83RowsFrom6001) {
  models::ModelTable table;
  Process({})->BuildInstructionTable(table);
  ASSERT_EQ(table.size(), 1u + 3 + 83);
  EXPECT_EQ(table[2].id, 6001);
  EXPECT_EQ(table[2].name, "00");
  EXPECT_EQ(platform::GbkToWide(table[20].name), L"半实现（Hex）");
  // The first group has 18 rows, 6001 to 6018 in table[2] to table[19], so the second heading is
  // table[20].
  EXPECT_EQ(table[21].id, 6019);
  EXPECT_EQ(table[21].name, "26");
  EXPECT_EQ(table.back().id, 6083);
  EXPECT_EQ(table.back().name, "DC");
  EXPECT_EQ(table.back().description, "Read ID3");
}

}  // namespace
