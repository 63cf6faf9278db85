// The seven-segment digit models through the test host: the single digit
// on its pins, the shift-register chain and the directly scanned row. A
// digit is read as the letters of its lit segments ("abdeg" is a 2, "p" the
// point); segment a is the top bar, b to f go round clockwise and g is the
// middle bar, as on a real digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_convert.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

constexpr COLORREF kLitFill = 0x0000FF;
constexpr COLORREF kDarkFill = 0x000040;

// Segment bytes in pin order (bit 0 segment a ... bit 6 g, bit 7 the point).
constexpr uint8_t kDigitBytes[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Groups 1 to 10 at distinct places; the five colours.
void SetUpSymbol(TestComponent& component) {
  component.SetGroup(0, 700, 200);
  for (int group = 1; group <= 10; ++group) {
    component.SetGroup(group, 700 - 10 * group, 200 - group);
  }
  const COLORREF colours[] = {0x202020, kLitFill, 0x0000C0, kDarkFill, 0x000030};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
}

// Which segment each group is: on the single digit groups 8 down to 2 are
// segments a to g, on the other digits groups 2 up to 8.
enum class Groups { kUp, kDown };

// The digits of a frame after the body (eight draws each), left to right:
// the letters of the lit segments in order, "p" for a lit point or colon; digits
// separated by blanks.
std::string Digits(const Frame& frame, Groups groups = Groups::kUp) {
  std::vector<std::pair<double, std::string>> digits;
  for (size_t i = 1; i < frame.size(); ++i) {
    const testhost::DrawnGroup& drawn = frame[i];
    if ((i - 1) % 8 == 0) digits.push_back({drawn.dx, ""});
    if (drawn.fill->color == kLitFill) {
      const int segment = groups == Groups::kUp ? drawn.group - 2 : 8 - drawn.group;
      digits.back().second += drawn.group <= 8 ? static_cast<char>('a' + segment) : 'p';
    }
  }
  std::sort(digits.begin(), digits.end());
  for (auto& digit : digits) std::sort(digit.second.begin(), digit.second.end());
  std::string row;
  for (size_t i = 0; i < digits.size(); ++i) row += (i == 0 ? "" : " ") + digits[i].second;
  return row;
}

std::string Redrawn(TestHost& host, Groups groups = Groups::kUp) {
  EXPECT_EQ(host.Refresh(), 1);
  return Digits(host.component().last_frame(), groups);
}

std::vector<std::string> InfoLog(TestHost& host) {
  std::vector<std::string> lines;
  for (const std::wstring& line : host.component().info_log()) {
    lines.push_back(platform::WideToUtf8(line));
  }
  return lines;
}

// ---------------------------------------------------------------- SevenSegDigit

const wchar_t* const kSegmentPins[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"};

void AddSegmentPins(TestComponent& component, int count = 8) {
  for (int bit = 0; bit < count; ++bit) {
    component.AddPin(std::to_wstring(bit + 1), kSegmentPins[bit]);
  }
}

// The byte on pins A (bit 0) to H (or the first `count`), as the module's
// periodic report.
std::vector<PinSample> PinByte(uint8_t byte, int count = 8) {
  std::vector<PinSample> samples;
  for (int bit = 0; bit < count; ++bit) {
    samples.push_back({std::to_wstring(bit + 1), 2, static_cast<BYTE>(byte >> bit & 1)});
  }
  return samples;
}

struct SingleDigit : testing::Test {
  void Start(const wchar_t* anode = nullptr, const wchar_t* point = nullptr) {
    SetUpSymbol(host.component());
    AddSegmentPins(host.component());
    if (anode != nullptr) host.component().SetProperty(105, L"Anode", anode);
    if (point != nullptr) host.component().SetProperty(106, L"Point", point);
    host.Start();
  }
  TestHost host{"SevenSegDigit"};
};

// On a real digit pin A is the top bar, G the middle bar and H the point:
// pins A, B, D, E and G make a 2, not another shape.
TEST_F(SingleDigit, EachPinLightsItsOwnSegmentOfARealDigit) {
  Start();
  const struct {
    uint8_t pins;
    const char* digit;
  } cases[] = {{0x01, "a"},  {0x40, "g"},      {0x80, "p"},       {0x5B, "abdeg"},
               {0x06, "bc"}, {0x3F, "abcdef"}, {0xFF, "abcdefgp"}};
  for (const auto& c : cases) {
    EXPECT_EQ(host.Step(Running, PinByte(c.pins)), 1);
    EXPECT_EQ(Redrawn(host, Groups::kDown), c.digit) << std::hex << int{c.pins};
  }
  // Pins 0x06 light groups 7 and 6; the top, middle and bottom bars by their
  // anchors: group 8 above 2 above 5.
  host.Step(Running, PinByte(0x06));
  ASSERT_EQ(host.Refresh(), 1);
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 9u);
  for (size_t i = 1; i <= 7; ++i) {
    const bool lit = frame[i].group == 7 || frame[i].group == 6;
    EXPECT_EQ(frame[i].fill->color, lit ? kLitFill : kDarkFill) << frame[i].group;
  }
  EXPECT_EQ(testhost::GroupText(frame[7]).substr(0, 23), "group 8 at (-41.6, 3.2)");
  EXPECT_LT(frame[7].dy, frame[1].dy);
  EXPECT_LT(frame[1].dy, frame[4].dy);
}

TEST_F(SingleDigit, PolarityDecidesWhichLevelLightsASegment) {
  const struct {
    const wchar_t* anode;
    uint8_t pins;
    const char* digit;
  } cases[] = {
      {nullptr, 0x06, "bc"}, {L"共阳", 0xFF, ""},   {L"共阳", 0x00, "abcdefgp"},
      {L"共阳", 0xF9, "bc"}, {L"共阴", 0x06, "bc"}, {L"共阳", 0xA4, "abdeg"},
  };
  for (const auto& c : cases) {
    TestHost digit("SevenSegDigit");
    SetUpSymbol(digit.component());
    AddSegmentPins(digit.component());
    if (c.anode != nullptr) digit.component().SetProperty(105, L"Anode", c.anode);
    digit.Start();
    digit.Step(Running, PinByte(c.pins));
    EXPECT_EQ(Redrawn(digit, Groups::kDown), c.digit) << std::hex << int{c.pins};
  }
}

TEST_F(SingleDigit, ShowsEverySegmentUntilTheFirstRecord) {
  Start();
  EXPECT_EQ(Redrawn(host, Groups::kDown), "abcdefgp");
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0) << "nothing changes without records";
  const Frame frame = host.component().last_frame();
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (-10, -1) fill {0 0x202020}");
}

