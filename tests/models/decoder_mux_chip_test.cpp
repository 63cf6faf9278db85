// The decoder and multiplexer library: the 74HC138 and 74HC151 function
// tables of their datasheets, then the library through the test host with
// its inputs sampled or pre-set and its enable pins live on remote pins or
// unassigned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/Logic/DecoderMuxChip/logic_chips.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

// Short names so that the rows below read like a printed function table. X must differ from both
// levels, since the row match tests for it before it compares.
constexpr int H = 1;
constexpr int L = 0;
constexpr int X = -1;  // either level

// Every combination of the six inputs against the datasheet's rows.
TEST(LogicChips, The74HC138FunctionTable) {
  struct Row {
    int inputs[6];  // E1#, E2#, E3, A2, A1, A0
    uint8_t outputs;  // Y7#..Y0#
  };
  // The first three rows each disable the chip by one enable pin alone; the other eight enable it
  // and pull one output low, so address 5 clears bit 5 and gives 0xDF.
  const Row rows[] = {
      {{H, X, X, X, X, X}, 0xFF}, {{X, H, X, X, X, X}, 0xFF}, {{X, X, L, X, X, X}, 0xFF},
      {{L, L, H, L, L, L}, 0xFE}, {{L, L, H, L, L, H}, 0xFD}, {{L, L, H, L, H, L}, 0xFB},
      {{L, L, H, L, H, H}, 0xF7}, {{L, L, H, H, L, L}, 0xEF}, {{L, L, H, H, L, H}, 0xDF},
      {{L, L, H, H, H, L}, 0xBF}, {{L, L, H, H, H, H}, 0x7F},
  };
  // The six bits are the inputs in the order of Row::inputs, E1# highest and A0 lowest.
  // Combination 13 is 001101: E3 = 1 and address 5, so the expected byte is 0xDF.
  for (int combination = 0; combination < 64; ++combination) {
    int levels[6];
    for (int i = 0; i < 6; ++i) levels[i] = combination >> (5 - i) & 1;
    // A combination can match several rows, for example with E1# and E2# both high; those rows all
    // expect 0xFF, so each match is checked and the loop goes on.
    for (const Row& row : rows) {
      bool matches = true;
      for (int i = 0; i < 6; ++i) matches = matches && (row.inputs[i] == X || row.inputs[i] == levels[i]);
      if (!matches) continue;
      const uint32_t address = static_cast<uint32_t>(combination & 7);
      EXPECT_EQ(logic::Decode74HC138(address, levels[0], levels[1], levels[2]), row.outputs)
          << combination;
    }
  }
}

TEST(LogicChips, The74HC151FunctionTable) {
  // E# high: Y low whatever I and S.
  for (uint32_t select = 0; select < 8; ++select) {
    // With all eight inputs high, Y would be high for every select value if E# were ignored.
    EXPECT_EQ(logic::Select74HC151(0xFF, select, H), 0);
  }
  // E# low: Y follows the selected input alone.
  for (uint32_t select = 0; select < 8; ++select) {
    // First the selected input alone is high, then it alone is low: select 2 tries 0x04 and 0xFB.
    // A mix-up with another input fails in both directions.
    EXPECT_EQ(logic::Select74HC151(1u << select, select, L), 1) << select;
    EXPECT_EQ(logic::Select74HC151(0xFF & ~(1u << select), select, L), 0) << select;
  }
}

// The decoder's pins: A0..A2 on 1..3, E1#, E2#, E3 on 4..6 (on remote pins
// 4..6 when `enables_remote`), Y0#..Y7# on 7..14.
void SetUpDecoder(TestComponent& component, bool enables_remote, bool e3_remote = true) {
  component.AddPin(L"1", L"A0");
  component.AddPin(L"2", L"A1");
  component.AddPin(L"3", L"A2");
  // The last argument is the remote pin, and 0 leaves the pin unassigned. `e3_remote` has no
  // effect unless `enables_remote` is set too.
  component.AddPin(L"4", L"E1#", 0, 0, enables_remote ? 4 : 0);
  component.AddPin(L"5", L"E2#", 0, 0, enables_remote ? 5 : 0);
  component.AddPin(L"6", L"E3", 0, 0, enables_remote && e3_remote ? 6 : 0);
  for (int y = 0; y < 8; ++y) {
    component.AddPin(std::to_wstring(7 + y), L"Y" + std::to_wstring(y) + L"#", 0, 1);
  }
  // Group 1 lies (-10, -20) from group 0, the place at which the body is expected in the drawn
  // frame.
  component.SetGroup(0, 200, 200);
  component.SetGroup(1, 190, 180);
  component.SetHexProperty(100, 0xC0C0C0);
  component.ConnectModule();
}

