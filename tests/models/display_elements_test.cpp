// The display elements of models/common on a test component: which groups
// the seven-segment digit's two bit orders and the multi-segment digit light
// under each polarity, where they draw them, and the dot column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/common/dot_row_element.h"
#include "models/common/multi_seg_element.h"
#include "models/common/seg_digit_element.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_component.h"

namespace {

using models::CSegDigitElement;
using testhost::Frame;
using testhost::TestComponent;

// Lights() tells lit from dark by the fill colour alone, so these two must differ.
constexpr COLORREF kLitFill = 0x00FF00;
constexpr COLORREF kDarkFill = 0x003300;

// Group g sits at (-10 g, -g) from the component, so a swapped anchor shows.
void SetUpSymbol(TestComponent& component) {
  component.SetGroup(0, 200, 300);
  for (int group = 1; group <= 10; ++group) {
    component.SetGroup(group, 200 - 10 * group, 300 - group);
  }
}

// The component is set before the anchors are taken, because they are worked out from the
// positions of its groups.
CSegDigitElement Element(TestComponent& component, int32_t polarity, int32_t dot_style) {
  CSegDigitElement digit;
  digit.component = &component;
  digit.colours.lit_fill = {0, kLitFill};
  digit.colours.dark_fill = {0, kDarkFill};
  digit.polarity = polarity;
  digit.dot_style = dot_style;
  digit.TakeStandardAnchors();
  return digit;
}

// Works for both digit elements: it needs only a DrawSegments() that can be called on a const
// digit. The result holds just what was drawn between BeginFrame and EndFrame.
template <typename Element>
Frame Drawn(TestComponent& component, const Element& digit) {
  component.BeginFrame();
  digit.DrawSegments();
  component.EndFrame();
  return component.last_frame();
}

// The groups in the order drawn, each followed by '#' when lit, '.' when
// dark: "2. 3# ... 9.".
std::string Lights(const Frame& frame) {
  std::string lights;
  for (const testhost::DrawnGroup& drawn : frame) {
    if (!lights.empty()) lights += ' ';
    // Reads the fill without a check, so it suits only frames in which every group was drawn with
    // one.
    lights += std::to_string(drawn.group) + (drawn.fill->color == kLitFill ? "#" : ".");
  }
  return lights;
}

TEST(SegDigitElement, BitOrdersAndPolarityChooseTheLitGroups) {
  enum Order { kStatus, kGroupOrder };
  struct Case {
    Order order;
    int32_t polarity;
    uint32_t byte;
    int32_t dot_style;
    const char* lights;
  };
  // In status order bit 0 is group 8 and bit 6 is group 2; in group order bit 0 is group 2 and bit
  // 6 is group 8. Bit 7 is the point in both, drawn as group 10 for style 1 and as group 9
  // otherwise. Polarity 0 lights the clear bits: 0x3F leaves bits 6 and 7 clear, which lights
  // groups 2 and 9 in status order, 8 and 9 in group order.
  const Case cases[] = {
      // "0" with a and f..b on pins A..F: groups 8 down to 3.
      {kStatus, 1, 0x3F, 0, "2. 3# 4# 5# 6# 7# 8# 9."},
      {kStatus, 0, 0x3F, 0, "2# 3. 4. 5. 6. 7. 8. 9#"},
      {kStatus, 1, 0x80, 1, "2. 3. 4. 5. 6. 7. 8. 10#"},
      {kStatus, 1, 0x01, 0, "2. 3. 4. 5. 6. 7. 8# 9."},
      {kStatus, 1, 0x13F, 0, "2. 3# 4# 5# 6# 7# 8# 9."},  // bit 8 is no segment
      {kGroupOrder, 1, 0x01, 0, "2# 3. 4. 5. 6. 7. 8. 9."},
      {kGroupOrder, 1, 0x3F, 2, "2# 3# 4# 5# 6# 7# 8. 9."},
      {kGroupOrder, 0, 0x3F, 0, "2. 3. 4. 5. 6. 7. 8# 9#"},
      {kGroupOrder, 1, 0xC0, 1, "2. 3. 4. 5. 6. 7. 8# 10#"},
  };
  TestComponent component;
  SetUpSymbol(component);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lights);
    // A new digit for each case, so no status carries over from the case before.
    CSegDigitElement digit = Element(component, c.polarity, c.dot_style);
    if (c.order == kStatus) {
      digit.SetStatus(c.byte);
    } else {
      digit.SetStatusInGroupOrder(c.byte);
    }
    EXPECT_EQ(Lights(Drawn(component, digit)), c.lights);
  }
}

