// The DDS chip library through the test host: serial and parallel loads on
// its pins, or pre-set DdsTuningWords, in; the frequency text, the log line
// and the register table out. Frequencies follow the datasheet's
// f = word x 125 MHz / 2^32; the chip also halves every output from 62 MHz.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TableRow;
using testhost::TestComponent;
using testhost::TestHost;

constexpr INT64 kPowerDown = INT64{1} << 34;
constexpr INT64 kControl0 = INT64{1} << 32;
constexpr INT64 kControl1 = INT64{1} << 33;

const std::wstring kLoad = L"载入40位数据";
const std::wstring kPowerDownText = L"电源关闭模式，无频率信号输出";
const std::wstring kReserved = L"写入了芯片厂商保留字，无频率信号输出";

// W_CLK on pin 1, FQ_UD on 2, RESET on 3, D0..D7 on 4..11; groups 1 and 2
// at (-10, -10) and (-50, -40).
void SetUpSymbol(TestComponent& component, INT reset_remote = 0) {
  component.SetProperty(2, L"Ref", L"DDS1");
  component.AddPin(L"1", L"W_CLK");
  component.AddPin(L"2", L"FQ_UD");
  component.AddPin(L"3", L"RESET", 0, 0, reset_remote);
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(4 + bit), L"D" + std::to_wstring(bit));
  }
  component.SetGroup(0, 200, 100);
  component.SetGroup(1, 190, 90);
  component.SetGroup(2, 150, 60);
  component.SetHexProperty(100, 0x202020);
  component.SetHexProperty(101, 0x00FF00);
}

// One sample of every pin, as a module record brings them: W_CLK, FQ_UD and
// RESET levels, the byte on D0..D7.
std::vector<PinSample> Pins(BYTE w_clk, BYTE fq_ud, uint8_t data, BYTE reset = 0) {
  std::vector<PinSample> samples = {{L"1", 4, w_clk}, {L"2", 4, fq_ud}, {L"3", 4, reset}};
  for (int bit = 0; bit < 8; ++bit) {
    samples.push_back({std::to_wstring(4 + bit), 4, static_cast<BYTE>(data >> bit & 1)});
  }
  return samples;
}

// `bits` bits of `word` on D7, bit 0 first, a W_CLK sample each.
void ShiftSerially(TestHost& host, uint64_t word, int bits = 40) {
  for (int bit = 0; bit < bits; ++bit) {
    host.Step(Running, Pins(1, 0, static_cast<uint8_t>((word >> bit & 1) << 7)));
  }
}

// FQ_UD high, then low; a W_CLK sample with D7 high rides on both steps.
void PulseFqUd(TestHost& host, BYTE reset = 0) {
  host.Step(Running, Pins(1, 1, 0x80, reset));
  host.Step(Running, Pins(1, 0, 0x80, reset));
}

std::vector<INT64> Pushed(const TestComponent& component) {
  std::vector<INT64> words;
  for (const PRODATA& record : component.consumed()) {
    EXPECT_EQ(record.type, 1);
    words.push_back(record.lldata);
  }
  return words;
}

// The frequency text of the last frame.
std::string Shown(TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  const testhost::Frame frame = host.component().last_frame();
  if (frame.size() != 2 || !frame[1].text) return "";
  return testhost::GroupText(frame[1]);
}

std::string FrequencyGroup(const std::string& text) {
  return "group 2 at (-32.3, 36) text {\"" + text + "\" 0x00FF00}";
}

TEST(DdsSynthChip, NothingIsDrawnBeforeTheFirstWord) {
  TestHost host("DdsSynthChip");
  SetUpSymbol(host.component());
  host.Start();
  EXPECT_EQ(host.interval(), 1000);
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.Refresh(), 0);
  host.component().AddPreset(1, 0);
  EXPECT_EQ(host.Step(Running), 1);
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()), std::vector<std::string>{})
      << "drawn only by Refresh";
  host.Refresh();
  EXPECT_EQ(testhost::FrameText(host.component().last_frame()),
            (std::vector<std::string>{"group 1 at (0, 60) fill {0 0x202020}",
                                      FrequencyGroup("0.000000Hz")}));
}

// Frequency texts and log texts of pre-set words, serial load.
TEST(DdsSynthChip, WordsGiveTheirFrequencyAndLogText) {
  struct Case {
    INT64 word;
    const char* shown;
    std::wstring text;
  };
  const Case cases[] = {
      {1, "0.029104Hz", kLoad},
      {34359738, "999.999989kHz", kLoad},  // 2^32 / 125, rounded
      {INT64{1} << 31, "31.250000MHz", kLoad},
      {0x10000000, "7.812500MHz", kLoad},
      // 62 MHz and up is halved; just below it is not.
      {2130303779, "31.000000MHz", kLoad},
      {2130303778, "62.000000MHz", kLoad},
      {0xFFFFFFFF, "62.500000MHz", kLoad},
      {kPowerDown | INT64{1} << 31, "0.000000Hz", kPowerDownText},
      {kControl0 | INT64{1} << 31, "0.000000Hz", kReserved},
      {kControl1 | INT64{1} << 31, "0.000000Hz", kReserved},
      // Both control bits 1: an output, but the serial load calls it reserved.
      {kControl0 | kControl1 | INT64{1} << 31, "31.250000MHz", kReserved},
      {kPowerDown | kControl0 | INT64{1} << 31, "0.000000Hz", kPowerDownText},
  };
  TestHost host("DdsSynthChip");
  SetUpSymbol(host.component());
  host.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    host.component().AddPreset(1, c.word);
    ASSERT_EQ(host.Step(Running), 1);
    EXPECT_EQ(Shown(host), FrequencyGroup(c.shown));
    const std::wstring line = host.component().info_log().back();
    EXPECT_EQ(line.substr(line.find(L"】", line.find(L"】") + 1) + 1), c.text);
  }
}

