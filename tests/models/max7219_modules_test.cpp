// The three MAX7219 module libraries through the test host: words on LOAD,
// CLK and DIN or pre-set rows in; log lines, the register table and the
// drawn segments or dots out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

// COLORREF holds red in the lowest byte. The five values all differ, so a colour in a frame tells
// which property it came from.
constexpr COLORREF kBodyFill = 0x202020;
constexpr COLORREF kLitFill = 0x0000FF;
constexpr COLORREF kLitPen = 0x0000C0;
constexpr COLORREF kDarkFill = 0x000030;
constexpr COLORREF kDarkPen = 0x000020;

// The driver's pins as the module's connector names them.
void AddPins(TestComponent& component) {
  component.AddPin(L"1", L"DIN");
  component.AddPin(L"12", L"LOAD");
  component.AddPin(L"13", L"CLK");
  component.AddPin(L"24", L"DOUT");
  const COLORREF colours[] = {kBodyFill, kLitFill, kLitPen, kDarkFill, kDarkPen};
  // Properties 100 to 104 take the colours in array order: body, lit fill, lit pen, dark fill,
  // dark pen.
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
  component.SetProperty(2, L"Ref", L"DS1");
}

// What the remote module reports at a rising edge of CLK while LOAD is low,
// and at the rising edge of LOAD: every pin sampled, kind 4.
std::vector<PinSample> ClockEdge(int bit) {
  return {{L"12", 4, 0}, {L"13", 4, 1}, {L"1", 4, static_cast<BYTE>(bit)}};
}
std::vector<PinSample> LoadEdge() { return {{L"12", 4, 1}, {L"13", 4, 0}, {L"1", 4, 0}}; }

// Sends the low `bits` bits of `word`, most significant first, then raises
// LOAD; returns what the steps returned.
std::vector<INT> SendFrame(TestHost& host, uint64_t word, int bits, INT run_state = Running) {
  std::vector<INT> results;
  for (int bit = bits - 1; bit >= 0; --bit) {
    // Shifting a 64-bit value by 64 or more is undefined, so for frames longer than 64 bits the
    // leading bits are sent as 0.
    const int level = bit < 64 ? static_cast<int>((word >> bit) & 1) : 0;
    results.push_back(host.Step(run_state, ClockEdge(level)));
  }
  // The last result belongs to the LOAD edge, the step at which a word can be queued; the ones
  // before it belong to the clock edges.
  results.push_back(host.Step(run_state, LoadEdge()));
  return results;
}

// Queues the words as type 1 records and steps until the queue is empty. The host must be started
// first, since the steps do the consuming.
void RunPresets(TestHost& host, const std::vector<INT64>& words, INT run_state = Running) {
  for (INT64 word : words) host.component().AddPreset(1, word);
  while (!host.component().queue().empty()) host.Step(run_state);
}

Frame Redraw(TestHost& host) {
  // Fails when nothing has changed since the last refresh, so use it once after each change.
  EXPECT_EQ(host.Refresh(), 1);
  return host.component().last_frame();
}

std::vector<INT64> Consumed(TestHost& host) {
  std::vector<INT64> values;
  // Values come in the order in which the model consumed them, pre-set rows and received words
  // alike.
  for (const PRODATA& record : host.component().consumed()) values.push_back(record.lldata);
  return values;
}

// --- The eight-digit module.

class Max7219DigitRow : public ::testing::Test {
 protected:
  Max7219DigitRow() : host_("Max7219DigitRow") {
    TestComponent& component = host_.component();
    AddPins(component);
    // Group g at (-10 g, -g): every segment group at a place of its own.
    component.SetGroup(0, 700, 200);
    for (int group = 1; group <= 10; ++group) {
      component.SetGroup(group, 700 - 10 * group, 200 - group);
    }
  }

  // Each digit's lit segments after the body: "a" to "g" for groups 2 to 8,
  // "p" for the point; digits separated by blanks.
  static std::string Lit(const Frame& frame) {
    // The body comes first, then eight groups for each of the eight digits, with the point last in
    // each digit.
    EXPECT_EQ(frame.size(), 1u + 8 * 8);
    std::string lit;
    for (size_t i = 1; i < frame.size(); ++i) {
      const testhost::DrawnGroup& drawn = frame[i];
      if (drawn.fill->color == kLitFill) {
        EXPECT_EQ(drawn.pen->color, kLitPen);
        // Groups 9 and 10 are two forms of the point and both read as 'p'.
        lit += drawn.group <= 8 ? static_cast<char>('a' + drawn.group - 2) : 'p';
      } else {
        EXPECT_EQ(drawn.pen->color, kDarkPen);
      }
      // The blank follows every eighth group except the last one, so a fully dark row reads as
      // seven blanks.
      if (i % 8 == 0 && i + 1 < frame.size()) lit += ' ';
    }
    return lit;
  }

