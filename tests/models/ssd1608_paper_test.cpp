// The SSD1608 e-paper model library, loaded through the test host: bytes on
// the 4-wire and 9-bit serial, 8080 and 6800 buses and pre-set rows in; the
// records it queues and the dots of the display memory out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/received_bytes.h"

namespace {

using received_bytes::Byte;
using received_bytes::Preset;
using received_bytes::Received;
using received_bytes::RunQueue;
using received_bytes::Steps;
using testhost::PinSample;
using Raster = std::vector<std::string>;

// SetUpPaper gives this colour to the dots and Dots searches the frame for it, so it has to differ
// from the other two colours set there.
constexpr COLORREF kDotFill = 0x202020;
constexpr double kDotsX = -10 + 83;
constexpr double kDotsY = -10 + 20;

// Pins: 1 CS#, 2 RES#, 3 D/C#, 4 R/W#, 5 E/RD#, 6-13 D0-D7, 14-16 BS0-BS2.
void SetUpPaper(testhost::TestComponent& component, const std::wstring& bus,
                std::vector<INT> bs_remote = {0, 0, 0}) {
  component.SetProperty(2, L"Ref", L"EPD1");
  const wchar_t* names[] = {L"CS#", L"RES#", L"D/C#", L"R/W#", L"E/RD#"};
  for (int pin = 0; pin < 5; ++pin) component.AddPin(std::to_wstring(pin + 1), names[pin]);
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(6 + bit), L"D" + std::to_wstring(bit));
  }
  for (int bs = 0; bs < 3; ++bs) {
    // A remote pin of 0 leaves the BS pin unconnected. With the default of three zeros the Bus
    // property chooses the receiver.
    component.AddPin(std::to_wstring(14 + bs), L"BS" + std::to_wstring(bs), 0, 0,
                     bs_remote[static_cast<size_t>(bs)]);
  }
  component.SetGroup(0, 400, 450);
  component.SetGroup(1, 390, 440);
  component.SetGroup(2, 390, 440);
  component.SetHexProperty(103, 0xE0E0E0);
  component.SetHexProperty(104, kDotFill);
  component.SetHexProperty(105, 0x101010);
  component.SetProperty(108, L"Bus", bus);
}

// A step: CS# low, RES# high, D/C#, the strobes and D0-D7 as given.
std::vector<PinSample> Levels(BYTE dc, BYTE rw, BYTE erd, uint8_t bus, BYTE cs = 0) {
  // The order matters to callers: the Receivers test changes RES# through index 1 of a step. The
  // BS pins are left out, so a step doesn't touch the bus selection.
  std::vector<PinSample> samples = {
      {L"1", 4, cs}, {L"2", 4, 1}, {L"3", 4, dc}, {L"4", 4, rw}, {L"5", 4, erd}};
  for (int bit = 0; bit < 8; ++bit) {
    samples.push_back({std::to_wstring(6 + bit), 4, static_cast<BYTE>((bus >> bit) & 1)});
  }
  return samples;
}

// One step a bit with D0 high and D1 the bit: eight with D/C# the type
// (4-wire) or nine with the type first.
Steps Serial(const std::vector<Byte>& bytes, bool nine_bits) {
  // D0 is high in each step, with no low step between bits; the receivers are expected to take one
  // bit a step. R/W# is low and E/RD# high throughout.
  Steps steps;
  for (const auto& [type, byte] : bytes) {
    const auto type_level = static_cast<BYTE>(type);
    // The shift binds tighter than the OR: type 1 gives 3, with D0 and D1 high, and type 0 gives
    // 1, with D0 alone.
    if (nine_bits) steps.push_back(Levels(type_level, 0, 1, static_cast<uint8_t>(1 | type << 1)));
    for (int bit = 7; bit >= 0; --bit) {
      // The highest bit goes first: 0xA5 is sent as 1, 0, 1, 0, 0, 1, 0, 1.
      steps.push_back(Levels(type_level, 0, 1, static_cast<uint8_t>(1 | ((byte >> bit) & 1) << 1)));
    }
  }
  return steps;
}

