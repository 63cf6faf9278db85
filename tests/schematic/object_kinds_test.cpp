/*
 * Checks the table of object kinds, entry by entry and in order, against a literal copy of its
 * values, so that a changed, added or moved entry fails until the copy is edited too. The first
 * test walks the whole list by index. The second goes through the named kinds instead and ties
 * three of them to one place command.
 */
#include "schematic/object_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ObjectKinds, RegisterHoldsEveryKindAsListed) {
  struct Row {
    int typeCode;
    const wchar_t* element;
    const wchar_t* displayName;
    int placeCommand;
    int menu;
    bool hasProperties;
  };
  // Order matters, since row i is compared with kAll[i]. No single column works as a key: type
  // code 2 stands in the first and the last row, and place command 32800 belongs to both RECTANGLE
  // and METAFILE.
  const Row expected[] = {
      {2, L"", L"??", -1, 327, false},                 // the base
      {24, L"BUSSLASH", L"Bus Entry", 10, 327, false},
      {17, L"JUNCTION", L"Junction", 32790, 327, false},
      {16, L"NOCONNECT", L"No Connect", 32792, 327, false},
      {19, L"WIRE", L"电气连线", 32789, 326, true},
      {20, L"BUS", L"Bus", 32796, 326, true},
      {43, L"LINE", L"非电气连线", 32796, 326, true},
      {138, L"LABEL", L"Label", 32788, 327, true},
      {137, L"TEXT", L"文本", 32795, 327, true},
      {139, L"BUSNAME", L"BusName", -1, 327, true},
      {28, L"PIN", L"引脚", 136, 327, true},
      {22, L"POWER", L"电源", 32791, 327, true},
      {29, L"ORIGIN", L"Origin", 3, 327, false},
      {48, L"TAG", L"??", -1, 327, false},
      {135, L"ELLIPSE", L"椭圆形", 32799, 327, true},
      {136, L"RECTANGLE", L"多边形", 32800, 327, true},
      {51, L"POLYGON", L"多边形", 32796, 366, true},
      {64, L"NOTE_TEXT", L"多行文本", 32801, 327, true},
      {47, L"METAFILE", L"MetaFile", 32800, 327, false},
      {50, L"SYMBOL", L"元件", 126, 327, true},
      {128, L"", L"??", 135, 327, false},              // the selection editor
      {2, L"", L"??", 13, 327, false},                 // the block importer
  };
  // An ASSERT, because a difference in length must end the test before the loop indexes past the
  // shorter list.
  ASSERT_EQ(std::size(expected), object_kinds::kAll.size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Row& row = expected[i];
    const ObjectKind& kind = object_kinds::kAll[i];
    EXPECT_EQ(kind.typeCode, row.typeCode) << i;
    EXPECT_EQ(kind.element, row.element) << i;
    EXPECT_EQ(kind.displayName, row.displayName) << i;
    EXPECT_EQ(kind.placeCommand, row.placeCommand) << i;
    EXPECT_EQ(kind.contextMenu, row.menu) << i;
    EXPECT_EQ(kind.hasProperties, row.hasProperties) << i;
  }
}

TEST(ObjectKinds, BusSharesThePlaceCommandOfLinesAndPolygons) {
  // The number itself is pinned as well, so changing all three kinds together still fails.
  EXPECT_EQ(object_kinds::kBus.placeCommand, 32796);
  EXPECT_EQ(object_kinds::kBus.placeCommand, object_kinds::kLine.placeCommand);
  EXPECT_EQ(object_kinds::kBus.placeCommand, object_kinds::kPolygon.placeCommand);
}

}  // namespace
