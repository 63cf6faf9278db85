// The SSD1306 OLED model library, loaded through the test host: bytes on the
// 4-wire and 3-wire SPI, I2C, 6800 and 8080 buses and pre-set rows in; the
// records it queues, its log lines and the 128 x 64 dots of the panel out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/received_bytes.h"

namespace {

using testhost::PinSample;
using Raster = std::vector<std::string>;
using received_bytes::Byte;
using received_bytes::Received;
using received_bytes::RunQueue;
using received_bytes::Steps;

constexpr COLORREF kLitFill = 0xFFE0A0;
constexpr double kDotsX = -10 + 15.0;
constexpr double kDotsY = -10 + 19.9;

// Pins: 1 CS#, 2 RES#, 3 D/C#, 4 R/W#, 5 E/RD#, 6-13 D0-D7, 14-16 BS0-BS2.
enum : int { kCs = 0, kRes, kDc, kRw, kErd, kD0, kD1, kD2 };
constexpr int kLevels = 13;

void SetUpPanel(testhost::TestComponent& component, const std::wstring& bus,
                std::vector<INT> bs_remote = {0, 0, 0}) {
  component.SetProperty(2, L"Ref", L"OLED1");
  const wchar_t* names[] = {L"CS#", L"RES#", L"D/C#", L"R/W#", L"E/RD#", L"D0", L"D1", L"D2",
                            L"D3",  L"D4",   L"D5",   L"D6",   L"D7"};
  for (int pin = 0; pin < kLevels; ++pin) {
    component.AddPin(std::to_wstring(pin + 1), names[pin], 0, 0, pin + 1);
  }
  for (int bs = 0; bs < 3; ++bs) {
    component.AddPin(std::to_wstring(14 + bs), L"BS" + std::to_wstring(bs), 0, 0,
                     bs_remote[static_cast<size_t>(bs)]);
  }
  component.SetGroup(0, 400, 250);
  component.SetGroup(1, 390, 240);
  component.SetGroup(2, 390, 240);
  const COLORREF colours[] = {0x101010, kLitFill, 0x808080, 0x202020, 0x303030};
  for (int i = 0; i < 5; ++i) component.SetHexProperty(100 + i, colours[i]);
  component.SetProperty(106, L"Bus", bus);
}

// Drives the thirteen bus pins one step at a time, every pin sampled (kind
// 4) in every step, so an edge is a change since the step before.
class Wire {
 public:
  Wire() {
    level_[kRes] = 1;
    level_[kCs] = 0;
  }
  void Set(int pin, int level) { level_[pin] = static_cast<BYTE>(level); }
  void SetBus(uint8_t byte) {
    for (int bit = 0; bit < 8; ++bit) level_[kD0 + bit] = (byte >> bit) & 1;
  }
  void Step() {
    std::vector<PinSample> samples;
    for (int pin = 0; pin < kLevels; ++pin) samples.push_back({std::to_wstring(pin + 1), 4, level_[pin]});
    steps_.push_back(samples);
  }
  Steps steps() const { return steps_; }