// The address is spread over pins 1 to 3 with A0 first: address 5 sets pins 1 and 3 and clears pin
// 2.
std::vector<PinSample> DecoderInputs(int address, int e1_n, int e2_n, int e3) {
  return {{L"1", 2, static_cast<BYTE>(address & 1)},
          {L"2", 2, static_cast<BYTE>(address >> 1 & 1)},
          {L"3", 2, static_cast<BYTE>(address >> 2 & 1)},
          {L"4", 2, static_cast<BYTE>(e1_n)},
          {L"5", 2, static_cast<BYTE>(e2_n)},
          {L"6", 2, static_cast<BYTE>(e3)}};
}

TEST(DecoderMuxChip, TheDecoderPullsTheAddressedOutputLow) {
  TestHost host("DecoderMuxChip");
  SetUpDecoder(host.component(), true);
  host.component().SetProperty(5, L"SimParam", L"74HC138");
  host.Start();
  EXPECT_EQ(host.interval(), -1);
  // Without samples or pre-set rows there is no word to process.
  EXPECT_EQ(host.Step(Running), 0);
  // The inputs form one word: A0 to A2 in bits 0 to 2, E1# in bit 3, E2# in bit 4, E3 in bit 5.
  // Address 5 with E3 high is 5 + 0x20 = 0x25, the value checked below.
  EXPECT_EQ(host.Step(Running, DecoderInputs(5, 0, 0, 1)), 1);
  // Only E1# changes, which makes the word 0x2D and is enough to queue it; all outputs go high.
  EXPECT_EQ(host.Step(Running, DecoderInputs(5, 1, 0, 1)), 1);
  EXPECT_EQ(host.Step(Running, DecoderInputs(5, 1, 0, 1)), 0) << "an unchanged word queues nothing";
  EXPECT_EQ(host.component().info_log(),
            (std::vector<std::wstring>{
                L"【U1】74HC138([A2:A0]=5H, E1#=0,E2#=0,E3=1,[Y7:Y0]=DFH)",
                L"【U1】74HC138([A2:A0]=5H, E1#=1,E2#=0,E3=1,[Y7:Y0]=FFH)",
            }));
  // The lines go to the info log alone.
  EXPECT_TRUE(host.component().run_log().empty());
  ASSERT_EQ(host.component().consumed().size(), 2u);
  EXPECT_EQ(host.component().consumed()[0].lldata, 0x25);
  EXPECT_EQ(host.Refresh(), 1);
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            std::vector<std::string>{"group 1 at (-10, -20) fill {0 0xC0C0C0}"})
      << "the body alone, at its place";
}

