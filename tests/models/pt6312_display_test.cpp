// The six-digit VFD library through the test host: bytes on STB, CLK and
// DIN or pre-set rows in; the lit segments and the panes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::TestComponent;
using testhost::TestHost;

// These go in as properties 101 and 103, so a test can tell lit from dark by the fill alone; a
// fill other than kLitFill counts as dark.
constexpr COLORREF kLitFill = 0x00FFC0;
constexpr COLORREF kDarkFill = 0x203020;

// Each digit's segments in draw order (groups 2 to 15, then the point): '#'
// lit, '.' dark; digits separated by blanks.
std::string LitSegments(const Frame& frame) {
  // One group comes ahead of the digits and is skipped below by starting at 1. Each of the six
  // digits then takes 15 entries, so digit d starts at index 1 + 15 d.
  EXPECT_EQ(frame.size(), 1u + 6 * 15);
  std::string lit;
  for (size_t i = 1; i < frame.size(); ++i) {
    lit += frame[i].fill->color == kLitFill ? '#' : '.';
    // Indexes 15, 30 and so on end a digit; the second condition leaves out the blank after the
    // last digit, at index 90.
    if (i % 15 == 0 && i + 1 < frame.size()) lit += ' ';
  }
  return lit;
}

class Pt6312Display : public ::testing::Test {
 protected:
  // Sets up pins, properties and groups but does not start the host, so a test can still change a
  // property, as the colon test does, before calling Start.
  Pt6312Display() : host_("Pt6312Display") {
    TestComponent& component = host_.component();
    component.AddPin(L"1", L"STB");
    component.AddPin(L"2", L"CLK");
    component.AddPin(L"3", L"DIN");
    component.AddPin(L"4", L"DO");
    component.SetProperty(2, L"Ref", L"VFD1");
    component.SetHexProperty(100, 0x000000);
    component.SetHexProperty(101, kLitFill);
    component.SetHexProperty(103, kDarkFill);
    // Group g at (-10 g, -g).
    component.SetGroup(0, 700, 200);
    for (int group = 1; group <= 17; ++group) {
      component.SetGroup(group, 700 - 10 * group, 200 - group);
    }
  }

  // One strobe frame: each byte least significant bit first, a bit per
  // rising edge of CLK while STB is low, then STB's rising edge.
  void SendFrame(const std::vector<uint8_t>& bytes) {
    // A byte takes eight steps. CLK is given as 1 in each of them with no low step between, and
    // each one still clocks in a bit. The first byte of a frame becomes a command record, type 0,
    // and the bytes after it data records, type 1.
    for (uint8_t byte : bytes) {
      for (int bit = 0; bit < 8; ++bit) {
        const BYTE level = (byte >> bit) & 1;
        host_.Step(Running, {{L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, level}});
      }
    }
    // STB going high ends the frame, so the first byte of the next call is a command again.
    host_.Step(Running, {{L"1", 4, 1}, {L"2", 4, 0}, {L"3", 4, 0}});
  }

  // Queues all the rows first, then steps until the model has taken them. The loop has no step
  // limit: a model that left a row in the queue would keep it running.
  void RunPresets(const std::vector<std::pair<INT, INT64>>& rows, INT run_state = Running) {
    for (const auto& [type, value] : rows) host_.component().AddPreset(type, value);
    while (!host_.component().queue().empty()) host_.Step(run_state);
  }

  std::string Lit() {
    EXPECT_EQ(host_.Refresh(), 1);
    return LitSegments(host_.component().last_frame());
  }

  // Keeps type and value of what the model processed, in order. Bytes decoded from the pins appear
  // here just like pre-set rows, which lets the tests check the serial decoding.
  std::vector<std::pair<INT, INT64>> Consumed() {
    std::vector<std::pair<INT, INT64>> records;
    for (const PRODATA& record : host_.component().consumed()) {
      records.push_back({record.type, record.lldata});
    }
    return records;
  }

  TestHost host_;
};

const std::string kDark = "...............";
// Built from kDark, which must stay defined above it: constants in one file are initialized in
// order.
const std::string kAllDark =
    kDark + " " + kDark + " " + kDark + " " + kDark + " " + kDark + " " + kDark;

TEST_F(Pt6312Display, NothingIsDrawnBeforeTheFirstRecord) {
  host_.Start();
  EXPECT_EQ(host_.Step(Running), 0);
  EXPECT_EQ(host_.Refresh(), 0);
}

// The datasheet's sequence: display mode, data setting, address and data,
// display control, each in a frame of its own.
TEST_F(Pt6312Display, TheDatasheetSequenceLightsAWholeDigit) {
  host_.Start();
  // Mode 3 shows 15 segments, and a digit takes two RAM bytes, low byte first. 0xFF lights
  // segments 1 to 8 and 0x7F segments 9 to 15, which fills digit 0 and leaves the others at 0.
  SendFrame({0x03});  // 7 grids, 15 segments
  SendFrame({0x40});
  SendFrame({0xC0, 0xFF, 0x7F});
  SendFrame({0x8F});
  EXPECT_EQ(Consumed(), (std::vector<std::pair<INT, INT64>>{
                            {0, 0x03}, {0, 0x40}, {0, 0xC0}, {1, 0xFF}, {1, 0x7F}, {0, 0x8F}}));
  EXPECT_EQ(Lit(), "############### " + kDark + " " + kDark + " " + kDark + " " + kDark + " " +
                       kDark);
  EXPECT_EQ(host_.component().info_log().back(),
            L"【VFD1】【0x8F】显示控制(Used to turn ON or OFF a display and set the pulse width)");
}

