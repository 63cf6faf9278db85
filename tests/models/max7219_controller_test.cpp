/*
 * Writes register words to a display driver core and checks what each digit shows, what is logged
 * and which registers are stored. A word carries the register address in bits 15 to 8 and the data
 * in bits 7 to 0. The fixture gives every test a new core, which starts in shutdown, so tests that
 * expect lit digits first switch it to normal operation or to display test. The order of words
 * matters, since each one acts on the registers left by those before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "models/LED/Max7219/max7219_controller.h"
#include "platform/text_convert.h"

namespace {

using Digits = std::array<uint32_t, 8>;

class Max7219 : public ::testing::Test {
 protected:
  // The reference is the prefix of the log lines, as in 【DS1】.
  Max7219() { core.reference = "DS1"; }

  void Write(const std::vector<int32_t>& words) {
    for (int32_t word : words) core.WriteRegister(word);
  }
  // Reads all eight positions, including those beyond the scan limit, which must come back as 0.
  Digits Shown() const {
    Digits digits{};
    for (int p = 0; p < 8; ++p) digits[p] = core.GetSegmentDataByDigit(p);
    return digits;
  }
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }

  CMax7219Controller core;
};

TEST_F(Max7219, ANewDriverIsInShutdown) { EXPECT_EQ(Shown(), Digits{}); }

// Priority: display test, then shutdown, then the scan limit, then decoding.
TEST_F(Max7219, RegistersDecideWhatEachDigitShows) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;
    // A shorter initialiser list fills up with zeros, so {0x66} means digit 0 shows 0x66 and the
    // other seven are blank.
    Digits shown;
  };
  // Worked rows: data 0x8A decodes its low four bits, 0xA, to '-' (0x40) and keeps bit 7 for the
  // point, giving 0xC0. Scan limit 0xF9 keeps 0xF9 & 7 = 1, so two digits show. Shutdown data 0xFE
  // has bit 0 clear, so the driver stays dark.
  const Case cases[] = {
      {"test overrides shutdown", {0x0F01}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"test overrides scan limit and decoding",
       {0x0C01, 0x0B00, 0x09FF, 0x0104, 0x0F01},
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"test off again", {0x0C01, 0x0B00, 0x0901, 0x0104, 0x0F01, 0x0F00}, {0x66}},
      {"Code-B 4 on digit 0 only", {0x0C01, 0x0B00, 0x0905, 0x0104, 0x0204}, {0x66}},
      {"Code-B '-' keeps the point", {0x0C01, 0x0B07, 0x0901, 0x018A}, {0xC0}},
      {"no decoding shows the byte", {0x0C01, 0x0B07, 0x0900, 0x018A}, {0x8A}},
      {"shutdown blanks everything", {0x0B07, 0x0900, 0x0108, 0x08FF, 0x0C00}, {}},
      {"scan limit 2", {0x0C01, 0x0B02, 0x0101, 0x0202, 0x0303, 0x0404}, {0x01, 0x02, 0x03}},
      {"scan limit uses its low 3 bits", {0x0C01, 0x0BF9, 0x0101, 0x0202, 0x0303}, {0x01, 0x02}},
      {"shutdown uses bit 0 only", {0x0CFE, 0x0B07, 0x0101}, {}},
      {"intensity changes nothing shown", {0x0C01, 0x0B00, 0x0133, 0x0A0F}, {0x33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMax7219Controller fresh;
    // The rows share the fixture's core, so it is reset here; otherwise registers of the previous
    // row would leak into this one. The reset also drops the reference, which does not matter
    // because no log line is compared.
    core = fresh;
    Write(c.words);
    EXPECT_EQ(Shown(), c.shown);
  }
}

// The Code-B font of the driver's datasheet, as lit segments a to g: 0-9,
// '-', 'E', 'H', 'L', 'P', blank.
TEST_F(Max7219, CodeBMatchesTheDatasheetFont) {
  const char* const font[16] = {"abcdef", "bc",     "abdeg",   "abcdg", "bcfg", "acdfg",
                                "acdefg", "abc",    "abcdefg", "abcdfg", "g",   "adefg",
                                "bcefg",  "def",    "abefg",   ""};
  // Normal operation, only digit 0 scanned and only digit 0 decoded.
  Write({0x0C01, 0x0B00, 0x0901});
  for (int32_t code = 0; code < 16; ++code) {
    SCOPED_TRACE(code);
    Write({0x0100 | code});
    std::string lit;
    // Bits 0 to 6 stand for segments a to g in that order; bit 7, the point, is left out of the
    // comparison.
    for (int bit = 0; bit < 7; ++bit) {
      if ((core.GetSegmentDataByDigit(0) >> bit) & 1) lit += static_cast<char>('a' + bit);
    }
    EXPECT_EQ(lit, font[code]);
  }
}

TEST_F(Max7219, EachAddressHasItsLogLine) {
  struct Case {
    int32_t word;
    const wchar_t* line;
  };
  // The hex value is padded to four digits but not cut: 0x5 prints as 0x0005 and 0x10C01 keeps all
  // five digits. The value -1 is printed as 64 bits wide, hence sixteen F, and its address 0xFF is
  // undefined.
  const Case cases[] = {
      {0x0000, L"【DS1】【0x0000】写入数据到无操作（No-Op）寄存器"},
      {0x0155, L"【DS1】【0x0155】写入数据到DIG0数据寄存器"},
      {0x0801, L"【DS1】【0x0801】写入数据到DIG7数据寄存器"},
      {0x09FF, L"【DS1】【0x09FF】写入数据到译码模式（Decode Mode）寄存器"},
      {0x0A0F, L"【DS1】【0x0A0F】写入数据到亮度（Intensity）寄存器"},
      {0x0B07, L"【DS1】【0x0B07】写入数据到扫描限制（Scan Limit）寄存器"},
      {0x0C01, L"【DS1】【0x0C01】写入数据到关闭（Shutdown）寄存器"},
      {0x0D55, L"【DS1】【0x0D55】无效数据（Invalid Data），地址没有定义"},
      {0x0E01, L"【DS1】【0x0E01】无效数据（Invalid Data），地址没有定义"},
      {0x0F01, L"【DS1】【0x0F01】写入数据到显示测试（Display Test）模式寄存器"},
      {0x1001, L"【DS1】【0x1001】无效数据（Invalid Data），地址没有定义"},
      // Bits above 15 show only in the line; the address is bits 15..8.
      {0x10C01, L"【DS1】【0x10C01】写入数据到关闭（Shutdown）寄存器"},
      {-1, L"【DS1】【0xFFFFFFFFFFFFFFFF】无效数据（Invalid Data），地址没有定义"},
      {0x5, L"【DS1】【0x0005】写入数据到无操作（No-Op）寄存器"},
  };
  for (const Case& c : cases) {
    // The result is true for undefined addresses too, so it does not tell whether the word had a
    // register.
    EXPECT_TRUE(core.WriteRegister(c.word));
    EXPECT_EQ(Log(), c.line);
  }
}

TEST_F(Max7219, UndefinedAddressesStoreAsTheirAddressAllows) {
  // 0x10C01 has address 0x0C and stores 0x01 in register 12. If 0x1001 were reduced to a four-bit
  // address, it would put 0x01 in register 0, which the last check rules out.
  Write({0x0D55, 0x0E66, 0x1001, 0x10C01});
  EXPECT_EQ(core.registers[13], 0x55u);
  EXPECT_EQ(core.registers[14], 0x66u);
  EXPECT_EQ(core.registers[12], 0x01u);
  EXPECT_EQ(core.registers[0], 0x00u) << "address 0x10 stores nothing";
}

TEST_F(Max7219, TheRegisterTableListsEveryAddress) {
  Write({0x0A0F, 0x0D55, 0x0342});
  models::ModelTable table;
  core.BuildRegisterTable(table);
  // Two heading rows with negative ids come before the 16 addresses, so address n is at index n +
  // 2 with id n + 1.
  ASSERT_EQ(table.size(), 18u);
  struct Row {
    size_t index;
    int32_t id;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* description;
  };
  // Register 13 was written with 0x55 above, yet its row shows "-": the table hides the content of
  // undefined addresses.
  const Row rows[] = {
      {0, -1, L"MAX7219", L"", L""},
      {1, -2, L"(地址:数据)", L"", L""},
      {2, 1, L"0x0", L"0x00", L"无操作（No-Op）寄存器"},
      {5, 4, L"0x3", L"0x42", L"DIG2数据寄存器"},
      {12, 11, L"0xA", L"0x0F",
       L"亮度（Intensity）寄存器，低4位有效，0x0对应1/32占空比（亮度最小），0xF对应31/32占空比"
       L"（亮度最大），调整步长1/16"},
      {15, 14, L"0xD", L"-", L"该地址无定义"},
      {16, 15, L"0xE", L"-", L"该地址无定义"},
      {17, 16, L"0xF", L"0x00",
       L"显示测试（Display Test）模式寄存器，最低位D0=0时为正常工作模式，D0=1时为测试模式，"
       L"此时所有数码管段都会亮起来"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(table[row.index].id, row.id);
    EXPECT_EQ(platform::GbkToWide(table[row.index].name), row.name);
    EXPECT_EQ(platform::GbkToWide(table[row.index].value), row.value);
    EXPECT_EQ(platform::GbkToWide(table[row.index].description), row.description);
  }
}

}  // namespace
