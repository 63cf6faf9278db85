// The 4-digit segment LCD library, loaded through the test host: frames
// shifted in on CS#, WR# and DATA, and pre-set frames; the segments of the
// four digits out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestHost;
using Segment = std::pair<int, int>;  // digit, group

constexpr COLORREF kLitFill = 0x1010F0;

// The glass's segments by letter: a to g are groups 2 to 8.
enum Letter { a = 2, b, c, d, e, f, g };

// A command frame and a write frame as the panel queues them.
INT64 Command(uint32_t command) { return 0x800 | (command << 1); }
INT64 Write(uint32_t address, uint32_t bits) { return 0x1400 | (address << 4) | bits; }

// Pins: 1 CS#, 2 WR#, 3 DATA, 4 RD#.
void SetUpPanel(testhost::TestComponent& component) {
  component.SetProperty(2, L"Ref", L"LCD9");
  component.AddPin(L"1", L"CS#");
  component.AddPin(L"2", L"WR#");
  component.AddPin(L"3", L"DATA");
  component.AddPin(L"4", L"RD#");
  component.SetGroup(0, 400, 150);
  for (int group = 1; group <= 10; ++group) component.SetGroup(group, 400 - group, 150 - group);
  component.SetHexProperty(100, 0x90B090);
  component.SetHexProperty(101, kLitFill);
  component.SetHexProperty(102, 0x1010A0);
  component.SetHexProperty(103, 0x80A080);
  component.SetHexProperty(104, 0x709070);
}

// One WR# rising edge with CS# low and DATA as given.
std::vector<PinSample> Bit(int bit, BYTE cs = 0) {
  return {{L"1", 4, cs}, {L"2", 4, 1}, {L"3", 4, static_cast<BYTE>(bit)}};
}

void SendBits(TestHost& host, const std::vector<int>& bits) {
  for (int bit : bits) host.Step(Running, Bit(bit));
}

// The segments drawn lit in the last frame, by digit: each digit draws its
// seven segments from group 2 on, then its point and colon when lit.
std::set<Segment> LitSegments(TestHost& host) {
  std::set<Segment> lit;
  int digit = -1;
  for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
    if (drawn.group == 1) continue;
    if (drawn.group == 2) ++digit;
    if (drawn.fill && drawn.fill->color == kLitFill) lit.insert({digit, drawn.group});
  }
  return lit;
}

TEST(Ht1621Panel, TwelveBitsWithTheCommandIdMakeACommandFrame) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.Start();
  const std::vector<int> bits = {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0};
  for (size_t i = 0; i < bits.size(); ++i) {
    EXPECT_EQ(host.Step(SingleStep, Bit(bits[i])), i + 1 == bits.size() ? 1 : 0) << i;
  }
  testhost::TestComponent& component = host.component();
  ASSERT_EQ(component.consumed().size(), 1u);
  EXPECT_EQ(component.consumed()[0].type, 0);
  EXPECT_EQ(component.consumed()[0].lldata, 0x852);
  EXPECT_EQ(component.info_log(), std::vector<std::wstring>{L"【LCD9】【0x0852】1/3偏压（BIAS 1/3）"});
  EXPECT_EQ(component.run_log(), component.info_log());
  EXPECT_EQ(component.register_table()[10].value, L"2") << "four commons";
}

TEST(Ht1621Panel, AWriteFrameLightsItsSegmentsThroughTheCommons) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.component().AddPreset(0, Command(0x29));
  host.Start();
  host.Step(Running);
  SendBits(host, {1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
  ASSERT_EQ(host.component().consumed().size(), 2u);
  EXPECT_EQ(host.component().consumed()[1].type, 1);
  EXPECT_EQ(host.component().consumed()[1].lldata, Write(1, 0xF));
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(LitSegments(host), (std::set<Segment>{{0, 5}, {0, 4}, {0, 8}, {0, 3}}));
}

// The figure 2 on digit 0 and 7 on digit 3 with the colon (address 0,
// common 0) and digit 2's point (address 6, common 0); the first bit sent
// is common 0.
TEST(Ht1621Panel, DigitsWrittenToRamLightTheirSegments) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  for (INT64 frame : {Command(0x01), Command(0x18), Command(0x29), Command(0x03),
                      Write(0, 0b1101), Write(1, 0b1011), Write(6, 0b1001), Write(7, 0b0101)}) {
    host.component().AddPreset(frame >= 0x1000 ? 1 : 0, frame);
  }
  host.Start();
  while (!host.component().queue().empty()) host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(LitSegments(host), (std::set<Segment>{{0, a},
                                                  {0, b},
                                                  {0, d},
                                                  {0, e},
                                                  {0, g},
                                                  {1, 10},
                                                  {2, 9},
                                                  {3, a},
                                                  {3, b},
                                                  {3, c}}));
}

struct CommonCase {
  const char* what;
  INT64 bias;  // 0: none
  std::set<Segment> lit;
};