TEST_F(SingleDigit, QueuesTheFirstReadingAndThenOnlyChanges) {
  Start();
  EXPECT_EQ(host.Step(Running, PinByte(0x00)), 1) << "the first reading, even 0";
  EXPECT_EQ(Redrawn(host, Groups::kDown), "");
  EXPECT_EQ(host.Step(Running, PinByte(0x00)), 0);
  EXPECT_EQ(host.Step(Running, PinByte(0x4F)), 1);
  EXPECT_EQ(host.Step(Running, PinByte(0x4F)), 0);
  EXPECT_EQ(Redrawn(host, Groups::kDown), "abcdg");
  EXPECT_EQ(host.component().consumed().size(), 2u);
}

TEST_F(SingleDigit, PresetRowsAreShownOneAStep) {
  host.component().AddPreset(1, 0x06);
  host.component().AddPreset(1, 0x15B);  // bits above the byte are not segments
  Start();
  host.Step(Running);
  EXPECT_EQ(Redrawn(host, Groups::kDown), "bc");
  host.Step(Running);
  EXPECT_EQ(Redrawn(host, Groups::kDown), "abdeg");
}

TEST_F(SingleDigit, ThePointIsDrawnWhereTheDotStyleSays) {
  const struct {
    const wchar_t* style;
    const char* point;
  } cases[] = {{nullptr, "group 9 at (-11.35, 90.3)"},
               {L"中冒号", "group 10 at (-16.81, 27.95)"},
               {L"上小数点", "group 9 at (0.69, 1.95)"}};
  for (const auto& c : cases) {
    TestHost digit("SevenSegDigit");
    SetUpSymbol(digit.component());
    AddSegmentPins(digit.component());
    if (c.style != nullptr) digit.component().SetProperty(106, L"Point", c.style);
    digit.Start();
    digit.Step(Running, PinByte(0x80));
    ASSERT_EQ(digit.Refresh(), 1);
    const Frame frame = digit.component().last_frame();
    EXPECT_EQ(Digits(frame, Groups::kDown), "p");
    EXPECT_EQ(testhost::GroupText(frame.back()).substr(0, std::string(c.point).size()), c.point);
  }
}

