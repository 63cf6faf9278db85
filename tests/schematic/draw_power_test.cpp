/*
 * Checks the power symbol: its drawn mark and stem, the place of its name, hits, placing, turning
 * and its two file formats. Symbols are put on a WireSheet, which owns them, while a separate tool
 * object goes through the placing calls and leaves copies on the sheet. The name's box is worked
 * out by LayoutText, so tests that set fields directly call it before they look at the box or hit
 * the name.
 */
#include "schematic/draw_power.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"
#include "tests/schematic/wire_sheet.h"
#include "tests/schematic/wire_test_objects.h"

namespace {

using testing_support::ReadElement;
using testing_support::TestPin;
using testing_support::WireSheet;
using testing_support::WriteElement;

// The returned pointer is borrowed: the sheet owns the symbol and must outlive its use. Both
// points are set alike because a power symbol has a single anchor. The name is not laid out here.
CDrawPower* PowerAt(WireSheet& s, Point p, uint8_t direction, uint8_t which,
                    const wchar_t* text = L"VCC") {
  auto power = std::make_unique<CDrawPower>(&s.sheet);
  power->point1 = power->point2 = p;
  power->direction = direction;
  power->which = which;
  power->text = text;
  return s.Put(std::move(power));
}

// The symbols lie on one another, but each is drawn alone right after its comment, so the trace
// keeps them apart. The order of the loops is part of the expected text.
TEST(DrawPower, MarksAndStemsInEveryDirectionAndMode) {
  WireSheet s;
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 800, 600});
  CContext context(&canvas, ViewTransform{}, nullptr);
  for (uint8_t which : {0, 1, 2, 3}) {
    for (uint8_t direction : {0, 1, 2, 3}) {
      CDrawPower* power = PowerAt(s, {100, 100}, direction, which);
      canvas.Comment(platform::FormatC("which %d direction %d", which, direction));
      power->Draw(context, kDrawNormal, 0xFFFF, 1);
    }
  }
  CDrawPower* power = PowerAt(s, {100, 100}, 1, 0);
  power->thickness = 3;
  power->show = 0;
  for (int32_t mode : {kDrawSelected, kDrawHighlighted}) {
    canvas.Comment(platform::FormatC("thickness 3, name hidden, mode %d", mode));
    power->Draw(context, mode, 0xFFFF, 1);
  }
  canvas.Comment("snapped onto a wire while placed");
  // These two values are what a PlaceMove over a wire leaves in the tool, set by hand here to draw
  // that state without a wire.
  power->snapCount = 1;
  power->onWire = 1;
  power->Draw(context, kDrawNormal, 0xFFFF, 1);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/wires/power.trace"),
            "");
}

// y grows downward, and y1 is the bottom of the name while y2 = y1 - h is its top. With w = 20 and
// h = 10, direction 2 gives x from 49 to 69, ending 31 left of the anchor, and y from 105 up to
// 95, centred on it.
TEST(DrawPower, TheNameSitsBeyondTheMarkOrBesideIt) {
  WireSheet s;
  const WorldSize size = s.sheet.GetTextExtent(1, L"GND");
  const double w = size.cx;
  const double h = size.cy;
  ASSERT_GT(w, 0);
  struct Case {
    uint8_t direction;
    uint8_t which;
    Point bottomLeft;
  };
  const Case cases[] = {
      {0, 0, {100 - w / 2, 100 - 17}},      // bar up: bottom 17 above P
      {1, 3, {100 - w / 2, 100 + 31 + h}},  // earth down: top 31 below P
      {2, 1, {100 - w - 31, 100 + h / 2}},
      {3, 0, {100 + 17, 100 + h / 2}},
  };
  for (const Case& c : cases) {
    CDrawPower* power = PowerAt(s, {100, 100}, c.direction, c.which, L"GND");
    power->LayoutText();
    EXPECT_DOUBLE_EQ(power->textBox.x1, c.bottomLeft.x) << int(c.direction);
    EXPECT_DOUBLE_EQ(power->textBox.y1, c.bottomLeft.y) << int(c.direction);
    EXPECT_DOUBLE_EQ(power->textBox.x2, c.bottomLeft.x + w);
    EXPECT_DOUBLE_EQ(power->textBox.y2, c.bottomLeft.y - h);
  }
}