TEST(SegDigitElement, ANewDigitIsFullyLitUntilItsFirstStatus) {
  TestComponent component;
  SetUpSymbol(component);
  CSegDigitElement digit = Element(component, 1, 0);
  // The lit start does not come from a status: with polarity 1, the status 0 set next turns every
  // part dark.
  EXPECT_EQ(Lights(Drawn(component, digit)), "2# 3# 4# 5# 6# 7# 8# 9#");
  digit.SetStatus(0);
  EXPECT_EQ(Lights(Drawn(component, digit)), "2. 3. 4. 5. 6. 7. 8. 9.");
}

// Each anchor is its group's position plus the digit's offset, and the
// digit's shift moves every part along x.
TEST(SegDigitElement, PartsAreDrawnAtTheirAnchorsPlusTheShift) {
  TestComponent component;
  SetUpSymbol(component);
  for (int32_t style : {0, 1, 2}) {
    CSegDigitElement digit = Element(component, 1, style);
    digit.x_shift = 73.1;
    std::vector<std::string> places;
    for (const testhost::DrawnGroup& drawn : Drawn(component, digit)) {
      // Text, pen and fill are left empty, so GroupText writes only the group number and the
      // place.
      places.push_back(testhost::GroupText({drawn.group, {}, {}, {}, drawn.dx, drawn.dy}));
    }
    // Indexed by the dot style. Styles 0 and 2 both draw group 9 but at different places, so the
    // style selects the anchor as well as the group.
    const char* const point[] = {"group 9 at (48.55, 90.3)", "group 10 at (43.09, 27.95)",
                                 "group 9 at (60.59, 1.95)"};
    // Group 2 sits at (-20, -2); with the digit's offset (25.2, 11.2) and the shift 73.1 along x
    // it lands at (78.3, 9.2).
    EXPECT_EQ(places, (std::vector<std::string>{
                          "group 2 at (78.3, 9.2)", "group 3 at (102.2, 12.1)",
                          "group 4 at (84.29, 56.99)", "group 5 at (33.3, 96)",
                          "group 6 at (21.1, 55.1)", "group 7 at (18.09, 6)",
                          "group 8 at (13.1, 48)", point[style]}));
  }
}

TEST(SegDigitElement, TheDotStyleComesFromItsChoiceWord) {
  struct Case {
    const wchar_t* text;
    int32_t style;
  };
  // The null case sets no property at all and must fall back to the lower point.
  const Case cases[] = {{L"上小数点", models::kUpperPoint}, {L"中冒号", models::kColon},
                        {L"下小数点", models::kLowerPoint}, {nullptr, models::kLowerPoint}};
  for (const Case& c : cases) {
    // A new component each time, so the null case cannot see the text of an earlier one.
    TestComponent component;
    if (c.text != nullptr) component.SetProperty(105, L"Point", c.text);
    EXPECT_EQ(models::ReadDotStyle(&component, 105), c.style);
  }
}

// --- The multi-segment digit, on the fourteen-segment layout.

// Groups 2 to 17 at (-10 g, -g).
void SetUpFourteenSegSymbol(TestComponent& component) {
  component.SetGroup(0, 200, 300);
  for (int group = 1; group <= 17; ++group) {
    component.SetGroup(group, 200 - 10 * group, 300 - group);
  }
}

models::CMultiSegElement FourteenSeg(TestComponent& component, int32_t polarity,
                                     int32_t dot_style) {
  models::CMultiSegElement digit;
  digit.component = &component;
  digit.colours.lit_fill = {0, kLitFill};
  digit.colours.dark_fill = {0, kDarkFill};
  digit.polarity = polarity;
  digit.dot_style = dot_style;
  // Comes after the component is set, since the anchors depend on where its groups are.
  digit.TakeLayout(models::kFourteenSegLayout);
  return digit;
}

TEST(MultiSegElement, BitIDrivesTheIthGroupAndTheLastBitThePoint) {
  struct Case {
    int32_t polarity;
    uint32_t word;
    int32_t dot_style;
    const char* lights;
  };
  // Bits 0 to 13 are groups 2 to 15 and bit 14 is the point, group 17 for style 1 and group 16
  // otherwise. 0x6000 sets bits 13 and 14, so 15 and 17 light. 0xFFFFC000 shows that bits above 14
  // are ignored. With polarity 0, 0x3FFE leaves bits 0 and 14 clear, which lights 2 and 16.
  const Case cases[] = {
      {1, 0x0000, 0, "2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15. 16."},
      {1, 0x0001, 0, "2# 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15. 16."},
      {1, 0x6000, 1, "2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15# 17#"},
      {1, 0xFFFFC000, 2, "2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15. 16#"},
      {0, 0x3FFE, 0, "2# 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15. 16#"},
  };
  TestComponent component;
  SetUpFourteenSegSymbol(component);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lights);
    models::CMultiSegElement digit = FourteenSeg(component, c.polarity, c.dot_style);
    // Holds for polarity 0 as well, so the dark start is not a word of zeros passed through the
    // polarity. The seven-segment digit starts lit instead.
    EXPECT_EQ(Lights(Drawn(component, digit)), "2. 3. 4. 5. 6. 7. 8. 9. 10. 11. 12. 13. 14. 15. " +
                                                    std::string(c.dot_style == 1 ? "17." : "16."))
        << "dark at construction";
    digit.SetSegments(c.word);
    EXPECT_EQ(Lights(Drawn(component, digit)), c.lights);
  }
}