  TestHost host_;
};

TEST_F(Max7219DigitRow, AllSegmentsAreLitUntilTheFirstRecord) {
  host_.Start();
  const Frame frame = Redraw(host_);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (-10, -1) fill {0 0x202020}");
  EXPECT_EQ(Lit(frame), "abcdefgp abcdefgp abcdefgp abcdefgp abcdefgp abcdefgp abcdefgp abcdefgp");
  EXPECT_EQ(host_.Step(Running), 0);
  EXPECT_EQ(host_.Refresh(), 0) << "nothing changes without records";

  // Even a No-Op word is a record, and it is enough to switch from the all-lit start picture to
  // the driver's real state.
  RunPresets(host_, {0x0000});
  EXPECT_EQ(Lit(Redraw(host_)), "       ") << "the driver starts in shutdown";
}

// The datasheet's Code-B font, digits 0 to 7 in segments a to g.
TEST_F(Max7219DigitRow, DecodedDigitsShowTheirCharacters) {
  host_.Start();
  // Normal operation, all eight digits scanned and all decoded; then DIG0 to DIG7 receive the
  // codes 0 to 7.
  RunPresets(host_, {0x0C01, 0x0B07, 0x09FF, 0x0100, 0x0201, 0x0302, 0x0403, 0x0504, 0x0605,
                     0x0706, 0x0807});
  EXPECT_EQ(Lit(Redraw(host_)), "abcdef bc abdeg abcdg bcfg acdfg acdefg abc");
}

TEST_F(Max7219DigitRow, UndecodedBytesLightSegmentsAToGFromBitZero) {
  host_.Start();
  // Scan limit 1 shows two digits. 0x81 has bits 0 and 7 set and lights a and the point; 0xC0 has
  // bits 6 and 7 set and lights g and the point.
  RunPresets(host_, {0x0C01, 0x0B01, 0x0900, 0x0181, 0x02C0});
  EXPECT_EQ(Lit(Redraw(host_)), "ap gp      ");
}

TEST_F(Max7219DigitRow, PointStylePlacesThePointOrColon) {
  struct Case {
    // Null leaves property 105 unset and tests the default placement.
    const wchar_t* style;
    const char* point;
  };
  const Case cases[] = {{nullptr, "group 9 at (-24.55, 90.3)"},
                        {L"中冒号", "group 10 at (-30.01, 27.95)"},
                        {L"上小数点", "group 9 at (-12.51, 1.95)"}};
  for (const Case& c : cases) {
    // Every style needs its own host, because the property is set before the model starts.
    TestHost host("Max7219DigitRow");
    AddPins(host.component());
    host.component().SetGroup(0, 700, 200);
    for (int group = 1; group <= 10; ++group) {
      host.component().SetGroup(group, 700 - 10 * group, 200 - group);
    }
    if (c.style != nullptr) host.component().SetProperty(105, L"Point", c.style);
    host.Start();
    const Frame frame = Redraw(host);
    // Only the group and its offsets are filled in, so the text compares the placement without the
    // colours. frame[8] is the point of the first digit.
    EXPECT_EQ(testhost::GroupText({frame[8].group, {}, {}, {}, frame[8].dx, frame[8].dy}),
              c.point);
    // Digit 7 sits 7 x 73.1 further along x.
    EXPECT_NEAR(frame[64].dx - frame[8].dx, 511.7, 1e-9);
  }
}