TEST(DdsSynthChip, TheParallelLoadCallsEqualControlBitsALoad) {
  struct Case {
    INT64 word;
    std::wstring text;
  };
  const Case cases[] = {
      {kControl0 | kControl1 | 1, kLoad},
      {1, kLoad},
      {kControl1 | 1, kReserved},
      {kPowerDown | 1, kPowerDownText},
  };
  for (const Case& c : cases) {
    TestHost host("DdsSynthChip");
    SetUpSymbol(host.component());
    host.component().SetProperty(102, L"Load", L"并行");
    host.component().AddPreset(1, c.word);
    host.Start();
    host.Step(Running);
    const std::wstring line = host.component().info_log().back();
    EXPECT_EQ(line.substr(line.rfind(L"】") + 1), c.text) << c.word;
  }
}

TEST(DdsSynthChip, LogsTheWholeValueAndTabulatesItsBytesInEveryRunState) {
  TestHost host("DdsSynthChip");
  SetUpSymbol(host.component());
  host.Start();
  // Phase 31, power-down, control bits 01; bit 40 lies outside the word.
  host.component().AddPreset(1, 0x1FD12345678);
  host.Step(Running);
  EXPECT_EQ(host.component().info_log(),
            std::vector<std::wstring>{L"【DDS1】【1FD12345678】" + kPowerDownText});
  EXPECT_EQ(host.component().run_log(), host.component().info_log());
  const std::wstring w0 =
      L"B7～B3为5位相位字，B2为掉电模式控制位（0为关闭，1为开启），B1～B0为控制字（用户使用不能为10或01）";
  EXPECT_EQ(host.component().register_table(),
            (testhost::Table{
                {-1, L"DdsSynthChip", L"", L""},
                {-2, L"组1", L"", L""},
                {1001, L"W0", L"0x1FD", w0},
                {1002, L"W1", L"0x12", L"32位频率字其中8位，B31～B24"},
                {1003, L"W2", L"0x34", L"32位频率字其中8位，B23～B16"},
                {1004, L"W3", L"0x56", L"32位频率字其中8位，B15～B8"},
                {1005, L"W4", L"0x78", L"32位频率字其中8位，B7～B0"},
                {-2, L"组2", L"", L""},
                {1006, L"PWR", L"1", L"掉电模式控制位，0为关闭，1为开启"},
                {1007, L"CTRL0", L"1", L"控制位0"},
                {1008, L"CTRL1", L"0", L"控制位1"},
            }));
  EXPECT_TRUE(host.component().memory_table().empty());
  EXPECT_TRUE(host.component().instruction_table().empty());
}

TEST(DdsSynthChip, ASerialLoadIsLatchedOnTheFallOfFqUd) {
  TestHost host("DdsSynthChip");
  SetUpSymbol(host.component());
  host.Start();
  ShiftSerially(host, 0x0080000000);
  EXPECT_TRUE(host.component().consumed().empty());
  PulseFqUd(host);
  EXPECT_EQ(Pushed(host.component()), std::vector<INT64>{0x0080000000})
      << "neither FQ_UD step shifted its D7 bit in";
  EXPECT_EQ(host.component().info_log().back(), L"【DDS1】【0080000000】" + kLoad);
  EXPECT_EQ(Shown(host), FrequencyGroup("31.250000MHz"));
  // A short load leaves the older bits in the high part.
  ShiftSerially(host, 0x1, 8);
  PulseFqUd(host);
  EXPECT_EQ(Pushed(host.component()).back(), 0x0100800000);
}

TEST(DdsSynthChip, AParallelLoadTakesFiveBytesW0First) {
  TestHost host("DdsSynthChip");
  SetUpSymbol(host.component());
  host.component().SetProperty(102, L"Load", L"并行");
  host.Start();
  // Six bytes: the first falls out of the word.
  for (uint8_t byte : {0xEE, 0x03, 0x80, 0x00, 0x00, 0x01}) host.Step(Running, Pins(1, 0, byte));
  PulseFqUd(host);
  EXPECT_EQ(Pushed(host.component()), std::vector<INT64>{0x0380000001});
  EXPECT_EQ(Shown(host), FrequencyGroup("31.250000MHz")) << "control bits 11 load in parallel";
}

TEST(DdsSynthChip, AConnectedResetHighBlocksTheLatch) {
  struct Case {
    const char* name;
    INT remote;
    BYTE reset;
    size_t pushed;
  };
  const Case cases[] = {
      {"connected, high", 3, 1, 0},
      {"connected, low", 3, 0, 1},
      {"not connected, high", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host("DdsSynthChip");
    SetUpSymbol(host.component(), c.remote);
    host.component().ConnectModule();
    host.Start();
    ShiftSerially(host, 0x55, 8);
    PulseFqUd(host, c.reset);
    EXPECT_EQ(host.component().consumed().size(), c.pushed);
  }
}

TEST(DdsSynthChip, TheTextTakesTheBodyColourWithoutItsOwn) {
  TestHost host("DdsSynthChip");
  TestComponent& component = host.component();
  component.SetGroup(0, 200, 100);
  component.SetGroup(1, 190, 90);
  component.SetGroup(2, 150, 60);
  component.SetHexProperty(100, 0x123456);
  component.AddPreset(1, 0);
  host.Start();
  host.Step(Running);
  EXPECT_EQ(Shown(host), "group 2 at (-32.3, 36) text {\"0.000000Hz\" 0x123456}");
}

}  // namespace
