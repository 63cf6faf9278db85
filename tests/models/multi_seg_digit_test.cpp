// The sixteen- and fourteen-segment digits through the test host: words on
// their segment pins or pre-set, read back as the groups drawn lit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestHost;

// Same value that Start writes to property 101, and different from the other four colours there,
// so a matching fill marks a lit segment and nothing else.
constexpr COLORREF kLitFill = 0x40FF40;

// The order is the bit order: A1 is bit 0 and DP bit 16, so 0x10000 is the point alone. Moving a
// name changes the meaning of the words in the tests below.
const std::vector<std::wstring> kSixteenPins = {L"A1", L"A2", L"B",  L"C",  L"D1", L"D2",
                                                L"E",  L"F",  L"G1", L"G2", L"H",  L"J",
                                                L"K",  L"L",  L"M",  L"N",  L"DP"};
// Fifteen names, so here DP is bit 14 and the point alone is 0x4000.
const std::vector<std::wstring> kFourteenPins = {L"A", L"B", L"C", L"D", L"E", L"F", L"G1", L"G2",
                                                 L"H", L"J", L"K", L"L", L"M", L"N", L"DP"};

// Holds a pointer to the pin list without owning it, so the vector must outlive the Digit. The two
// constants point at namespace-scope lists; the partial digit in the last test points at a local
// one.
struct Digit {
  const char* library;
  const std::vector<std::wstring>* pins;
};
const Digit kSixteen = {"SixteenSegDigit", &kSixteenPins};
const Digit kFourteen = {"FourteenSegDigit", &kFourteenPins};

// Pins numbered from 1 in bit order; groups 0 to 19 at (-10 g, -g).
void Start(TestHost& host, const Digit& digit, const wchar_t* anode = nullptr,
           const wchar_t* point = nullptr) {
  testhost::TestComponent& component = host.component();
  for (size_t i = 0; i < digit.pins->size(); ++i) {
    component.AddPin(std::to_wstring(i + 1), (*digit.pins)[i]);
  }
  component.SetGroup(0, 700, 200);
  // Each group gets a different anchor, so a segment drawn at another group's place shows in its
  // coordinates. Group 6 ends up at (-60, -6) from group 0 and group 7 at (-70, -7).
  for (int group = 1; group <= 19; ++group)
    component.SetGroup(group, 700 - 10 * group, 200 - group);
  const COLORREF colours[] = {0x202020, kLitFill, 0x30C030, 0x304030, 0x203020};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
  // A null argument leaves the property unset, which lets a test run on the model's own default.
  // With no anode given, the words below light segments on high levels.
  if (anode != nullptr) component.SetProperty(105, L"Anode", anode);
  if (point != nullptr) component.SetProperty(106, L"Point", point);
  host.Start();
}

// The word on the pins, bit i on pin i + 1.
std::vector<PinSample> Word(const Digit& digit, uint32_t word) {
  std::vector<PinSample> samples;
  for (size_t i = 0; i < digit.pins->size(); ++i) {
    // The shift binds tighter than the mask, so this is (word >> i) & 1. Bits beyond the last pin
    // never reach a sample; a test that needs them has to use a pre-set row.
    samples.push_back({std::to_wstring(i + 1), 2, static_cast<BYTE>(word >> i & 1)});
  }
  return samples;
}

// The groups drawn lit after the body, in drawing order.
std::vector<int> Lit(TestHost& host) {
  // Refreshes the host itself, so call it after the Step whose result is wanted. An EXPECT is used
  // because gtest's ASSERT macros cannot return from a function that has a value to return.
  EXPECT_EQ(host.Refresh(), 1);
  std::vector<int> lit;
  const Frame frame = host.component().last_frame();
  // Entry 0 is the body, so the search starts at 1. Unlit segments are in the frame too, which is
  // why the fill colour and not mere presence decides.
  for (size_t i = 1; i < frame.size(); ++i) {
    if (frame[i].fill->color == kLitFill) lit.push_back(frame[i].group);
  }
  return lit;
}

