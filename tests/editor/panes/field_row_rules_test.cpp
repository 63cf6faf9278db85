/*
 * Pins down the text rules behind field rows: how typed numbers and colours are read and written,
 * how a field's extra text becomes a spin range or a list of choices, and how file filters are
 * completed. The functions are called with plain strings and need no sheet or pane.
 */
#include "editor/panes/field_row_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

TEST(FieldRowRules, NumbersReadAsAtoiReads) {
  // Leading blanks and a sign are accepted, reading stops at the first character that is not a
  // digit, and text without a number gives 0. Values too large for 32 bits stop at the nearest
  // limit; the lowest is written as a subtraction because 2147483648 does not fit an int.
  const std::pair<const wchar_t*, int32_t> cases[] = {
      {L"42", 42},  {L"  -5", -5}, {L"+7x", 7}, {L"x7", 0}, {L"", 0},
      {L"3.9", 3},  {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadDecimal(text), value) << text;
}

TEST(FieldRowRules, ColoursReadAsHexAndWriteLowerCase) {
  const std::pair<const wchar_t*, COLORREF> reads[] = {
      {L"ff", 0xFF}, {L"FF0000", 0xFF0000}, {L"0x1a2B", 0x1A2B}, {L" 10", 0x10}, {L"zz", 0}};
  for (const auto& [text, colour] : reads) EXPECT_EQ(ReadHexColour(text), colour) << text;
  EXPECT_EQ(ColourText(0xFF0000), L"ff0000");
  EXPECT_EQ(ColourText(0), L"0");
  EXPECT_EQ(DecimalText(-5), L"-5");
}

TEST(FieldRowRules, SpinRangesFromExtra) {
  using Range = std::optional<std::pair<int32_t, int32_t>>;
  // A range needs exactly two pieces, the first below the second. Empty pieces are skipped, so
  // ",,3,,7" gives 3 and 7, but a blank one counts, so " ,3,7" has three pieces and gives no
  // range.
  const std::pair<const wchar_t*, Range> cases[] = {
      {L"0,100", std::pair{0, 100}},
      {L"100,0", std::nullopt},
      {L"5", std::nullopt},
      {L"1,2,3", std::nullopt},
      {L",,3,,7", std::pair{3, 7}},
      {L" 3 , 7 ", std::pair{3, 7}},
      {L" ,3,7", std::nullopt},
      {L"4,4", std::nullopt},
  };
  for (const auto& [extra, range] : cases) EXPECT_EQ(SpinRange(extra), range) << extra;
}

TEST(FieldRowRules, ChoicesFromExtra) {
  EXPECT_EQ(ExtraChoices(L"red, green,blue"),
            (std::vector<std::wstring>{L"red", L"green", L"blue"}));
  // Repeats are dropped and a blank piece ends the list, so "a,b, ,c" stops before c and a leading
  // blank leaves nothing. A single choice also gives an empty list.
  EXPECT_EQ(ExtraChoices(L"a,b,a"), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_TRUE(ExtraChoices(L"single").empty());
  EXPECT_TRUE(ExtraChoices(L" ,a,b").empty());
  EXPECT_EQ(ExtraChoices(L"a,b, ,c"), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(FieldRowRules, FileFilterEndsWithAllFiles) {
  EXPECT_EQ(FileFilter(L"位图(*.bmp)|*.bmp"), L"位图(*.bmp)|*.bmp|所有文件(*.*)|*.*||");
  EXPECT_EQ(FileFilter(L"位图(*.bmp)|*.bmp|"), L"位图(*.bmp)|*.bmp|所有文件(*.*)|*.*||");
  EXPECT_EQ(FileFilter(L""), L"|所有文件(*.*)|*.*||");
}

TEST(FieldRowRules, FileDialogWildcardOfAFilter) {
  // The closing bars are removed, and so is the empty first part left by a field without a filter
  // of its own.
  EXPECT_EQ(FileDialogWildcard(L"位图|*.bmp|所有文件(*.*)|*.*||"), L"位图|*.bmp|所有文件(*.*)|*.*");
  EXPECT_EQ(FileDialogWildcard(L"|所有文件(*.*)|*.*||"), L"所有文件(*.*)|*.*");
}

}  // namespace
