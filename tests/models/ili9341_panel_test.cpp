// The ILI9341 TFT model library, loaded through the test host: bytes on the
// 3-wire and 4-wire SPI and 8080 buses and pre-set rows in; the records it
// queues, its tables and the 240 x 320 colour pixels of its frames out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"
#include "tests/models/received_bytes.h"

namespace {

using testhost::PinSample;
using received_bytes::Byte;
using received_bytes::Preset;
using received_bytes::Received;
using received_bytes::RunQueue;
using received_bytes::Steps;

constexpr double kPixelsX = -10 + 87.5;
constexpr double kPixelsY = -10 + 28.6;
constexpr int kColumns = 240;
constexpr int kPages = 320;
// A top byte of 0xFF occurs in no 0x00BBGGRR colour, so this marks a cell where no pixel was drawn
// and keeps it apart from black, which is 0.
constexpr COLORREF kNone = 0xFF000000;

// Pins: 1 CS#, 2 DC#/SCL, 3 SDI/SDA, 4 WR#/DC#, 5 RES#, 6 RD#, 7-14 D0-D7.
void SetUpPanel(testhost::TestComponent& component, const std::wstring& bus) {
  component.SetProperty(2, L"Ref", L"LCD1");
  const wchar_t* names[] = {L"CS#", L"DC#/SCL", L"SDI/SDA", L"WR#/DC#", L"RES#", L"RD#"};
  for (int pin = 0; pin < 6; ++pin) component.AddPin(std::to_wstring(pin + 1), names[pin]);
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(7 + bit), L"D" + std::to_wstring(bit));
  }
  component.SetGroup(0, 400, 450);
  component.SetGroup(1, 390, 440);
  component.SetGroup(2, 390, 440);
  component.SetProperty(106, L"Bus", bus);
}

// One simulation step with the four control pins and D0 to D7 set together. RES# and RD# (pins 5
// and 6) are given no level here. Bit 0 of `bus` goes to pin 7.
std::vector<PinSample> Levels(BYTE cs, BYTE dc_scl, BYTE sdi, BYTE wr_dc, uint8_t bus = 0) {
  std::vector<PinSample> samples = {{L"1", 4, cs}, {L"2", 4, dc_scl}, {L"3", 4, sdi},
                                    {L"4", 4, wr_dc}};
  for (int bit = 0; bit < 8; ++bit) {
    samples.push_back({std::to_wstring(7 + bit), 4, static_cast<BYTE>((bus >> bit) & 1)});
  }
  return samples;
}

// One step a bit with the clock high: nine bits with the type first
// (3-wire), or eight with WR#/DC# the type (4-wire).
Steps Spi(const std::vector<Byte>& bytes, bool three_wire) {
  Steps steps;
  for (const auto& [type, byte] : bytes) {
    // The type bit leads: {1, 0x2C} becomes 1, then 0010 1100. SCL is 1 in all nine steps, with no
    // low step in between, so a receiver has to count steps rather than edges.
    if (three_wire) steps.push_back(Levels(0, 1, static_cast<BYTE>(type), 0));
    for (int bit = 7; bit >= 0; --bit) {
      steps.push_back(Levels(0, 1, (byte >> bit) & 1, static_cast<BYTE>(type)));
    }
  }
  return steps;
}

// One step a byte with the strobe WR#/DC# high and DC#/SCL the type.
Steps Bus8080(const std::vector<Byte>& bytes) {
  Steps steps;
  for (const auto& [type, byte] : bytes) steps.push_back(Levels(0, static_cast<BYTE>(type), 0, 1, byte));
  return steps;
}

const std::vector<Byte> kStream = {{0, 0x11}, {0, 0x3A}, {1, 0x55}, {0, 0x2C},
                                   {1, 0xF8}, {1, 0x00}, {0, 0x29}};