// Bit i lights group i + 2, except that D1 and D2 swap. 0x03CF has bits 0 to 3 and 6 to 9 set,
// giving groups 2 to 5 and 8 to 11. The lists are compared in drawing order, so in 0x90FF bit 4
// puts 7 before the 6 of bit 5; sorting the list would break the case.
TEST(MultiSegDigit, WordsLightTheirSegments) {
  const struct {
    const Digit* digit;
    uint32_t word;
    std::vector<int> lit;
  } cases[] = {
      {&kSixteen, 0x03CF, {2, 3, 4, 5, 8, 9, 10, 11}},        // A
      {&kSixteen, 0xB400, {12, 14, 15, 17}},                  // X: crossed diagonals
      {&kSixteen, 0xFF00, {10, 11, 12, 13, 14, 15, 16, 17}},  // *
      {&kSixteen, 0x90FF, {2, 3, 4, 5, 7, 6, 8, 9, 14, 17}},  // 0 with its slash
      {&kSixteen, 0x10000, {18}},                             // the point
      {&kFourteen, 0x00F9, {2, 5, 6, 7, 8, 9}},               // E
      {&kFourteen, 0x2D00, {10, 12, 13, 15}},                 // X
      {&kFourteen, 0x120F, {2, 3, 4, 5, 11, 14}},             // D
      {&kFourteen, 0x4000, {16}},                             // the point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit->library);
    TestHost host(c.digit->library);
    Start(host, *c.digit);
    EXPECT_EQ(host.Step(Running, Word(*c.digit, c.word)), 1);
    EXPECT_EQ(Lit(host), c.lit) << std::hex << c.word;
  }
}

// The two halves of the sixteen-segment digit's bottom bar are crossed: D1
// draws group 7 at group 6's anchor, D2 group 6 at group 7's.
TEST(MultiSegDigit, TheBottomHalvesDrawTheirCrossedGroups) {
  TestHost host("SixteenSegDigit");
  Start(host, kSixteen);
  // One pre-set row is taken per Step, so the first pass of the loop sees D1 (bit 4) and the
  // second D2 (bit 5), in the order of the expected texts.
  host.component().AddPreset(1, 0x10);
  host.component().AddPreset(1, 0x20);
  // The y values differ by 1 because the anchors of groups 6 and 7 do: -6 + 166.3 = 160.3 and -7 +
  // 166.3 = 159.3.
  const char* const expected[] = {"group 7 at (-49.7, 160.3)", "group 6 at (-25.2, 159.3)"};
  for (const char* drawn : expected) {
    host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    const Frame frame = host.component().last_frame();
    ASSERT_EQ(frame.size(), 18u);
    // Without this flag a frame with no lit group would skip the comparison and pass.
    bool found = false;
    for (const testhost::DrawnGroup& group : frame) {
      if (group.fill->color != kLitFill) continue;
      // Only the group and its position are copied, with pens and fills left empty, so the text
      // carries no colours and can be compared with the short form.
      EXPECT_EQ(testhost::GroupText({group.group, {}, {}, {}, group.dx, group.dy}), drawn);
      found = true;
    }
    EXPECT_TRUE(found);
  }
}

TEST(MultiSegDigit, TheBodyIsDrawnBelowItsPlace) {
  TestHost host("FourteenSegDigit");
  Start(host, kFourteen);
  host.component().AddPreset(1, 0);
  host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 16u);
  // Group 1's anchor is (-10, -1), so the body is drawn 30.6 lower than its anchor, at the same x.
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (-10, 29.6) fill {0 0x202020}");
}