TEST_F(SingleDigit, WithoutAllItsPinsOnlyPresetRowsAreShown) {
  SetUpSymbol(host.component());
  AddSegmentPins(host.component(), 7);  // no H
  host.component().AddPreset(1, 0x07);
  host.Start();
  EXPECT_EQ(host.Step(Running, PinByte(0x3F, 7)), 1);
  EXPECT_EQ(host.Step(Running, PinByte(0x06, 7)), 0);
  EXPECT_EQ(Redrawn(host, Groups::kDown), "abc");
}

// ------------------------------------------------------------- ShiftChainDigits

// MR# 10, OE# 13, SH_CP 11, ST_CP 12, DS 14; on the module when `remote`.
void AddChainPins(TestComponent& component, bool remote) {
  const struct {
    const wchar_t* number;
    const wchar_t* name;
    INT remote;
  } pins[] = {{L"10", L"MR#", 11},
              {L"13", L"OE#", 7},
              {L"11", L"SH_CP", 4},
              {L"12", L"ST_CP", 15},
              {L"14", L"DS", 2}};
  for (const auto& pin : pins) {
    component.AddPin(pin.number, pin.name, 0, 0, remote ? pin.remote : 0);
  }
  if (remote) component.ConnectModule();
}

struct ShiftChain : testing::Test {
  void Start(const wchar_t* digits = nullptr, bool remote = false) {
    SetUpSymbol(host.component());
    AddChainPins(host.component(), remote);
    if (digits != nullptr) host.component().SetProperty(5, L"SimParam", digits);
    host.Start();
  }
  // One SH_CP clock with DS = `bit`, ST_CP low and unchanged.
  void Clock(int bit) {
    host.Step(Running, {{L"11", 4, 1}, {L"12", 4, 0}, {L"14", 4, static_cast<BYTE>(bit)}});
  }
  // A periodic report of every pin: MR#, OE#, the clocks low and DS low.
  void Report(int master_reset, int output_enable) {
    host.Step(Running, {{L"10", 1, static_cast<BYTE>(master_reset)},
                        {L"13", 1, static_cast<BYTE>(output_enable)},
                        {L"11", 1, 0},
                        {L"12", 1, 0},
                        {L"14", 1, 0}});
  }
  // `bits` bits of `word`, the highest first, then ST_CP high and low.
  void ShiftAndLatch(uint64_t word, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) Clock(static_cast<int>(word >> bit & 1));
    host.Step(Running, {{L"12", 4, 1}});
    host.Step(Running, {{L"12", 4, 0}});
  }
  TestHost host{"ShiftChainDigits"};
};

TEST_F(ShiftChain, EightClocksAndAFallingLatchShowOneDigit) {
  Start();
  EXPECT_EQ(Redrawn(host), "") << "dark until the first record";
  ShiftAndLatch(0x80, 8);
  EXPECT_EQ(host.component().consumed().back().lldata, 0x80);
  EXPECT_EQ(InfoLog(host), std::vector<std::string>{"【U1】【80】显示数据"});
  EXPECT_EQ(Redrawn(host), "p");
  ShiftAndLatch(0x3F, 8);
  EXPECT_EQ(Redrawn(host), "abcdef") << "bit 0 lights group 2, the top bar";
}