// One step a byte with the strobe at its level: R/W# high (8080) or E/RD#
// low (6800).
Steps Parallel(const std::vector<Byte>& bytes, bool m6800) {
  // Both strobes get the same level, high for 8080 and low for 6800. Steps built for one bus
  // therefore carry the wrong level for the other, which the Receivers test uses.
  Steps steps;
  for (const auto& [type, byte] : bytes) {
    steps.push_back(Levels(static_cast<BYTE>(type), m6800 ? 0 : 1, m6800 ? 0 : 1, byte));
  }
  return steps;
}

// Commands and data alternate, so a receiver that loses the type bit or slips by one bit gives a
// different list. The seven bytes take 56 steps on the 4-wire bus, 63 on the 9-bit one and 7 on a
// parallel one.
const std::vector<Byte> kStream = {{0, 0x12}, {0, 0x11}, {1, 0x03}, {0, 0x24},
                                   {1, 0xA5}, {1, 0x5A}, {0, 0x20}};

TEST(Ssd1608Paper, EveryBusCarriesTheSameBytes) {
  // The names are matched without regard to case, as spi4 shows, and I2C is received as 9-bit
  // serial.
  const std::pair<const wchar_t*, Steps> buses[] = {
      {L"spi4", Serial(kStream, false)}, {L"SPI3", Serial(kStream, true)},
      {L"I2C", Serial(kStream, true)},   {L"8080", Parallel(kStream, false)},
      {L"6800", Parallel(kStream, true)},
  };
  for (const auto& [bus, steps] : buses) {
    // Narrows the name one character at a time, which suits the plain ASCII names used here.
    SCOPED_TRACE(testing::Message() << std::string(bus, bus + wcslen(bus)));
    testhost::TestHost host("Ssd1608Paper");
    SetUpPaper(host.component(), bus);
    host.Start();
    EXPECT_EQ(Received(host, steps), kStream);
  }
}