TEST(Ili9341Panel, EveryBusCarriesTheSameBytes) {
  // The second name is in lower case and must still select the 4-wire bus.
  const std::pair<const wchar_t*, Steps> buses[] = {
      {L"SPI3", Spi(kStream, true)}, {L"spi4", Spi(kStream, false)}, {L"8080 8Bit I", Bus8080(kStream)}};
  for (const auto& [bus, steps] : buses) {
    SCOPED_TRACE(testing::Message() << std::string(bus, bus + wcslen(bus)));
    testhost::TestHost host("Ili9341Panel");
    SetUpPanel(host.component(), bus);
    host.Start();
    EXPECT_EQ(Received(host, steps), kStream);
  }
}

TEST(Ili9341Panel, Receivers) {
  struct Case {
    const char* what;
    const wchar_t* bus;
    Steps steps;
    std::vector<Byte> bytes;
  };
  Steps interrupted = Spi({{1, 0x2C}}, true);
  // Index 4 is after the type bit and three data bits. Counting restarts there, and the five bits
  // left are too few for nine, so no byte comes out.
  interrupted.insert(interrupted.begin() + 4, Levels(1, 1, 0, 0));
  Steps low_clock = Spi({{0, 0x29}}, false);
  // After two bits, with SDI at 1: were this step counted, the byte would read 0011 0100 = 0x34
  // instead of 0x29.
  low_clock.insert(low_clock.begin() + 2, Levels(0, 0, 1, 0));
  // In the 8080 case the same levels are sent twice and give two bytes, so the strobe need not
  // fall in between. The 0x33 comes with the strobe low and is ignored.
  const Case cases[] = {
      {"3-wire: nine clocks, type 1 then 0x2C", L"SPI3", Spi({{1, 0x2C}}, true), {{1, 0x2C}}},
      {"3-wire: CS# high in between starts the byte again", L"SPI3", interrupted, {}},
      {"4-wire: eight clocks with WR#/DC# low are command 0x29", L"SPI4", Spi({{0, 0x29}}, false),
       {{0, 0x29}}},
      {"4-wire: a step with the clock low takes no bit", L"SPI4", low_clock, {{0, 0x29}}},
      {"8080: every changed step with the strobe high takes the byte", L"8080 8Bit I",
       {Levels(0, 1, 0, 1, 0x5A), Levels(0, 1, 0, 1, 0x5A), Levels(0, 1, 0, 0, 0x33)},
       {{1, 0x5A}, {1, 0x5A}}},
      {"8080: deselected takes nothing", L"8080 8Bit I", {Levels(1, 1, 0, 1, 0x5A)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Ili9341Panel");
    SetUpPanel(host.component(), c.bus);
    host.Start();
    EXPECT_EQ(Received(host, c.steps), c.bytes);
  }
}

std::vector<COLORREF> Pixels(testhost::TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::ColourRaster(host.component().last_frame(), 2, kPixelsX, kPixelsY, 1.1,
                                kColumns, kPages, kNone);
}

COLORREF At(const std::vector<COLORREF>& pixels, int page, int column) {
  return pixels[static_cast<size_t>(page * kColumns + column)];
}

// The usual power-up: sleep out, 16-bit pixels, display on; then a 2 x 2
// window at columns 1-2, pages 1-2 filled with red, green, blue, white.
const std::vector<Byte> kPowerUpAndFill = {
    {0, 0x01}, {0, 0x11}, {0, 0x3A}, {1, 0x55}, {0, 0x36}, {1, 0x00}, {0, 0x29},
    {0, 0x2A}, {1, 0x00}, {1, 0x01}, {1, 0x00}, {1, 0x02},
    {0, 0x2B}, {1, 0x00}, {1, 0x01}, {1, 0x00}, {1, 0x02},
    {0, 0x2C}, {1, 0xF8}, {1, 0x00}, {1, 0x07}, {1, 0xE0}, {1, 0x00}, {1, 0x1F},
    {1, 0xFF}, {1, 0xFF}};

TEST(Ili9341Panel, AWindowFillShowsInTheWholePanel) {
  testhost::TestHost host("Ili9341Panel");
  SetUpPanel(host.component(), L"SPI4");
  Preset(host.component(), kPowerUpAndFill);
  host.Start();
  RunQueue(host);
  const std::vector<COLORREF> pixels = Pixels(host);
  // The panel itself plus 76800 pixels: black cells are drawn too, not left out.
  EXPECT_EQ(host.component().last_frame().size(), 1u + kColumns * kPages);
  EXPECT_EQ(At(pixels, 1, 1), 0x0000FFu);
  EXPECT_EQ(At(pixels, 1, 2), 0x00FF00u);
  EXPECT_EQ(At(pixels, 2, 1), 0xFF0000u);
  EXPECT_EQ(At(pixels, 2, 2), 0xFFFFFFu);
  EXPECT_EQ(At(pixels, 0, 0), 0u) << "blank black";
  // A later frame still holds the whole picture.
  host.component().AddPreset(0, 0x00);
  // Command 00 writes no pixel, so a frame that held just the changed cells would come out nearly
  // empty and fail the comparison.
  RunQueue(host);
  EXPECT_EQ(Pixels(host), pixels);
}

TEST(Ili9341Panel, AsleepOrOffDrawsThePanelOnly) {
  // Display on without sleep out, then sleep out without display on; either one missing is enough
  // to suppress the pixels.
  for (const std::vector<Byte>& bytes : {std::vector<Byte>{{0, 0x29}},
                                          std::vector<Byte>{{0, 0x11}}}) {
    testhost::TestHost host("Ili9341Panel");
    SetUpPanel(host.component(), L"SPI4");
    Preset(host.component(), bytes);
    host.Start();
    RunQueue(host);
    ASSERT_EQ(host.Refresh(), 1);
    EXPECT_EQ(host.component().last_frame().size(), 1u);
  }
}

TEST(Ili9341Panel, ColourModes) {
  struct Case {
    std::vector<Byte> mode;
    COLORREF red;  // how the red pixel at (1, 1) is drawn
  };
  const Case cases[] = {
      {{}, 0x0000FF},
      {{{0, 0x36}, {1, 0x08}}, 0xFF0000},   // BGR
      {{{0, 0x21}}, 0xFFFF00},              // inversion
      {{{0, 0x39}}, 0x0000FF},              // idle: eight colours
  };
  for (const Case& c : cases) {
    testhost::TestHost host("Ili9341Panel");
    SetUpPanel(host.component(), L"SPI4");
    Preset(host.component(), kPowerUpAndFill);
    // Sent after the fill, so the expected colours also show that BGR and inversion act when a
    // frame is drawn and not while the pixels are written. Inversion turns 0x0000FF into 0xFFFF00.
    Preset(host.component(), c.mode);
    host.Start();
    RunQueue(host);
    EXPECT_EQ(At(Pixels(host), 1, 1), c.red);
  }
  // Idle mode keeps a byte's top bit only: 0x7F80FF shows as 0x00FFFF.
  testhost::TestHost host("Ili9341Panel");
  SetUpPanel(host.component(), L"SPI4");
  // Without a 3A command the format is the power-on 18 bits, three bytes a pixel.
  Preset(host.component(), {{0, 0x11}, {0, 0x29}, {0, 0x39}, {0, 0x2C}});
  // 18-bit pixel: R 0xFF, G 0x80, B 0x7F (each in bits 7-2).
  Preset(host.component(), {{1, 0xFC}, {1, 0x80}, {1, 0x7C}});
  host.Start();
  RunQueue(host);
  // R 0xFF and G 0x80 have bit 7 set and become 0xFF; B 0x7F does not and becomes 0.
  EXPECT_EQ(At(Pixels(host), 0, 0), 0x00FFFFu);
}

TEST(Ili9341Panel, PartialModeDrawsThePartialAreaRows) {
  struct Case {
    int sr, er, ml;
    std::vector<int> shown;  // pages drawn, among 0..319
  };
  // Both ends are drawn, so 7 to 7 is one page. With ML set the rows count from the bottom: row 2
  // is page 319 - 2 = 317 and row 4 is page 315.
  const Case cases[] = {
      {2, 4, 0, {2, 3, 4}},
      {2, 4, 1, {315, 316, 317}},
      {7, 7, 0, {7}},
  };
  for (const Case& c : cases) {
    testhost::TestHost host("Ili9341Panel");
    SetUpPanel(host.component(), L"SPI4");
    const auto data = [](int value) { return Byte{1, static_cast<uint8_t>(value)}; };
    // ML is bit 4 of MADCTL. The high bytes of both rows are sent as 0, so a case here cannot use
    // a row above 255.
    Preset(host.component(), {{0, 0x11}, {0, 0x29}, {0, 0x36}, data(c.ml << 4), {0, 0x30},
                              data(0), data(c.sr), data(0), data(c.er), {0, 0x12}});
    host.Start();
    RunQueue(host);
    const std::vector<COLORREF> pixels = Pixels(host);
    std::vector<int> shown;
    for (int page = 0; page < kPages; ++page) {
      // Pages outside the partial area get no pixel, not a black one; one column is enough to
      // tell.
      if (At(pixels, page, 0) != kNone) shown.push_back(page);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(Ili9341Panel, APreloadedPictureShowsOnceTheDisplayIsOn) {
  testhost::TestHost host("Ili9341Panel");
  SetUpPanel(host.component(), L"SPI4");
  host.component().SetProperty(102, L"Picture", L"photo.bmp");
  host.component().SetProperty(103, L"Format", L"rgb565");
  host.component().SetProperty(105, L"Black", L"0", testhost::PropertyKind::kBoolean);
  // No 2C record is sent in this test, so the colours read back can come from nowhere but this
  // picture.
  host.component().AddPicture(L"photo.bmp", 2, 1, {0x123456, 0xFFFFFF});
  Preset(host.component(), {{0, 0x11}, {0, 0x29}});
  host.Start();
  RunQueue(host);
  // Worked through: R 0x56 >> 3 = 0x0A, then 0x50 | 2 = 0x52; G 0x34 >> 2 = 0x0D, then 0x34 | 1 =
  // 0x35; B 0x12 >> 3 = 2, then 0x10 | 2 = 0x12.
  const std::vector<COLORREF> pixels = Pixels(host);
  // 0x123456 as RGB565: R 0x56 >> 3, G 0x34 >> 2, B 0x12 >> 3, widened again
  // with each channel's own low bits.
  EXPECT_EQ(At(pixels, 0, 0), (0x12u << 16) | (0x35u << 8) | 0x52u);
  EXPECT_EQ(At(pixels, 0, 1), 0xFFFFFFu);
  EXPECT_EQ(At(pixels, 0, 2), 0u) << "outside the picture: black";
}

TEST(Ili9341Panel, TablesInSingleStepShowThePropertiesPageWindow) {
  testhost::TestHost host("Ili9341Panel");
  SetUpPanel(host.component(), L"SPI4");
  host.component().SetProperty(100, L"First", L"0", testhost::PropertyKind::kDecimal);
  host.component().SetProperty(101, L"Count", L"2", testhost::PropertyKind::kDecimal);
  Preset(host.component(), {{0, 0x2C}, {1, 0xFC}});
  host.Start();
  // One single step takes one record, so two calls are needed for the command and its data byte,
  // and the run log gets one line from each.
  EXPECT_EQ(host.Step(SingleStep), 1);
  EXPECT_EQ(host.Step(SingleStep), 1);
  EXPECT_EQ(host.component().memory_table().size(), 1u + 2 * 241);
  EXPECT_EQ(host.component().memory_table()[243].id, 1240);
  EXPECT_EQ(host.component().instruction_table().size(), 1u + 3 + 83);
  EXPECT_EQ(host.component().run_log(),
            (std::vector<std::wstring>{
                L"【LCD1】【0x2C】写存储器指令（Memory Write）",
                L"【LCD1】【0xFC】写入GRAM的显示数据(Write Display Data To GRAM)"}));
}

}  // namespace