TEST(DecoderMuxChip, UnassignedEnablesReadLowAndPresetRowsTakeTheLiveOnes) {
  struct Case {
    const char* name;
    bool enables_remote;
    bool e3_remote;
    INT64 preset;  // enable bits 1 1 0: the row's own enables would disable
    std::vector<PinSample> live;
    std::wstring line;
  };
  // 0x1A is 01 1010: address 2, E1# and E2# high, E3 low. The address is taken from the row, not
  // from the live address 0, so an enabled decoder clears bit 2 and gives FB. In the last case the
  // row (0x3A) and the samples both have E3 high, yet the unassigned pin reads 0 and the outputs
  // stay at FF.
  const Case cases[] = {
      {"live enables win over the row's", true, true, 0x1A, DecoderInputs(0, 0, 0, 1),
       L"【U1】74HC138([A2:A0]=2H, E1#=0,E2#=0,E3=1,[Y7:Y0]=FBH)"},
      {"E3 unassigned holds every output high", true, false, 0x1A, DecoderInputs(0, 0, 0, 1),
       L"【U1】74HC138([A2:A0]=2H, E1#=0,E2#=0,E3=0,[Y7:Y0]=FFH)"},
      {"no enable assigned", false, false, 0x3A, DecoderInputs(0, 1, 1, 1),
       L"【U1】74HC138([A2:A0]=2H, E1#=0,E2#=0,E3=0,[Y7:Y0]=FFH)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host("DecoderMuxChip");
    SetUpDecoder(host.component(), c.enables_remote, c.e3_remote);
    // Any part text but the multiplexer's gives the decoder.
    host.component().SetProperty(5, L"SimParam", L"74LS00");
    host.component().AddPreset(1, c.preset);
    host.Start();
    host.Step(Running, c.live);
    ASSERT_FALSE(host.component().info_log().empty());
    // Only the first line is compared, so the test does not fix how many lines this step logs.
    EXPECT_EQ(host.component().info_log().front(), c.line);
  }
}

// A symbol without enable pins: the rows' own enable bits decide.
TEST(DecoderMuxChip, EnablesTheSymbolLacksComeFromTheRow) {
  struct Case {
    INT64 preset;
    std::wstring line;
  };
  // The three rows share address 5 and differ in the enable bits: 0x25 has E3 alone, 0x2D adds E1#
  // (0x08), and 0x05 drops E3 (0x20). Only the first one enables the decoder.
  const Case cases[] = {
      {0x25, L"【U1】74HC138([A2:A0]=5H, E1#=0,E2#=0,E3=1,[Y7:Y0]=DFH)"},
      {0x2D, L"【U1】74HC138([A2:A0]=5H, E1#=1,E2#=0,E3=1,[Y7:Y0]=FFH)"},
      {0x05, L"【U1】74HC138([A2:A0]=5H, E1#=0,E2#=0,E3=0,[Y7:Y0]=FFH)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    TestHost host("DecoderMuxChip");
    TestComponent& component = host.component();
    // Pins 4 to 6 are left out altogether, unlike the unassigned pins above, which exist and read
    // low. No part text is set either, and the decoder is still what runs.
    for (int a = 0; a < 3; ++a) component.AddPin(std::to_wstring(1 + a), L"A" + std::to_wstring(a));
    for (int y = 0; y < 8; ++y) {
      component.AddPin(std::to_wstring(7 + y), L"Y" + std::to_wstring(y) + L"#", 0, 1);
    }
    component.ConnectModule();
    component.AddPreset(1, c.preset);
    host.Start();
    EXPECT_EQ(host.Step(Running), 1);
    EXPECT_EQ(component.info_log(), std::vector<std::wstring>{c.line});
  }
}

// The multiplexer's pins: Y, Y# on 1, 2; I0..I7 on 3..10; E# on 11 (on
// remote pin 11 unless unassigned); S0..S2 on 12..14.
void SetUpMultiplexer(TestComponent& component, bool enable_remote) {
  // Lower case on purpose: the log lines still name 74HC151, so the part text is matched without
  // regard to case.
  component.SetProperty(5, L"SimParam", L"74hc151");
  component.AddPin(L"1", L"Y", 0, 1, 1);
  component.AddPin(L"2", L"Y#", 0, 1, 2);
  for (int i = 0; i < 8; ++i) component.AddPin(std::to_wstring(3 + i), L"I" + std::to_wstring(i));
  component.AddPin(L"11", L"E#", 0, 0, enable_remote ? 11 : 0);
  for (int s = 0; s < 3; ++s) component.AddPin(std::to_wstring(12 + s), L"S" + std::to_wstring(s));
  component.ConnectModule();
}

// Sample numbers follow the symbol's pins: I0 starts at pin 3 because pins 1 and 2 are the
// outputs, and E# on 11 stands between the inputs and the selects.
std::vector<PinSample> MultiplexerInputs(int inputs, int select, int enable_n) {
  std::vector<PinSample> samples;
  for (int i = 0; i < 8; ++i) {
    samples.push_back({std::to_wstring(3 + i), 2, static_cast<BYTE>(inputs >> i & 1)});
  }
  samples.push_back({L"11", 2, static_cast<BYTE>(enable_n)});
  for (int s = 0; s < 3; ++s) {
    samples.push_back({std::to_wstring(12 + s), 2, static_cast<BYTE>(select >> s & 1)});
  }
  return samples;
}

TEST(DecoderMuxChip, TheMultiplexerDrivesYAndItsInverse) {
  struct Case {
    bool enable_remote;
    int inputs, select, enable_n;
    std::wstring line;
    BYTE y;
  };
  // 0x04 and 0xFB differ in every bit, and select 2 picks bit 2: first 1, then 0. The third case
  // has I7 high, but E# forces Y low. In the last one E# is sampled high but unassigned, so it
  // reads 0 and Y follows I7.
  const Case cases[] = {
      {true, 0x04, 2, 0, L"【U1】74HC151([I7:I0]=4H,[S2:S0]=2H, E#=0,Y=1)", 1},
      {true, 0xFB, 2, 0, L"【U1】74HC151([I7:I0]=FBH,[S2:S0]=2H, E#=0,Y=0)", 0},
      {true, 0xFF, 7, 1, L"【U1】74HC151([I7:I0]=FFH,[S2:S0]=7H, E#=1,Y=0)", 0},
      {false, 0x80, 7, 1, L"【U1】74HC151([I7:I0]=80H,[S2:S0]=7H, E#=0,Y=1)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs);
    TestHost host("DecoderMuxChip");
    SetUpMultiplexer(host.component(), c.enable_remote);
    host.Start();
    EXPECT_EQ(host.Step(Running, MultiplexerInputs(c.inputs, c.select, c.enable_n)), 1);
    EXPECT_EQ(host.component().info_log(), std::vector<std::wstring>{c.line});
    // Y's level item on remote pin 1, then Y#'s on remote pin 2.
    EXPECT_EQ(host.component().remote_items(),
              (std::vector<std::vector<BYTE>>{{5, 0x04, 0x84, 1, c.y},
                                              {5, 0x04, 0x84, 2, static_cast<BYTE>(1 - c.y)}}));
  }
}

}  // namespace