TEST(MultiSegElement, PartsAreDrawnAtTheirAnchorsPlusBothShifts) {
  TestComponent component;
  SetUpFourteenSegSymbol(component);
  const char* const point[] = {"group 16 at (-61.7, 112.5)", "group 17 at (-65.5, 31.8)",
                               "group 16 at (-42.5, 1.5)"};
  for (int32_t style : {0, 1, 2}) {
    models::CMultiSegElement digit = FourteenSeg(component, 1, style);
    digit.x_shift = 23;
    digit.y_shift = -37.5;
    const Frame frame = Drawn(component, digit);
    // Fourteen segments and one point; the fixed indexes below rely on this: 0 is group 2, 3 is
    // group 5 and 14 is the point.
    ASSERT_EQ(frame.size(), 15u);
    // Group 2 at (-20, -2), the offset (17.8, 48) and the shifts (23, -37.5) add up to (20.8,
    // 8.5).
    EXPECT_EQ(testhost::GroupText({frame[0].group, {}, {}, {}, frame[0].dx, frame[0].dy}),
              "group 2 at (20.8, 8.5)");
    EXPECT_EQ(testhost::GroupText({frame[3].group, {}, {}, {}, frame[3].dx, frame[3].dy}),
              "group 5 at (-29.7, 123.8)");
    EXPECT_EQ(testhost::GroupText({frame[14].group, {}, {}, {}, frame[14].dx, frame[14].dy}),
              point[style]);
  }
}

TEST(MultiSegElement, DrawsNothingWithoutAComponent) {
  TestComponent component;
  SetUpFourteenSegSymbol(component);
  models::CMultiSegElement digit = FourteenSeg(component, 1, 0);
  // Cleared only after the layout was taken, so the anchors are filled in and the null component
  // is the one thing that can stop the drawing.
  digit.component = nullptr;
  component.BeginFrame();
  digit.DrawSegments();
  component.EndFrame();
  EXPECT_TRUE(component.last_frame().empty());
}

// --- The dot column.

TEST(DotRowElement, DrawsTheFirstDotsLitByTheirBits) {
  TestComponent component;
  SetUpSymbol(component);
  models::CDotRowElement column;
  column.component = &component;
  column.colours.lit_fill = {0, kLitFill};
  column.colours.dark_fill = {0, kDarkFill};
  column.x_shift = 17;
  // The anchors are given directly here and not taken from the symbol's groups, so a dot's place
  // is simply its anchor plus the shift.
  for (int k = 0; k < 8; ++k) column.anchors[k] = {3.0, 10.0 + 18 * k};
  component.BeginFrame();
  // Drawn before any SetDots: a new column has its dots lit.
  column.DrawDots(8);
  // 0x181 sets bits 0, 7 and 8. Drawing seven dots reaches bits 0 to 6 only, so just the first one
  // is lit.
  column.SetDots(0x181);
  column.DrawDots(7);
  // Square dots are drawn with group 3 instead of group 2; the bits set above stay in force.
  column.square = 1;
  column.DrawDots(2);
  component.EndFrame();
  const Frame frame = component.last_frame();
  EXPECT_EQ(Lights(frame), "2# 2# 2# 2# 2# 2# 2# 2# 2# 2. 2. 2. 2. 2. 2. 3# 3.");
  // Entry 8 is the first dot of the second call, at 3 + 17 = 20 and 10. Entry 14 is its seventh,
  // at 10 + 18 x 6 = 118.
  EXPECT_EQ(testhost::GroupText({frame[8].group, {}, {}, {}, frame[8].dx, frame[8].dy}),
            "group 2 at (20, 10)");
  EXPECT_EQ(testhost::GroupText({frame[14].group, {}, {}, {}, frame[14].dx, frame[14].dy}),
            "group 2 at (20, 118)");
}

}  // namespace