TEST_F(ShiftChain, ALatchEdgeStopsItsSampleFromShifting) {
  Start();
  for (int i = 0; i < 3; ++i) Clock(1);
  host.Step(Running, {{L"11", 4, 1}, {L"12", 4, 1}, {L"14", 4, 1}});  // rises: no shift
  EXPECT_TRUE(host.component().queue().empty()) << "a rising latch queues nothing";
  host.Step(Running, {{L"11", 4, 1}, {L"12", 4, 0}, {L"14", 4, 1}});  // falls: latch, no shift
  ASSERT_EQ(host.component().consumed().size(), 1u);
  EXPECT_EQ(host.component().consumed()[0].lldata, 0x07);
  Clock(0);
  ShiftAndLatch(0, 0);
  EXPECT_EQ(host.component().consumed().back().lldata, 0x0E) << "the register is kept";
}

// 74HC595 chain, 32 bits: the last byte shifted in is digit 0, the rightmost.
TEST_F(ShiftChain, FourDigitsTakeTheirBytesFromTheRight) {
  Start(L"4X1");
  ShiftAndLatch(0x664F5B06, 32);
  EXPECT_EQ(InfoLog(host), std::vector<std::string>{"【U1】【664F5B06】显示数据"});
  EXPECT_EQ(Redrawn(host), "bcfg abcdg abdeg bc");
  const Frame frame = host.component().last_frame();
  ASSERT_EQ(frame.size(), 1u + 4 * 8);
  EXPECT_NEAR(frame[1].dx - frame[25].dx, 3 * 73.1, 1e-9) << "digit 0 is the rightmost";
}

TEST_F(ShiftChain, TheLogShowsTwoHexDigitsPerDigit) {
  const struct {
    const wchar_t* digits;
    const char* line;
    size_t draws;
  } cases[] = {{nullptr, "【U1】【EF】显示数据", 9},
               {L"1X1", "【U1】【EF】显示数据", 9},
               {L"2X1", "【U1】【CDEF】显示数据", 17},
               {L"4X1", "【U1】【89ABCDEF】显示数据", 33},
               {L"8X1", "【U1】【0123456789ABCDEF】显示数据", 65},
               {L"3X1", "【U1】【EF】显示数据", 9}};
  for (const auto& c : cases) {
    TestHost chain("ShiftChainDigits");
    SetUpSymbol(chain.component());
    AddChainPins(chain.component(), false);
    if (c.digits != nullptr) chain.component().SetProperty(5, L"SimParam", c.digits);
    chain.component().AddPreset(1, 0x0123456789ABCDEF);
    chain.Start();
    EXPECT_EQ(chain.Step(Running), 1);
    EXPECT_EQ(InfoLog(chain), std::vector<std::string>{c.line});
    ASSERT_EQ(chain.Refresh(), 1);
    EXPECT_EQ(chain.component().last_frame().size(), c.draws);
  }
}

TEST_F(ShiftChain, OutputEnableOnTheModuleBlanksTheDigitsWhileHigh) {
  Start(nullptr, true);
  EXPECT_EQ(Redrawn(host), "");
  Report(1, 0);
  ShiftAndLatch(0x06, 8);
  EXPECT_EQ(Redrawn(host), "bc");
  Report(1, 1);
  EXPECT_EQ(Redrawn(host), "");
  Report(1, 0);
  EXPECT_EQ(Redrawn(host), "bc") << "the last data again, without a new record";
  EXPECT_EQ(host.component().consumed().size(), 1u);
}

TEST_F(ShiftChain, OnTheModuleTheDigitsWaitForOutputEnableAndShiftingForMasterReset) {
  Start(nullptr, true);
  host.component().AddPreset(1, 0xFF);
  host.Step(Running);
  EXPECT_EQ(Redrawn(host), "") << "OE# not read low yet";
  ShiftAndLatch(0xFF, 8);
  EXPECT_EQ(host.component().consumed().back().lldata, 0) << "MR# never read high";
  Report(1, 0);
  ShiftAndLatch(0x5B, 8);
  EXPECT_EQ(Redrawn(host), "abdeg");
  Report(0, 0);
  ShiftAndLatch(0xFF, 8);
  EXPECT_EQ(host.component().consumed().back().lldata, 0x5B) << "MR# low stops shifting";
}

TEST_F(ShiftChain, OffTheModuleMasterResetAndOutputEnableAreNotRead) {
  Start();
  Report(0, 1);
  ShiftAndLatch(0x06, 8);
  EXPECT_EQ(Redrawn(host), "bc");
}