// Every common of address 1 (digit 0: d, c, g, b) holds a 1.
TEST(Ht1621Panel, OnlyTheDrivenCommonsShow) {
  const CommonCase cases[] = {
      {"no bias command yet", 0, {}},
      {"two commons", Command(0x20), {{0, d}, {0, c}}},
      {"three commons", Command(0x24), {{0, d}, {0, c}, {0, g}}},
      {"four commons", Command(0x28), {{0, d}, {0, c}, {0, g}, {0, b}}},
      {"COM 3 shows nothing", Command(0x2C), {}},
  };
  for (const CommonCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost host("Ht1621Panel");
    SetUpPanel(host.component());
    if (c.bias != 0) host.component().AddPreset(0, c.bias);
    host.component().AddPreset(1, Write(1, 0xF));
    host.Start();
    while (!host.component().queue().empty()) host.Step(Running);
    ASSERT_EQ(host.Refresh(), 1);
    EXPECT_EQ(host.component().last_frame().size(), 1u + 4 * 7 + (c.lit.count({1, 10}) ? 1 : 0));
    EXPECT_EQ(LitSegments(host), c.lit);
  }
}

TEST(Ht1621Panel, RaisingCsDiscardsAPartialFrame) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.Start();
  SendBits(host, {1, 0, 1, 1, 1, 1, 1});
  host.Step(Running, {{L"1", 4, 1}, {L"2", 4, 0}});
  SendBits(host, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  ASSERT_EQ(host.component().consumed().size(), 1u);
  EXPECT_EQ(host.component().consumed()[0].lldata, Command(0x01));
  EXPECT_EQ(host.Step(Running, Bit(1, 1)), 0) << "bits while CS# is high are dropped";
  EXPECT_EQ(host.Step(Running, {{L"2", 4, 0}, {L"3", 4, 1}}), 0) << "WR# low is no bit";
}

// Only digits 0 to 2 have a point and only digit 1 the colon: with every
// address full only those are drawn.
TEST(Ht1621Panel, PointsAndColonOnlyWhereTheGlassHasThem) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.component().AddPreset(0, Command(0x29));
  for (uint32_t address = 0; address < 8; ++address) {
    host.component().AddPreset(1, Write(address, 0xF));
  }
  host.Start();
  while (!host.component().queue().empty()) host.Step(Running);
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 1u + 4 * 7 + 3 + 1);
  int points = 0;
  int colons = 0;
  for (const testhost::DrawnGroup& drawn : frame) {
    points += drawn.group == 9;
    colons += drawn.group == 10;
  }
  EXPECT_EQ(points, 3);
  EXPECT_EQ(colons, 1);
  EXPECT_EQ(LitSegments(host).size(), 4u * 7 + 3 + 1);
}

// Before any frame every segment is drawn dark; each group at its own
// position plus its anchor, digit by digit 73.1 apart.
TEST(Ht1621Panel, DrawsTheGlassAndEverySegmentDarkAtFirst) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.Start();
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 1u + 4 * 7);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (-1, -1) fill {0 0x90B090}");
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (28.2, 10.2) pen {0 1 0x709070} fill {0 0x80A080}");
  EXPECT_EQ(testhost::GroupText(frame[7]),
            "group 8 at (17, 49) pen {0 1 0x709070} fill {0 0x80A080}");
  EXPECT_EQ(testhost::GroupText(frame[8]),
            "group 2 at (101.3, 10.2) pen {0 1 0x709070} fill {0 0x80A080}");
  EXPECT_EQ(host.interval(), 10);
}

TEST(Ht1621Panel, TheNibbleOrderIsAProperty) {
  TestHost host("Ht1621Panel");
  SetUpPanel(host.component());
  host.component().SetProperty(105, L"ReverseNibble", L"0", testhost::PropertyKind::kBoolean);
  host.component().AddPreset(0, Command(0x29));
  host.component().AddPreset(1, Write(1, 0b0001));
  host.Start();
  while (!host.component().queue().empty()) host.Step(SingleStep);
  EXPECT_EQ(host.component().memory_table()[3].value, L"0x1");
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(LitSegments(host), (std::set<Segment>{{0, d}})) << "bit 0: common 0";
}

TEST(Ht1621Panel, AbsentDarkColoursAreBlack) {
  TestHost host("Ht1621Panel");
  testhost::TestComponent& component = host.component();
  component.AddPin(L"1", L"CS#");
  component.SetGroup(0, 400, 150);
  for (int group = 1; group <= 10; ++group) component.SetGroup(group, 400 - group, 150 - group);
  component.SetHexProperty(100, 0x90B090);
  component.SetHexProperty(102, 0x1010A0);
  host.Start();
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = component.last_frame();
  EXPECT_EQ(testhost::GroupText(frame[1]),
            "group 2 at (28.2, 10.2) pen {0 1 0x000000} fill {0 0x000000}");
}

}  // namespace