 private:
  BYTE level_[kLevels] = {};
  Steps steps_;
};

// Rising D0 edges shift D1 in: eight bits with D/C# (4-wire) or nine with
// the type first (3-wire).
Steps Spi(const std::vector<Byte>& bytes, bool three_wire) {
  Wire wire;
  for (const auto& [type, byte] : bytes) {
    std::vector<int> bits;
    if (three_wire) bits.push_back(type);
    for (int bit = 7; bit >= 0; --bit) bits.push_back((byte >> bit) & 1);
    wire.Set(kDc, type);
    for (int bit : bits) {
      wire.Set(kD0, 0);
      wire.Set(kD1, bit);
      wire.Step();
      wire.Set(kD0, 1);
      wire.Step();
    }
  }
  return wire.steps();
}

// Each byte on D0-D7 with the strobe pin at `first`, then at `second`. On
// the 8080 bus (strobe R/W#) E/RD#, the read strobe, stays high: a write.
Steps Strobed(const std::vector<Byte>& bytes, int strobe, int first, int second) {
  Wire wire;
  if (strobe == kRw) wire.Set(kErd, 1);
  for (const auto& [type, byte] : bytes) {
    wire.Set(kDc, type);
    wire.SetBus(byte);
    wire.Set(strobe, first);
    wire.Step();
    wire.Set(strobe, second);
    wire.Step();
  }
  return wire.steps();
}

// 8080: the byte is latched on the rising edge of R/W#; 6800 on the falling
// edge of E/RD#.
Steps Parallel(const std::vector<Byte>& bytes, bool m6800) {
  return m6800 ? Strobed(bytes, kErd, 1, 0) : Strobed(bytes, kRw, 0, 1);
}

// One I2C transfer per run of bytes of one type: start, the address byte,
// a control byte (0x00 commands, 0x40 data), the bytes, each followed by an
// acknowledge clock, then a stop.
Steps I2c(const std::vector<Byte>& bytes, uint8_t address = 0x78) {
  Wire wire;
  wire.Set(kD0, 1);
  wire.Set(kD1, 1);
  wire.Step();
  const auto clock_byte = [&wire](uint8_t byte) {
    for (int bit = 8; bit >= 0; --bit) {  // bit -1 is the acknowledge clock
      wire.Set(kD0, 0);
      wire.Step();
      wire.Set(kD1, bit > 0 ? (byte >> (bit - 1)) & 1 : 0);
      wire.Step();
      wire.Set(kD0, 1);
      wire.Step();
    }
  };
  for (size_t i = 0; i < bytes.size();) {
    wire.Set(kD1, 0);  // start: SDA falls while SCL is high
    wire.Step();
    clock_byte(address);
    const INT type = bytes[i].first;
    clock_byte(type == 1 ? 0x40 : 0x00);
    for (; i < bytes.size() && bytes[i].first == type; ++i) clock_byte(bytes[i].second);
    wire.Set(kD0, 0);
    wire.Step();
    wire.Set(kD1, 0);
    wire.Step();
    wire.Set(kD0, 1);
    wire.Step();
    wire.Set(kD1, 1);  // stop: SDA rises while SCL is high
    wire.Step();
  }
  return wire.steps();
}

Raster Dots(testhost::TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::DotRaster(host.component().last_frame(), 2, kDotsX, kDotsY, 2.5, 128, 64,
                             kLitFill);
}

const std::vector<Byte> kStream = {{0, 0xAE}, {0, 0x8D}, {0, 0x14}, {0, 0xAF},
                                   {1, 0x55}, {1, 0xFF}, {1, 0x00}, {0, 0xA7},
                                   {1, 0x81}};

TEST(Ssd1306Panel, EveryBusCarriesTheSameBytes) {
  const std::pair<const wchar_t*, Steps> buses[] = {
      {L"SPI4", Spi(kStream, false)},  {L"spi3", Spi(kStream, true)},
      {L"8080", Parallel(kStream, false)}, {L"6800", Parallel(kStream, true)},
      {L"i2c", I2c(kStream)},
  };
  for (const auto& [bus, steps] : buses) {
    SCOPED_TRACE(testing::Message() << std::string(bus, bus + wcslen(bus)));
    testhost::TestHost host("Ssd1306Panel");
    SetUpPanel(host.component(), bus);
    host.Start();
    EXPECT_EQ(Received(host, steps), kStream);
  }
}

struct ReceiverCase {
  const char* what;
  const wchar_t* bus;
  Steps steps;
  std::vector<Byte> bytes;
};

Steps Deselected(Steps steps, size_t from) {
  for (size_t i = from; i < steps.size(); ++i) steps[i][kCs].level = 1;
  return steps;
}

// The first step deselects the chip, so the strobe's first level is no edge.
Steps FirstDeselected(Steps steps) {
  steps[0][kCs].level = 1;
  return steps;
}

Steps ResetLow(Steps steps) {
  for (auto& samples : steps) samples[kRes].level = 0;
  return steps;
}

Steps Concat(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Ssd1306Panel, Receivers) {
  const Steps whole_byte = Spi({{0, 0xFF}}, false);
  const Steps half_byte(whole_byte.begin(), whole_byte.begin() + 8);
  const ReceiverCase cases[] = {
      {"4-wire: 1,0,1,0,1,1,1,1 with D/C# low is command 0xAF", L"SPI4", Spi({{0, 0xAF}}, false),
       {{0, 0xAF}}},
      {"4-wire: CS# high drops the partial byte", L"SPI4",
       Concat(Deselected(half_byte, 7), Spi({{1, 0x3C}}, false)), {{1, 0x3C}}},
      {"4-wire does not need RES#", L"SPI4", ResetLow(Spi({{1, 0x3C}}, false)), {{1, 0x3C}}},
      {"3-wire: first bit 1 then 0x55 is data 0x55", L"SPI3", Spi({{1, 0x55}}, true),
       {{1, 0x55}}},
      {"3-wire needs RES# high", L"SPI3", ResetLow(Spi({{1, 0x55}}, true)), {}},
      {"8080 needs RES# high", L"8080", ResetLow(Parallel({{1, 0x3C}}, false)), {}},
      {"8080: a falling R/W# edge pushes nothing", L"8080",
       FirstDeselected(Strobed({{1, 0x3C}}, kRw, 1, 0)), {}},
      {"6800: a rising E/RD# edge pushes nothing", L"6800", Strobed({{1, 0x3C}}, kErd, 0, 1), {}},
      {"I2C: the address's read bit is ignored", L"I2C", I2c({{0, 0xAF}}, 0x79), {{0, 0xAF}}},
      {"I2C: another address is clocked and dropped", L"I2C", I2c({{0, 0xAF}}, 0x7A), {}},
      {"I2C: a stop returns to idle, the next start begins again", L"I2C",
       I2c({{0, 0xAF}, {1, 0x01}, {1, 0x02}, {0, 0xA6}}),
       {{0, 0xAF}, {1, 0x01}, {1, 0x02}, {0, 0xA6}}},
      {"I2C needs RES# high", L"I2C", ResetLow(I2c({{0, 0xAF}})), {}},
  };
  for (const ReceiverCase& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Ssd1306Panel");
    SetUpPanel(host.component(), c.bus);
    host.Start();
    EXPECT_EQ(Received(host, c.steps), c.bytes);
  }
}

TEST(Ssd1306Panel, LongI2cTransfersStayInStep) {
  std::vector<Byte> bytes(8000, Byte{1, 0});
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i].second = static_cast<uint8_t>(i * 7);
  testhost::TestHost host("Ssd1306Panel");
  SetUpPanel(host.component(), L"I2C");
  host.Start();
  EXPECT_EQ(Received(host, I2c(bytes)), bytes);
}