TEST_F(Pt6312Display, TheDisplayModeMasksSegmentsAndGrids) {
  struct Case {
    const char* name;
    std::vector<std::pair<INT, INT64>> rows;
    std::string lit;
  };
  // Without a mode command the model is in mode 7 with 11 segments, so of a high byte 0xFF only
  // positions 8 to 10 light. Address 2 is digit 1: 0x01 lights its first segment, and of 0xC0 bit
  // 14 lights the point while bit 15 has nothing to draw. Address 6 is digit 3, the last one that
  // 4 grids reach, so the same byte in digits 4 and 5 stays dark.
  const Case cases[] = {
      {"display off", {{0, 0x40}, {1, 0xFF}, {1, 0xFF}}, kAllDark},
      {"11 segments keep 3 of the high byte",
       {{0, 0x8F}, {0, 0x40}, {1, 0x00}, {1, 0xFF}},
       "........###.... " + kDark + " " + kDark + " " + kDark + " " + kDark + " " + kDark},
      {"16 segments: the point, not segment 16",
       {{0, 0x02}, {0, 0x8F}, {0, 0x40}, {0, 0xC2}, {1, 0x01}, {1, 0xC0}},
       kDark + " #.............# " + kDark + " " + kDark + " " + kDark + " " + kDark},
      {"4 grids leave digits 4 and 5 dark",
       {{0, 0x00}, {0, 0x8F}, {0, 0x40}, {0, 0xC6}, {1, 0x01}, {1, 0x00}, {1, 0x01}, {1, 0x00},
        {1, 0x01}, {1, 0x00}},
       kDark + " " + kDark + " " + kDark + " #.............. " + kDark + " " + kDark},
      {"test mode lights everything with the display off",
       {{0, 0x48}},
       "############### ############### ############### ############### ############### "
       "###############"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A host of its own for each case, as RAM and mode would carry over. It needs no pins because
    // only pre-set rows are fed in, and the group positions do not matter since only fills are
    // compared.
    TestHost host("Pt6312Display");
    host.component().SetHexProperty(101, kLitFill);
    host.component().SetHexProperty(103, kDarkFill);
    host.component().SetGroup(0, 700, 200);
    for (int group = 1; group <= 17; ++group) {
      host.component().SetGroup(group, 700 - 10 * group, 200);
    }
    host.Start();
    for (const auto& [type, value] : c.rows) host.component().AddPreset(type, value);
    while (!host.component().queue().empty()) host.Step(Running);
    EXPECT_EQ(host.Refresh(), 1);
    EXPECT_EQ(LitSegments(host.component().last_frame()), c.lit);
  }
}

TEST_F(Pt6312Display, BytesArriveLeastSignificantBitFirst) {
  host_.Start();
  // 0x01 and 0x80 are each other's mirror image, so a reversed bit order would swap them. 0x5A
  // reads the same both ways and checks only that the frame goes on.
  SendFrame({0x01, 0x80, 0x5A});
  EXPECT_EQ(Consumed(), (std::vector<std::pair<INT, INT64>>{{0, 0x01}, {1, 0x80}, {1, 0x5A}}));
  // A clock without a kind-4 sample of DIN counts but shifts nothing.
  host_.Step(Running, {{L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, 1}});
  // The first clock shifted in a 1; the seven clocks here complete the byte by count, but their
  // DIN samples are of kind 2. The 1 therefore stays in the top bit and gives 0x80, where seven
  // real shifts would have moved it down to bit 0.
  for (int bit = 1; bit < 8; ++bit) host_.Step(Running, {{L"2", 4, 1}, {L"3", 2, 1}});
  EXPECT_EQ(Consumed().back(), (std::pair<INT, INT64>{0, 0x80}));
}

TEST_F(Pt6312Display, TheColonStyleDrawsGroupSeventeen) {
  // Must be set before Start. Test mode, 0x48, then lights the point without any RAM data.
  host_.component().SetProperty(105, L"Point", L"中冒号");
  host_.Start();
  RunPresets({{0, 0x48}});
  // Taking a record draws nothing by itself; the frame appears only with Refresh.
  const Frame frame = host_.component().last_frame();
  EXPECT_TRUE(frame.empty());
  EXPECT_EQ(host_.Refresh(), 1);
  const Frame drawn = host_.component().last_frame();
  // Digit 0's point: group 17 at (-170, -17) + (81.5, 86.3) + (23, -37.5).
  EXPECT_EQ(testhost::GroupText({drawn[15].group, {}, {}, {}, drawn[15].dx, drawn[15].dy}),
            "group 17 at (-65.5, 31.8)");
  // Digit 5 is 500 units further along x.
  EXPECT_EQ(drawn[90].dx - drawn[15].dx, 500.0);
}

TEST_F(Pt6312Display, ThePanesFollowEveryRecordInEveryRunState) {
  host_.Start();
  // Selects mode 3, then address 4; writing 0x12 there moves the counter on to 5.
  RunPresets({{0, 0x03}, {0, 0xC4}, {1, 0x12}}, Running);
  // One table update and one log line for each of the three records.
  EXPECT_EQ(host_.component().table_updates(), 3);
  EXPECT_EQ(host_.component().run_log().size(), 3u);
  EXPECT_EQ(host_.component().register_table()[4].value, L"3") << "DM";
  EXPECT_EQ(host_.component().register_table()[2].value, L"0x5") << "AC";
  // Two rows come before the RAM rows, so address 4 is at index 6.
  EXPECT_EQ(host_.component().memory_table()[2 + 4].value, L"0x12");
  EXPECT_TRUE(host_.component().instruction_table().empty());
}

}  // namespace