TEST(MultiSegDigit, ThePointBitDrawsTheDotStylesGroup) {
  const struct {
    const Digit* digit;
    const wchar_t* point;
    const char* drawn;
  } cases[] = {
      {&kFourteen, L"中冒号", "group 17 at (-75.3, 69.3)"},
      {&kFourteen, nullptr, "group 16 at (-71.5, 150)"},
      {&kSixteen, L"上小数点", "group 18 at (-72.3, 37)"},
      {&kSixteen, L"中冒号", "group 19 at (-95.3, 67.3)"},
  };
  for (const auto& c : cases) {
    TestHost host(c.digit->library);
    Start(host, *c.digit, nullptr, c.point);
    // DP is the last pin of both digits, so the shift gives 0x10000 for seventeen pins and 0x4000
    // for fifteen.
    host.Step(Running, Word(*c.digit, 1u << (c.digit->pins->size() - 1)));
    ASSERT_EQ(host.Refresh(), 1);
    // The point is drawn after the segments, so the last entry of the frame is the one to look at.
    const testhost::DrawnGroup point = host.component().last_frame().back();
    EXPECT_EQ(point.fill->color, kLitFill);
    EXPECT_EQ(testhost::GroupText({point.group, {}, {}, {}, point.dx, point.dy}), c.drawn);
  }
}

TEST(MultiSegDigit, BitsAboveThePinsAreIgnored) {
  // 0xE0000 sets bits 17 to 19 and 0xF8000 bits 15 to 19, just above each digit's DP. The row
  // still counts as a record, so Step returns 1, but nothing lights.
  const std::pair<const Digit*, INT64> cases[] = {{&kSixteen, 0xE0000}, {&kFourteen, 0xF8000}};
  for (const auto& [digit, word] : cases) {
    TestHost host(digit->library);
    Start(host, *digit);
    host.component().AddPreset(1, word);
    EXPECT_EQ(host.Step(Running), 1);
    EXPECT_EQ(Lit(host), std::vector<int>{});
  }
}

// A Step without samples queues nothing. The first full word is queued even when it is 0, since
// there is no earlier reading to equal it; after that a repeated word is dropped. Five Steps
// therefore leave two records, 0 and 0x1FFFF.
TEST(MultiSegDigit, QueuesTheFirstReadingAndThenOnlyChanges) {
  TestHost host("SixteenSegDigit");
  Start(host, kSixteen);
  EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the first record";
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0);
  EXPECT_EQ(host.Step(Running, Word(kSixteen, 0)), 1) << "the first reading, even 0";
  EXPECT_EQ(host.Step(Running, Word(kSixteen, 0)), 0);
  EXPECT_EQ(host.Step(Running, Word(kSixteen, 0x1FFFF)), 1);
  EXPECT_EQ(host.Step(Running, Word(kSixteen, 0x1FFFF)), 0);
  EXPECT_EQ(host.component().consumed().size(), 2u);
}

TEST(MultiSegDigit, CommonAnodeSegmentsLightOnLowPins) {
  for (const Digit* digit : {&kSixteen, &kFourteen}) {
    TestHost host(digit->library);
    Start(host, *digit, L"共阳");
    host.Step(Running, Word(*digit, 0));
    // Word 0 puts a low level on each pin, so the count must equal the number of pins, the point
    // included.
    EXPECT_EQ(Lit(host).size(), digit->pins->size());
  }
}

TEST(MultiSegDigit, WithoutAllItsPinsOnlyPresetRowsAreShown) {
  TestHost host("FourteenSegDigit");
  std::vector<std::wstring> pins(kFourteenPins.begin(), kFourteenPins.end() - 1);  // no DP
  const Digit partial = {"FourteenSegDigit", &pins};
  host.component().AddPreset(1, 0x0001);
  Start(host, partial);
  // The 1 returned here is the pre-set row, not the pins: 0x3FFF would light fourteen segments,
  // yet only group 2, from the row's bit 0, is lit at the end. The next Step has no row left and
  // returns 0.
  EXPECT_EQ(host.Step(Running, Word(partial, 0x3FFF)), 1);
  EXPECT_EQ(host.Step(Running, Word(partial, 0x0002)), 0);
  EXPECT_EQ(Lit(host), std::vector<int>{2});
}

}  // namespace