TEST_F(ShiftChain, EveryStepRedraws) {
  Start();
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(host.Step(Running), 0);
    EXPECT_EQ(host.Refresh(), 1);
  }
}

TEST_F(ShiftChain, CommonAnodeDigitsLightOnLowBits) {
  host.component().SetProperty(105, L"Anode", L"共阳");
  host.component().AddPreset(1, 0xF9);
  Start();
  host.Step(Running);
  EXPECT_EQ(Redrawn(host), "bc");
}

// -------------------------------------------------------------- ScannedDigitRow

const wchar_t* const kScanSegmentPins[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"DP"};

// Segment pins 1 to 8, select pins "1" to "N" numbered 9 on, `missing`
// left out.
void AddScanPins(TestComponent& component, int selects, int missing = 0) {
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(bit + 1), kScanSegmentPins[bit]);
  }
  for (int select = 1; select <= selects; ++select) {
    if (select != missing) component.AddPin(std::to_wstring(8 + select), std::to_wstring(select));
  }
}

// The select byte on "1" (bit 0) to "8" and the segment byte, as pin levels.
std::vector<PinSample> ScanSample(uint8_t selects, uint8_t segments, int select_count = 8) {
  std::vector<PinSample> samples;
  for (int bit = 0; bit < 8; ++bit) {
    samples.push_back({std::to_wstring(bit + 1), 2, static_cast<BYTE>(segments >> bit & 1)});
  }
  for (int select = 0; select < select_count; ++select) {
    samples.push_back({std::to_wstring(9 + select), 2, static_cast<BYTE>(selects >> select & 1)});
  }
  return samples;
}

struct ScannedRow : testing::Test {
  void Start(const wchar_t* digits, const wchar_t* anode = nullptr) {
    SetUpSymbol(host.component());
    AddScanPins(host.component(), 8);
    host.component().SetProperty(5, L"SimParam", digits);
    if (anode != nullptr) host.component().SetProperty(105, L"Anode", anode);
    host.Start();
  }
  TestHost host{"ScannedDigitRow"};
};

// The target lights "4" to "1" in turn (digit 3, the leftmost, first) with
// 1, 2, 3 and 4, and starts the next round: the cycle of five steps ends
// with the row showing 1234.
TEST_F(ScannedRow, AFourDigitScanShowsItsDigitsAtTheEndOfTheCycle) {
  Start(L"4X1");
  const uint8_t rounds[][2] = {{0xF7, kDigitBytes[1]},
                               {0xFB, kDigitBytes[2]},
                               {0xFD, kDigitBytes[3]},
                               {0xFE, kDigitBytes[4]},
                               {0xF7, kDigitBytes[1]}};
  for (int step = 0; step < 4; ++step) {
    EXPECT_EQ(host.Step(Running, ScanSample(rounds[step][0], rounds[step][1])), 0);
    EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the cycle ends";
  }
  EXPECT_EQ(host.Step(Running, ScanSample(rounds[4][0], rounds[4][1])), 1);
  EXPECT_EQ(Redrawn(host), "bc abdeg abcdg bcfg");
  EXPECT_EQ(host.component().consumed().size(), 5u) << "one word per select change";
}

TEST_F(ScannedRow, EachStepLogsItsWordOrThatThereWasNone) {
  Start(L"2X1");
  host.Step(Running, ScanSample(0xFE, 0x06));
  host.Step(Running);
  EXPECT_EQ(InfoLog(host), (std::vector<std::string>{"【U1】【FE06】显示数据（低8位为段驱动电平）",
                                                     "【U1】（缓冲区中）无显示数据"}));
  EXPECT_TRUE(host.component().run_log().empty());
}

TEST_F(ScannedRow, SegmentChangesAloneQueueNothing) {
  Start(L"2X1");
  host.Step(Running, ScanSample(0xFE, 0x06));
  host.Step(Running, ScanSample(0xFE, 0x5B));
  host.Step(Running, ScanSample(0xFE, 0x4F));
  EXPECT_EQ(host.component().consumed().size(), 1u);
}