TEST(Ssd1306Panel, TheI2cAddressProperty) {
  testhost::TestHost host("Ssd1306Panel");
  SetUpPanel(host.component(), L"I2C");
  host.component().SetProperty(107, L"Address", L"1", testhost::PropertyKind::kDecimal);
  host.Start();
  EXPECT_EQ(Received(host, Concat(I2c({{0, 0xAF}}), I2c({{0, 0xA5}}, 0x7A))),
            (std::vector<Byte>{{0, 0xA5}}));
}

TEST(Ssd1306Panel, BusSelectPinsOverrideTheProperty) {
  struct Case {
    const char* what;
    std::vector<INT> remote;
    std::vector<BYTE> levels;  // BS0, BS1, BS2
    Steps steps;
    std::vector<Byte> bytes;
  };
  const Case cases[] = {
      {"0 1 0 chooses I2C", {14, 15, 16}, {0, 1, 0}, I2c({{0, 0xAF}}), {{0, 0xAF}}},
      {"1 1 1 keeps the property's 8080", {14, 15, 16}, {1, 1, 1}, Parallel({{0, 0xAF}}, false),
       {{0, 0xAF}}},
      {"0 0 0 chooses 4-wire SPI", {14, 15, 16}, {0, 0, 0}, Spi({{1, 0x3C}}, false), {{1, 0x3C}}},
      {"not all remote: the property", {14, 0, 16}, {0, 1, 0}, Parallel({{0, 0xAF}}, false),
       {{0, 0xAF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Ssd1306Panel");
    SetUpPanel(host.component(), L"8080", c.remote);
    host.component().ConnectModule();
    host.component().ApplyInputSnapshot({{L"14", 4, c.levels[0]}, {L"15", 4, c.levels[1]},
                                         {L"16", 4, c.levels[2]}});
    host.Start();
    EXPECT_EQ(Received(host, c.steps), c.bytes);
  }
}

std::vector<INT64> Commands(std::initializer_list<INT64> bytes) { return bytes; }

void Preset(testhost::TestComponent& component, const std::vector<INT64>& commands,
            const std::vector<INT64>& data = {}) {
  for (INT64 b : commands) component.AddPreset(0, b);
  for (INT64 b : data) component.AddPreset(1, b);
}

TEST(Ssd1306Panel, DrawsEveryDotOnlyWithDisplayAndPumpOn) {
  for (const auto& commands : {Commands({0xAF}), Commands({0x8D, 0x14}), Commands({})}) {
    testhost::TestHost host("Ssd1306Panel");
    SetUpPanel(host.component(), L"SPI4");
    Preset(host.component(), commands);
    host.Start();
    RunQueue(host);
    ASSERT_EQ(host.Refresh(), 1);
    EXPECT_EQ(host.component().last_frame().size(), 1u) << "the panel only";
  }
  testhost::TestHost host("Ssd1306Panel");
  SetUpPanel(host.component(), L"SPI4");
  Preset(host.component(), {0x8D, 0x14, 0xAF});
  host.Start();
  RunQueue(host);
  EXPECT_EQ(host.Refresh(), 1);
  EXPECT_EQ(host.component().last_frame().size(), 1u + 128 * 64);
  EXPECT_EQ(host.Refresh(), 0);
}

// The datasheet's initialisation, horizontal addressing and a pattern: the
// start line moves GDDRAM row 3 to the top; inverse and entire display on.
TEST(Ssd1306Panel, ScreenRowsFollowTheStartLine) {
  const std::vector<INT64> init = {0xAE, 0xD5, 0x80, 0xA8, 0x3F, 0xD3, 0x00, 0x40, 0x8D,
                                   0x14, 0x20, 0x00, 0xA1, 0xC8, 0xDA, 0x12, 0x81, 0xCF,
                                   0xD9, 0xF1, 0xDB, 0x40, 0xA4, 0xA6, 0xAF, 0x43};
  std::vector<INT64> pattern(1024, 0);
  pattern[0] = 0x09;   // rows 0 and 3 of column 0
  pattern[1] = 0x10;   // row 4 of column 1
  pattern[1023] = 0x80;  // row 63 of column 127
  struct Case {
    std::vector<INT64> tail;
    std::vector<std::pair<int, int>> lit;  // (column, screen row)
  };
  const Case cases[] = {
      {{}, {{0, 0}, {1, 1}, {127, 60}, {0, 61}}},
      {{0xA7}, {}},  // inverse: every dot but those four
      {{0xA5}, {}},  // entire display on
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    testhost::TestHost host("Ssd1306Panel");
    SetUpPanel(host.component(), L"SPI4");
    Preset(host.component(), init, pattern);
    Preset(host.component(), cases[n].tail);
    host.Start();
    RunQueue(host);
    const Raster raster = Dots(host);
    Raster expected(64, std::string(128, n == 0 ? '.' : '#'));
    for (const auto& [column, row] : cases[0].lit) {
      expected[static_cast<size_t>(row)][static_cast<size_t>(column)] = n == 1 ? '.' : '#';
    }
    EXPECT_EQ(raster, expected) << "case " << n;
  }
}

TEST(Ssd1306Panel, ThePicturePreloadsDarkPixelsAsSetBits) {
  testhost::TestHost host("Ssd1306Panel");
  SetUpPanel(host.component(), L"SPI4");
  host.component().SetProperty(105, L"Picture", L"logo.bmp", testhost::PropertyKind::kText);
  std::vector<COLORREF> pixels(4, 0xFFFFFF);
  pixels[0] = 0x7F7F7E;  // one below the threshold: set
  pixels[1] = 0x7F7F7F;  // the threshold: clear
  pixels[2] = 0xFF0000;  // pure blue: clear
  pixels[3] = 0x0000FF;  // pure red: set
  host.component().AddPicture(L"logo.bmp", 4, 1, pixels);
  Preset(host.component(), {0x8D, 0x14, 0xAF});
  host.Start();
  RunQueue(host);
  const Raster raster = Dots(host);
  EXPECT_EQ(raster[0].substr(0, 5), "#..##") << "outside the picture is black: set";
  EXPECT_EQ(raster[1].substr(0, 5), "#####");
}

TEST(Ssd1306Panel, StepsLogAndTabulateOneRecordEach) {
  testhost::TestHost host("Ssd1306Panel");
  SetUpPanel(host.component(), L"SPI4");
  Preset(host.component(), {0xAF}, {0x3C});
  host.Start();
  EXPECT_EQ(host.Step(SingleStep), 1);
  EXPECT_EQ(host.Step(Running), 1);
  EXPECT_EQ(host.Step(Running), 0);
  EXPECT_EQ(host.component().info_log(),
            (std::vector<std::wstring>{
                L"【OLED1】【0xAF】显示开关控制指令（Display On or OFF）",
                L"【OLED1】【0x3C】写入GRAM的显示数据(Write Display Data To GRAM"}));
  EXPECT_EQ(host.component().run_log().size(), 1u);
  EXPECT_EQ(host.component().table_updates(), 1);
  EXPECT_EQ(host.component().register_table()[6].value, L"1") << "DISPLAY";
}

}  // namespace
