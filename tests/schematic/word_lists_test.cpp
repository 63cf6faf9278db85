/*
 * Pins the word tables down by length, by first and last word and by chosen inner positions, so a
 * word added, dropped or moved out of a checked place makes an expectation fail. The words are
 * compared exactly, including case and punctuation. The tests share no state, so they can run
 * alone or in any order.
 */
#include "schematic/word_lists.h"

#include <gtest/gtest.h>

namespace {

// The counts are exact because other tests index the lists with fixed numbers: PaperSizeNames[6]
// needs at least 7 words, and the count of 8 leaves one more after it.
TEST(WordLists, CountsOfEveryList) {
  EXPECT_EQ(PinElectricalTypeNames.size(), 6u);
  EXPECT_EQ(PinDriveNames.size(), 2u);
  EXPECT_EQ(PinPullNames.size(), 3u);
  EXPECT_EQ(NormalStyleName.size(), 1u);
  EXPECT_EQ(TriggerTypeNames.size(), 4u);
  EXPECT_EQ(DirectionNames.size(), 4u);
  EXPECT_EQ(PlatformNames.size(), 1u);
  EXPECT_EQ(TimeUnitNames.size(), 4u);
  EXPECT_EQ(ModelKindNames.size(), 1u);
  EXPECT_EQ(SerialModeNames.size(), 2u);
  EXPECT_EQ(SerialPinRoleNames.size(), 3u);
  EXPECT_EQ(LevelNames.size(), 2u);
  EXPECT_EQ(OrientationNames.size(), 2u);
  EXPECT_EQ(PaperSizeNames.size(), 8u);
  EXPECT_EQ(PowerStyleNames.size(), 4u);
  EXPECT_EQ(LineStyleNames.size(), 5u);
  EXPECT_EQ(FillStyleNames.size(), 7u);
  EXPECT_EQ(RectangleShapeNames.size(), 3u);
}

TEST(WordLists, FirstAndLastWordOfEveryList) {
  struct Case {
    std::wstring_view first, expectedFirst, last, expectedLast;
  };
  // A one-word list has the same element at both ends, so rows such as PlatformNames expect one
  // word twice.
  const Case cases[] = {
      {PinElectricalTypeNames.front(), L"输入", PinElectricalTypeNames.back(), L"无"},
      {PinDriveNames.front(), L"推挽", PinDriveNames.back(), L"开漏"},
      {PinPullNames.front(), L"悬浮", PinPullNames.back(), L"下拉"},
      {NormalStyleName.front(), L"普通", NormalStyleName.back(), L"普通"},
      {TriggerTypeNames.front(), L"无", TriggerTypeNames.back(), L"双边沿"},
      {DirectionNames.front(), L"上", DirectionNames.back(), L"右"},
      {PlatformNames.front(), L"KP18", PlatformNames.back(), L"KP18"},
      {TimeUnitNames.front(), L"s", TimeUnitNames.back(), L"ns"},
      {ModelKindNames.front(), L"动态链接库", ModelKindNames.back(), L"动态链接库"},
      {SerialModeNames.front(), L"无", SerialModeNames.back(), L"UART"},
      {SerialPinRoleNames.front(), L"无", SerialPinRoleNames.back(), L"RX"},
      {LevelNames.front(), L"低", LevelNames.back(), L"高"},
      {OrientationNames.front(), L"水平", OrientationNames.back(), L"垂直"},
      {PaperSizeNames.front(), L"A4", PaperSizeNames.back(), L"Custom"},
      {PowerStyleNames.front(), L"横杠", PowerStyleNames.back(), L"大地"},
      {LineStyleNames.front(), L"实线", LineStyleNames.back(), L"点点虚线"},
      {FillStyleNames.front(), L"实心", FillStyleNames.back(), L"斜交"},
      {RectangleShapeNames.front(), L"直角矩形", RectangleShapeNames.back(), L"无"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.first, c.expectedFirst);
    EXPECT_EQ(c.last, c.expectedLast);
  }
}

// Covers places between the ends, which the front and back checks can't see: of the four
// TimeUnitNames, index 2 must be us, with s at 0 and ns at 3.
TEST(WordLists, WordsInTheirPositions) {
  EXPECT_EQ(PinElectricalTypeNames[2], L"双向");
  EXPECT_EQ(PinElectricalTypeNames[4], L"电源");
  EXPECT_EQ(TriggerTypeNames[1], L"上升沿");
  EXPECT_EQ(DirectionNames[2], L"左");
  EXPECT_EQ(TimeUnitNames[2], L"us");
  EXPECT_EQ(PaperSizeNames[4], L"Letter");
  EXPECT_EQ(PaperSizeNames[5], L"Legal");
  EXPECT_EQ(PaperSizeNames[6], L"Ledger/Tabloid");
  EXPECT_EQ(PowerStyleNames[1], L"圆圈");
  EXPECT_EQ(LineStyleNames[3], L"点虚线");
  EXPECT_EQ(FillStyleNames[3], L"左上");
  EXPECT_EQ(FillStyleNames[4], L"右上");
  EXPECT_EQ(FillStyleNames[5], L"正交");
  EXPECT_EQ(RectangleShapeNames[1], L"圆角矩形");
}

// The place of the word differs by list: last in PinElectricalTypeNames (index 5 of 6 words) and
// RectangleShapeNames (2 of 3), first in the other three. No single index stands for it.
TEST(WordLists, NoneIsTheSameWordInEveryList) {
  for (std::wstring_view none : {PinElectricalTypeNames[5], TriggerTypeNames[0], SerialModeNames[0],
                                 SerialPinRoleNames[0], RectangleShapeNames[2]}) {
    EXPECT_EQ(none, L"无");
    EXPECT_EQ(none.size(), 1u);
  }
}

TEST(WordLists, SingleWords) {
  EXPECT_EQ(LegacySignatureWord, L"Quorvelix");
  // The length counts the letters alone, nine here; a terminating null inside the view would make
  // it ten.
  EXPECT_EQ(LegacySignatureWord.size(), 9u);
  EXPECT_EQ(DefaultFontFace, L"Arial");
  EXPECT_TRUE(EmptyWord.empty());
}

}  // namespace