// Three words of one cycle of two digits: every digit whose select line is
// active takes the segment byte.
TEST_F(ScannedRow, DigitsWithActiveSelectsTakeTheWord) {
  const struct {
    const wchar_t* anode;
    uint16_t word;
    const char* row;
  } cases[] = {
      {nullptr, 0xFC06, "bc bc"},  // "1" and "2" low: both selected
      {nullptr, 0xFD06, "bc "},    // "2", the left digit
      {nullptr, 0xFF06, " "},      // none
      {L"共阳", 0x01F9, " bc"},    // "1" high; low segments light
      {L"共阳", 0x0300, "abcdefgp abcdefgp"},
  };
  for (const auto& c : cases) {
    TestHost row("ScannedDigitRow");
    SetUpSymbol(row.component());
    AddScanPins(row.component(), 8);
    row.component().SetProperty(5, L"SimParam", L"2X1");
    if (c.anode != nullptr) row.component().SetProperty(105, L"Anode", c.anode);
    for (int i = 0; i < 3; ++i) row.component().AddPreset(1, c.word);
    row.Start();
    row.Step(Running);
    row.Step(Running);
    EXPECT_EQ(row.Step(Running), 1);
    EXPECT_EQ(Redrawn(row), c.row) << std::hex << c.word;
  }
}

// A step without a word deselects every digit: common-cathode digits go
// dark at once, common-anode ones keep their segments until the next cycle
// starts.
TEST_F(ScannedRow, AStepWithoutAWordDarkensOnlyCommonCathodeDigits) {
  for (const wchar_t* anode : {L"", L"共阳"}) {
    TestHost row("ScannedDigitRow");
    SetUpSymbol(row.component());
    AddScanPins(row.component(), 8);
    row.component().SetProperty(5, L"SimParam", L"2X1");
    row.component().SetProperty(105, L"Anode", anode);
    const bool cathode = anode[0] == 0;
    row.component().AddPreset(1, cathode ? 0xFE06 : 0x01F9);
    row.component().AddPreset(1, cathode ? 0xFD5B : 0x02A4);
    row.Start();
    row.Step(Running);
    row.Step(Running);
    EXPECT_EQ(row.Step(Running), 1);
    EXPECT_EQ(Redrawn(row), cathode ? " " : "abdeg bc");
  }
}

TEST_F(ScannedRow, WithoutInputEachCycleDrawsOneDarkFrame) {
  Start(L"8X1");
  for (int step = 1; step <= 18; ++step) {
    EXPECT_EQ(host.Step(Running), step % 9 == 0 ? 1 : 0) << step;
    EXPECT_EQ(host.Refresh(), step % 9 == 0 ? 1 : 0) << step;
  }
  EXPECT_EQ(Digits(host.component().last_frame()), "       ");
  EXPECT_EQ(host.component().frames().size(), 2u);
}

// The cycle's start darkens the digits only once the last picture has been
// drawn; until then the old segments stay and the new words draw over them.
TEST_F(ScannedRow, AnUndrawnPictureIsKeptIntoTheNextCycle) {
  Start(L"2X1");
  for (int word : {0xFE06, 0xFD5B, 0xFE06, 0xFF00, 0xFF00, 0xFF00, 0xFE4F, 0xFF00, 0xFF00}) {
    host.component().AddPreset(1, word);
  }
  for (int step = 0; step < 6; ++step) host.Step(Running);  // two cycles, not drawn
  EXPECT_EQ(Redrawn(host), "abdeg bc");
  for (int step = 0; step < 3; ++step) host.Step(Running);
  EXPECT_EQ(Redrawn(host), " abcdg") << "darkened at the drawn cycle's start";
}

TEST_F(ScannedRow, AMissingSelectPinShiftsTheLaterSelectsDown) {
  SetUpSymbol(host.component());
  AddScanPins(host.component(), 4, 2);  // "1", "3", "4"
  host.component().SetProperty(5, L"SimParam", L"4X1");
  host.Start();
  host.component().ApplyInputSnapshot({{L"9", 2, 1}, {L"11", 2, 1}, {L"12", 2, 1}});
  host.Step(Running, {{L"1", 2, 1}, {L"11", 2, 0}});  // "3" low
  EXPECT_EQ(host.component().consumed().back().lldata, 0x0501) << "select bits compacted";
}

}  // namespace