TEST_F(Max7219DigitRow, AFrameQueuesTheLastSixteenBitsSentAtTheLoadEdge) {
  // Sending 0xABCDE as 20 bits pushes the leading 0xA out and leaves 0xBCDE. After 256 bits the
  // count is back at 0, so the LOAD edge looks like one without any bits and queues nothing.
  struct Case {
    const char* name;
    uint64_t word;
    int bits;
    std::vector<INT64> queued;
  };
  const Case cases[] = {
      {"16 bits, first bit = bit 15", 0x0C01, 16, {0x0C01}},
      {"20 bits keep the last 16", 0xABCDE, 20, {0xBCDE}},
      {"a short frame", 0x5, 3, {0x5}},
      {"256 bits wrap the 8-bit count: nothing", 0, 256, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host("Max7219DigitRow");
    AddPins(host.component());
    host.Start();
    const std::vector<INT> results = SendFrame(host, c.word, c.bits);
    EXPECT_EQ(results.back(), c.queued.empty() ? 0 : 1);
    EXPECT_EQ(Consumed(host), c.queued);
  }
}

TEST_F(Max7219DigitRow, LoadHighTwiceWithoutBitsQueuesOneRecord) {
  host_.Start();
  SendFrame(host_, 0x0F01, 16);
  // The first LOAD edge used up the received bits, so the same samples again queue nothing.
  EXPECT_EQ(host_.Step(Running, LoadEdge()), 0);
  EXPECT_EQ(host_.Step(Running, {{L"13", 4, 1}}), 0) << "a clock while LOAD is high";
  EXPECT_EQ(Consumed(host_), std::vector<INT64>{0x0F01});
}

TEST_F(Max7219DigitRow, SingleStepsListTheRegistersInTheMemoryPane) {
  host_.Start();
  // In a normal run the record reaches the info log only; the table and the run log stay
  // untouched.
  RunPresets(host_, {0x0C01}, Running);
  EXPECT_EQ(host_.component().table_updates(), 0);
  EXPECT_TRUE(host_.component().run_log().empty());
  EXPECT_EQ(host_.component().info_log(),
            std::vector<std::wstring>{L"【DS1】【0x0C01】写入数据到关闭（Shutdown）寄存器"});

  RunPresets(host_, {0x0B07, 0x0D55}, SingleStep);
  // One table update for each of the two single-stepped records.
  EXPECT_EQ(host_.component().table_updates(), 2);
  EXPECT_TRUE(host_.component().register_table().empty());
  EXPECT_TRUE(host_.component().instruction_table().empty());
  const testhost::Table memory = host_.component().memory_table();
  ASSERT_EQ(memory.size(), 18u);
  EXPECT_EQ(memory[0], (testhost::TableRow{-1, L"MAX7219", L"", L""}));
  EXPECT_EQ(memory[13].value, L"0x07") << "Scan Limit";
  // The table shows the whole register state, including the value written during the normal run
  // before it.
  EXPECT_EQ(memory[14].value, L"0x01") << "Shutdown";
  EXPECT_EQ(memory[15].value, L"-") << "address 13 is stored but not listed";
  EXPECT_EQ(host_.component().run_log(),
            (std::vector<std::wstring>{L"【DS1】【0x0B07】写入数据到扫描限制（Scan Limit）寄存器",
                                       L"【DS1】【0x0D55】无效数据（Invalid Data），地址没有定义"}));
}

// --- The dot matrices. Group 2 (round dots) and 3 (square ones) at
// (-180, -170); dot k of column n then lies at (-180 + a_x + s + 18 n,
// -170 + a_y + 18 k).

void SetUpMatrix(TestComponent& component) {
  AddPins(component);
  // Group 0 is the origin, so groups 2 and 3 lie at 20 - 200 = -180 and 30 - 200 = -170.
  component.SetGroup(0, 200, 200);
  component.SetGroup(1, 190, 190);
  component.SetGroup(2, 20, 30);
  component.SetGroup(3, 20, 30);
}

// Samples 8 x 8 positions at a pitch of 18 and marks dots with the lit fill as '#'. The first
// position is (-176, -165), relative to group 0.
std::vector<std::string> DotGridRaster(const Frame& frame, INT group = 2) {
  return testhost::DotRaster(frame, group, -180 + 5.0 - 1.0, -170 + 5.0, 18.0, 8, 8, kLitFill);
}

// Asks for eight rows although a column has seven dots; the eighth row must come back blank, which
// shows that nothing is drawn there.
std::vector<std::string> CharCellRaster(const Frame& frame) {
  return testhost::DotRaster(frame, 2, -180 + 4.2, -170 + 8.0, 18.0, 5, 8, kLitFill);
}

TEST(Max7219DotGrid, ColumnsShowTheDigitRegisters) {
  struct Case {
    const char* name;
    std::vector<INT64> rows;
    std::vector<std::string> raster;
  };
  // Each digit register is a column, with bit 0 at the top. 0x81 therefore lights the top and
  // bottom dots of column 0. A decoded 8 lights the seven segment bits but not bit 7, while DIG7
  // is not decoded and shows all eight dots of 0xFF.
  const Case cases[] = {
      {"before the first record", {},
       {"########", "########", "########", "########", "########", "########", "########",
        "########"}},
      {"no decoding: DIG0 = 0x81",
       {0x0C01, 0x0B07, 0x0900, 0x0181},
       {"#.......", "........", "........", "........", "........", "........", "........",
        "#......."}},
      {"Code-B 8 on column 0",
       {0x0C01, 0x0B07, 0x0901, 0x0108, 0x08FF},
       {"#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#",
        ".......#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host("Max7219DotGrid");
    SetUpMatrix(host.component());
    host.Start();
    RunPresets(host, c.rows);
    EXPECT_EQ(DotGridRaster(Redraw(host)), c.raster);
  }
}

TEST(Max7219DotGrid, SquareDotsUseGroupThree) {
  TestHost host("Max7219DotGrid");
  SetUpMatrix(host.component());
  host.component().SetProperty(105, L"Shape", L"方形");
  host.Start();
  const Frame frame = Redraw(host);
  ASSERT_EQ(frame.size(), 65u);
  for (size_t i = 1; i < frame.size(); ++i) EXPECT_EQ(frame[i].group, 3);
  // No record has arrived, so all dots are still lit and the bottom row is full.
  EXPECT_EQ(DotGridRaster(frame, 3)[7], "########");
}

// The 8 x 8 grid counts bits in 32 bits: a 256-bit frame still queues, unlike
// the digit row's.
TEST(Max7219DotGrid, ReceivesLikeTheDigitRowWithAWideCount) {
  TestHost host("Max7219DotGrid");
  SetUpMatrix(host.component());
  host.Start();
  // The first 240 bits are zeros from these sixteen-bit words' point of view, and only the last 16
  // form 0x0C01.
  SendFrame(host, 0x0C01, 256);
  // A word with an undefined address is queued and logged like the others.
  SendFrame(host, 0x10FF, 16);
  EXPECT_EQ(Consumed(host), (std::vector<INT64>{0x0C01, 0x10FF}));
  EXPECT_EQ(host.component().info_log().back(),
            L"【DS1】【0x10FF】无效数据（Invalid Data），地址没有定义");
}

TEST(Max7219CharCell, KeepsTwelveBitsAndQueuesAtEveryLoadRise) {
  TestHost host("Max7219CharCell");
  SetUpMatrix(host.component());
  host.Start();
  // Sixteen bits are sent but twelve are kept: 0x1C01 becomes 0xC01, which addresses the Shutdown
  // register.
  SendFrame(host, 0x1C01, 16);
  EXPECT_EQ(host.component().info_log().back(),
            L"【DS1】【0x0C01】写入数据到关闭（Shutdown）寄存器");
  EXPECT_EQ(host.Step(Running, LoadEdge()), 0) << "LOAD stays high: no edge";
  // LOAD has to be seen low before the next high level counts as an edge.
  EXPECT_EQ(host.Step(Running, {{L"12", 4, 0}}), 0);
  EXPECT_EQ(host.Step(Running, LoadEdge()), 1) << "a LOAD pulse without clocks";
  // The second word is 0x000 and not 0xC01 again, so bits of an earlier frame do not carry over to
  // a pulse without clocks.
  EXPECT_EQ(Consumed(host), (std::vector<INT64>{0xC01, 0x000}));
  EXPECT_EQ(host.component().info_log().back(),
            L"【DS1】【0x0000】写入数据到无操作（No-Op）寄存器");
}

TEST(Max7219CharCell, FiveColumnsOfSevenDotsShowPositionsZeroToFour) {
  TestHost host("Max7219CharCell");
  SetUpMatrix(host.component());
  host.Start();
  // Scan limit 7: DIG5 to DIG7 are stored but have no column.
  RunPresets(host, {0x0C01, 0x0B07, 0x0900, 0x01FF, 0x0501, 0x0640, 0x06FF, 0x0801});
  // DIG0 = 0xFF fills the seven dots of column 0, and DIG4 = 0x01 lights the top dot of column 4.
  const Frame frame = Redraw(host);
  EXPECT_EQ(frame.size(), 1u + 5 * 7);
  EXPECT_EQ(CharCellRaster(frame), (std::vector<std::string>{
                                        "#...#", "#....", "#....", "#....", "#....", "#....",
                                        "#....", "     "}))
      << "bit 7 of DIG0 is not drawn";
  // All eight records are consumed, including the three that have no column to show.
  EXPECT_EQ(host.component().consumed().size(), 8u);
}

}  // namespace