TEST(Ssd1608Paper, Receivers) {
  struct Case {
    const char* what;
    const wchar_t* bus;
    Steps steps;
    std::vector<Byte> bytes;
  };
  // Five one bits, a step with CS# high, then a whole 0xA5. If the five bits were kept, the first
  // byte would be complete after three more, 1, 0, 1, and read 0xFD.
  Steps interrupted = Serial({{1, 0xFF}}, false);
  interrupted.resize(5);
  interrupted.push_back(Levels(0, 0, 1, 1, 1));
  const Steps whole = Serial({{1, 0xA5}}, false);
  interrupted.insert(interrupted.end(), whole.begin(), whole.end());
  Steps reset_low = Parallel({{1, 0x3C}}, false);
  // Index 1 of the step is the RES# sample.
  reset_low[0][1].level = 0;
  const Case cases[] = {
      {"4-wire: 1,0,1,0,0,1,0,1 with D/C# high is data 0xA5", L"SPI4", whole, {{1, 0xA5}}},
      {"9-bit: 0 then 0x24 is command 0x24", L"SPI3", Serial({{0, 0x24}}, true), {{0, 0x24}}},
      {"CS# high after five clocks starts the byte again", L"SPI4", interrupted, {{1, 0xA5}}},
      {"RES# low deselects", L"8080", reset_low, {}},
      {"8080 with R/W# low takes nothing", L"8080", Parallel({{1, 0x3C}}, true), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Ssd1608Paper");
    SetUpPaper(host.component(), c.bus);
    host.Start();
    EXPECT_EQ(Received(host, c.steps), c.bytes);
  }
}

TEST(Ssd1608Paper, BusSelectPinsOverrideTheProperty) {
  struct Case {
    std::vector<INT> remote;
    std::vector<BYTE> levels;  // BS0, BS1, BS2
    bool m8080;                // the 8080 receiver runs (else 9-bit serial)
  };
  // BS0 to BS2 at 0, 1, 1 choose 8080 over the SPI3 of the property. The third case has the same
  // levels, but BS1 is unconnected, so the property decides.
  const Case cases[] = {
      {{14, 15, 16}, {0, 1, 1}, true},
      {{14, 15, 16}, {1, 1, 1}, false},
      {{14, 0, 16}, {0, 1, 1}, false},
  };
  for (const Case& c : cases) {
    testhost::TestHost host("Ssd1608Paper");
    SetUpPaper(host.component(), L"SPI3", c.remote);
    host.component().ConnectModule();
    // The levels are put in place before the bytes are sent, because the steps from Parallel and
    // Serial have no BS samples.
    host.component().ApplyInputSnapshot({{L"14", 4, c.levels[0]}, {L"15", 4, c.levels[1]},
                                         {L"16", 4, c.levels[2]}});
    host.Start();
    const std::vector<Byte> bytes = {{1, 0x3C}};
    EXPECT_EQ(Received(host, c.m8080 ? Parallel(bytes, false) : Serial(bytes, true)), bytes);
  }
}

Raster Dots(testhost::TestHost& host, int columns, int rows) {
  // EXPECT and not ASSERT, since the ASSERT macros can't be used in a function that returns a
  // value.
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::DotRaster(host.component().last_frame(), 2, kDotsX, kDotsY, 1.14, columns,
                             rows, kDotFill);
}

// The usual full update: the window written, then 22 C4 and 20 with a
// waveform table written first.
TEST(Ssd1608Paper, TheImageAppearsOnlyAfterMasterActivation) {
  testhost::TestHost host("Ssd1608Paper");
  SetUpPaper(host.component(), L"SPI4");
  std::vector<Byte> init = {{0, 0x12}, {0, 0x11}, {1, 0x03}, {0, 0x32}};
  // All 30 bytes of the waveform table are written; without a table the 22 C4 and 20 further down
  // would copy nothing.
  for (int i = 0; i < 30; ++i) init.push_back({1, 0x11});
  init.insert(init.end(), {{0, 0x24}, {1, 0xC0}, {1, 0x01}});
  Preset(host.component(), init);
  host.Start();
  EXPECT_EQ(host.Refresh(), 0) << "nothing drawn before the first record";
  RunQueue(host);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(host.component().last_frame().size(), 1u) << "the panel only: no update yet";
  // The GRAM keeps its two bytes from the first run, so these three records are enough to show
  // them.
  Preset(host.component(), {{0, 0x22}, {1, 0xC4}, {0, 0x20}});
  RunQueue(host);
  const Raster raster = Dots(host, 16, 2);
  // The highest bit is the leftmost dot: 0xC0 sets dots 0 and 1, and 0x01 sets dot 15. That makes
  // three drawn items besides the panel.
  EXPECT_EQ(raster[0], "##             #") << "cleared dots are not drawn";
  EXPECT_EQ(raster[1], "                ");
  EXPECT_EQ(host.component().last_frame().size(), 1u + 3);
}

// The picture is loaded into the GRAM at the first step, where the memory table shows it, but it
// reaches the panel only after command 20.
TEST(Ssd1608Paper, APictureGoesToTheGramOnly) {
  testhost::TestHost host("Ssd1608Paper");
  SetUpPaper(host.component(), L"SPI4");
  host.component().SetProperty(102, L"Picture", L"page.bmp");
  std::vector<COLORREF> pixels(16 * 2, 0xFFFFFF);
  pixels[0] = 0x000000;
  // A grey just below the middle still counts as dark and becomes a set dot.
  pixels[9] = 0x7F7F7E;
  host.component().AddPicture(L"page.bmp", 16, 2, pixels);
  // 400 is beyond the last row and is brought back to 319, which leaves one of the ten rows asked
  // for.
  host.component().SetProperty(100, L"First", L"400", testhost::PropertyKind::kDecimal);
  host.component().SetProperty(101, L"Rows", L"10", testhost::PropertyKind::kDecimal);
  // Gives the single step below a record to process.
  Preset(host.component(), {{0, 0xFF}});
  host.Start();
  EXPECT_EQ(host.Step(SingleStep), 1);
  const auto memory = host.component().memory_table();
  ASSERT_EQ(memory.size(), 1u + 31) << "row 319 only";
  EXPECT_EQ(memory[1].name, L"Y319(X地址:数据)");
  // The picture covers rows 0 and 1 only; row 319 holds set bits, as does everything else outside
  // it.
  EXPECT_EQ(memory[2].value, L"0xFF") << "outside the picture: set";
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(host.component().last_frame().size(), 1u);
  Preset(host.component(), {{0, 0x20}});
  RunQueue(host);
  const Raster raster = Dots(host, 24, 3);
  // Dots 0 and 9 are the two dark pixels, and columns 16 to 23 lie to the right of the picture.
  EXPECT_EQ(raster[0], "#        #      ########");
  EXPECT_EQ(raster[1], "                ########") << "outside the picture: set";
  EXPECT_EQ(raster[2], "########################");
}

}  // namespace