// The stem rises from (100, 100), and the name begins 17 above that point, at y = 83. The
// rectangle at y 85 to 87 therefore misses the name, and at x 105 to 107 it misses the stem too,
// which shows that the bar itself is not hit.
TEST(DrawPower, IsHitOnItsStemAndNameButNotBeyondTheStem) {
  WireSheet s;
  CDrawPower* power = PowerAt(s, {100, 100}, 0, 0, L"VCC");
  power->show = 0;
  power->LayoutText();
  const WorldRect box = power->textBox;
  const Point inName{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
  EXPECT_EQ(power->DistanceTo(inName), 0);  // hidden names are hit too
  EXPECT_EQ(power->DistanceTo({103, 90}), 3);
  EXPECT_EQ(power->HitCode({109, 95}), kHitBody);   // 9 from the stem
  EXPECT_EQ(power->HitCode({111, 95}), kHitNothing);
  s.sheet.viewTransform.zoom = 2;  // 10 pixels are 5 units
  EXPECT_EQ(power->HitCode({106, 95}), kHitNothing);
  EXPECT_TRUE(power->IntersectsRect(90, 110, 90, 95));     // crosses the stem only
  EXPECT_FALSE(power->IntersectsRect(105, 107, 85, 87));   // the bar's end only
  EXPECT_TRUE(power->IntersectsRect(inName.x, inName.x + 1, inName.y, inName.y + 1));
}

// The first point of a call is the one used for placing; the second may lie off it. The wire gets
// a power symbol and a junction (type 17) at (50, 0), while the click on the pin adds the symbol
// alone.
TEST(DrawPower, PlacedOnAWireAddsAJunctionButOnAPinNone) {
  WireSheet s;
  s.sheet.grid.snap = 1;
  s.Wire({0, 0}, {100, 0});
  s.Put(std::make_unique<TestPin>(&s.sheet, Point{200, 0}));
  CDrawPower tool(&s.sheet);
  tool.PlaceMove({50, 0}, {52, 3});
  EXPECT_EQ(tool.snapCount, 1);
  EXPECT_EQ(tool.onWire, 1);
  tool.PlaceClick({50, 0}, {52, 3});
  tool.PlaceClick({200, 0}, {198, 3});
  EXPECT_EQ(s.Describe(), (std::vector<std::string>{"19 0,0 100,0", "28 200,0 200,0",
                                                    "22 50,0 50,0", "17 50,0 50,0",
                                                    "22 200,0 200,0"}));
  // The third object is the first placed symbol. Its snap values must be cleared in the copy, or
  // it would go on being drawn as if still snapped.
  const auto& placed = static_cast<const CDrawPower&>(**std::next(s.sheet.objects.begin(), 2));
  EXPECT_EQ(placed.snapCount, 0);
  EXPECT_EQ(placed.onWire, 0);
}

// Directions 0, 1, 2, 3 point up, down, left and right. Code 2 turns counterclockwise (0, 2, 1, 3,
// 0), code 3 clockwise, and code 4 swaps left and right but leaves up and down.
TEST(DrawPower, TurnsAndMirrorsItsDirection) {
  struct Case {
    int32_t how;
    uint8_t from;
    uint8_t to;
  };
  const Case cases[] = {{2, 0, 2}, {2, 2, 1}, {2, 1, 3}, {2, 3, 0}, {3, 0, 3},
                        {3, 3, 1}, {4, 2, 3}, {4, 0, 0}, {4, 1, 1}};
  for (const Case& c : cases) {
    WireSheet s;
    CDrawPower* power = PowerAt(s, {100, 50}, c.from, 0);
    power->Rotate({0, 0}, c.how);
    EXPECT_EQ(power->direction, c.to) << c.how << " " << int(c.from);
    EXPECT_EQ(power->point1.x, 100);  // about (0, 0) it turns in place
  }
  WireSheet s;
  CDrawPower* power = PowerAt(s, {100, 50}, 0, 0);
  // From the centre (60, 40) the anchor is (40, 10) away. A clockwise turn makes that (-10, 40),
  // hence (50, 80).
  power->Rotate({60, 40}, kRotateClockwise);
  EXPECT_EQ(power->point1.x, 50);
  EXPECT_EQ(power->point1.y, 80);
  EXPECT_EQ(power->point2.y, 80);
}

TEST(DrawPower, ElementRoundTripsAndLegacyRecordsKeepTheSheetsThickness) {
  WireSheet s;
  const std::string text =
      "<POWER pos='2.00000,-4.00000' which='3' direction='2' thickness='2' show='0'>"
      "A&amp;B</POWER>\r\n";
  CDrawPower power(&s.sheet);
  ReadElement(power, text);
  EXPECT_EQ(power.text, L"A&B");
  EXPECT_EQ(WriteElement(power), text);
  EXPECT_EQ(power.point2.y, -20);
  // 2 * 5 = 10 is the anchor's own x. Laying out a name for direction 2 would put the box further
  // left, so reading does not do the layout.
  EXPECT_EQ(power.textBox.x1, 10);

  // The older record holds position, two bytes and the name, with no thickness or show. These come
  // from the sheet and from a default of 1, and the position is not scaled by 5.
  s.sheet.options.PowerThickness = 4;
  CStreamMemory stream;
  const int32_t words[] = {30, 40};
  const uint8_t bytes[] = {2, 0};
  stream.Write(words, sizeof words);
  stream.Write(bytes, sizeof bytes);
  stream.WriteString(L"GND");
  CDrawPower legacy(&s.sheet);
  legacy.LoadBinary(stream);
  EXPECT_EQ(legacy.which, 2);
  EXPECT_EQ(legacy.direction, 0);
  EXPECT_EQ(legacy.text, L"GND");
  EXPECT_EQ(legacy.thickness, 4);
  EXPECT_EQ(legacy.show, 1);
  EXPECT_EQ(legacy.point2.x, 30);
}

}  // namespace
