// The SSD1773 colour STN model library, loaded through the test host: bytes
// on the 8080 bus and pre-set rows in; the records it queues, its memory
// table and the 96 x 64 colour pixels of its frames out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/bus_samples.h"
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

constexpr double kPixelsX = -10 + 20.2;
constexpr double kPixelsY = -10 + 20.1;
// The panel shows 96 columns, fewer than the 104 that the controller stores for a page.
constexpr int kColumns = 96;
constexpr int kRows = 64;
// Has a bit set above the three colour bytes, so it can't equal a drawn colour. That tells a pixel
// that is missing from the frame from one drawn in black, which is 0.
constexpr COLORREF kNone = 0xFF000000;

// Pins: 1 CS#, 2 RS, 3 WR#, 4-11 DB0-DB7.
void SetUpPanel(testhost::TestComponent& component) {
  component.SetProperty(2, L"Ref", L"LCD3");
  component.AddPin(L"1", L"CS#");
  component.AddPin(L"2", L"RS");
  component.AddPin(L"3", L"WR#");
  for (int bit = 0; bit < 8; ++bit) {
    // DB0 is pin 4 and carries the lowest bit; Write relies on this when it passes 4 as the first
    // bus pin.
    component.AddPin(std::to_wstring(4 + bit), L"DB" + std::to_wstring(bit));
  }
  component.SetGroup(0, 300, 200);
  component.SetGroup(1, 290, 190);
  component.SetGroup(2, 290, 190);
}

// One write: WR# sampled (low), RS the type, the byte on DB0-DB7.
std::vector<PinSample> Write(Byte byte, BYTE cs = 0) {
  // CS#, RS and WR# come first and in this order, because the bus test removes samples by index.
  return testhost::BusSamples(
      {{L"1", 4, cs}, {L"2", 4, static_cast<BYTE>(byte.first)}, {L"3", 4, 0}}, 4, byte.second);
}

// The bus has no edge detection: a step with a WR# sample at low is a write by itself, so two
// equal steps in a row give two bytes.
TEST(Ssd1773Panel, TheBusTakesAByteForEveryWriteSample) {
  struct Case {
    const char* what;
    Steps steps;
    std::vector<Byte> bytes;
  };
  std::vector<PinSample> without_cs = Write({1, 0x5A});
  // Removes the CS# sample, the first of the step. The write is still expected to count.
  without_cs.erase(without_cs.begin());
  std::vector<PinSample> without_wr = Write({1, 0x5A});
  // Index 2 is WR#. Without its sample the step is no write, whatever the other pins hold.
  without_wr.erase(without_wr.begin() + 2);
  const Case cases[] = {
      {"CS# low, RS high: data", {Write({1, 0xA5})}, {{1, 0xA5}}},
      {"RS low: a command, the next write sample another byte", {Write({0, 0xAF}), Write({0, 0xAF})},
       {{0, 0xAF}, {0, 0xAF}}},
      {"CS# high: nothing", {Write({1, 0xA5}, 1)}, {}},
      {"CS# without a sample counts as low", {without_cs}, {{1, 0x5A}}},
      {"no WR# sample: nothing", {without_wr}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::TestHost host("Ssd1773Panel");
    SetUpPanel(host.component());
    host.Start();
    EXPECT_EQ(Received(host, c.steps), c.bytes);
  }
}

std::vector<COLORREF> Pixels(testhost::TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return testhost::ColourRaster(host.component().last_frame(), 2, kPixelsX, kPixelsY, 1.56,
                                kColumns, kRows, kNone);
}

COLORREF At(const std::vector<COLORREF>& pixels, int row, int column) {
  // The raster is stored row by row: row 1, column 0 is element 96.
  return pixels[static_cast<size_t>(row * kColumns + column)];
}

// The usual power-up: oscillator on, power control on, display on; then
// RGB444 pairs: red and green at row 0, columns 0 and 1.
const std::vector<Byte> kPowerUp = {{0, 0xD1}, {0, 0x94}, {0, 0x20}, {1, 0x0F}, {0, 0xAF}};
// In RGB444 the nibbles F00 and 0F0 make a red and a green pixel from three bytes.
const std::vector<Byte> kFill = {{0, 0x5C}, {1, 0xF0}, {1, 0x00}, {1, 0xF0}};

// The pixels are written while the panel is still off. They stay in the GRAM, so the power-up
// sequence alone makes them appear later.
TEST(Ssd1773Panel, PixelsShowOncePoweredAndOn) {
  testhost::TestHost host("Ssd1773Panel");
  SetUpPanel(host.component());
  Preset(host.component(), kFill);
  host.Start();
  RunQueue(host);
  ASSERT_EQ(host.Refresh(), 1);
  EXPECT_EQ(host.component().last_frame().size(), 1u) << "the panel only";
  Preset(host.component(), kPowerUp);
  RunQueue(host);
  const std::vector<COLORREF> pixels = Pixels(host);
  // Once the display is on, black pixels are drawn as well: 6144 pixels and the panel.
  EXPECT_EQ(host.component().last_frame().size(), 1u + kColumns * kRows);
  EXPECT_EQ(At(pixels, 0, 0), 0x0000FFu);
  EXPECT_EQ(At(pixels, 0, 1), 0x00FF00u);
  EXPECT_EQ(At(pixels, 1, 0), 0u);
}

TEST(Ssd1773Panel, DutyPartialAndInverse) {
  struct Case {
    std::vector<Byte> mode;
    int first_row, last_row;  // the rows drawn
    COLORREF black;           // how a black pixel is drawn
  };
  // No pixel data is sent, so the memory is black and only the mode decides what is seen: A7 turns
  // black into white, and A8 limits the drawing to rows 10 to 20, both included.
  const Case cases[] = {
      {{}, 0, 63, 0},
      {{{0, 0xA7}}, 0, 63, 0xFFFFFF},
      {{{0, 0xCA}, {1, 0}, {1, 15}, {1, 0}}, 0, 62, 0},
      {{{0, 0xA8}, {1, 10}, {1, 20}}, 10, 20, 0},
  };
  for (const Case& c : cases) {
    testhost::TestHost host("Ssd1773Panel");
    SetUpPanel(host.component());
    Preset(host.component(), kPowerUp);
    // Queued behind the power-up records, so the mode is set last, on a display that is already
    // on.
    Preset(host.component(), c.mode);
    host.Start();
    RunQueue(host);
    const std::vector<COLORREF> pixels = Pixels(host);
    for (int row = 0; row < kRows; ++row) {
      const bool drawn = row >= c.first_row && row <= c.last_row;
      // Column 5 stands for the whole row.
      EXPECT_EQ(At(pixels, row, 5), drawn ? c.black : kNone) << "row " << row;
    }
  }
}

TEST(Ssd1773Panel, APictureIsStoredInItsFormat) {
  struct Case {
    const wchar_t* format;
    const wchar_t* raw;  // the memory table's value of pixel (0, 0)
    COLORREF shown;
  };
  // The picture's one pixel has R 0x56, G 0x48 and B 0x21. In RGB565 these shrink to 0x0A, 0x12
  // and 0x04, which pack into 0x5244; in RGB444 they become 5, 4 and 2 and are shown as 55, 44 and
  // 22. BGR gives the same result as RGB565.
  const Case cases[] = {
      {L"RGB565", L"5244", 0x244A52},  // R 0x56 G 0x48 B 0x21
      {L"rgb444", L"0542", 0x224455},
      {L"RGB332", L"0048", 0x004A4A},
      {L"BGR", L"5244", 0x244A52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    testhost::TestHost host("Ssd1773Panel");
    SetUpPanel(host.component());
    host.component().SetProperty(102, L"Picture", L"photo.bmp");
    host.component().SetProperty(103, L"Format", c.format);
    host.component().AddPicture(L"photo.bmp", 1, 1, {0x214856});
    Preset(host.component(), kPowerUp);
    host.Start();
    EXPECT_EQ(host.Step(SingleStep), 1);
    // Rows 0 and 1 are the title and the heading of page 0, so row 2 is pixel (0, 0).
    EXPECT_EQ(host.component().memory_table()[2].value, c.raw);
    // The step took only the first power-up record; the others have to run before anything is
    // drawn.
    RunQueue(host);
    EXPECT_EQ(At(Pixels(host), 0, 0), c.shown);
  }
}

TEST(Ssd1773Panel, TheMemoryTableListsThePropertiesPages) {
  struct Case {
    const wchar_t* first;  // null: absent
    const wchar_t* count;
    size_t page_rows;
    const wchar_t* first_heading;
  };
  // From page 70 only 10 pages are left of the 80, so the default of 32 is cut. A count of 0
  // leaves the title alone. 80 and 90 are both out of range and give way to the defaults, page 0
  // and 32 pages.
  const Case cases[] = {
      {L"70", nullptr, 10, L"页70(列地址:数据)"},
      {L"10", L"5", 5, L"页10(列地址:数据)"},
      {nullptr, L"0", 0, nullptr},
      {L"80", L"90", 32, L"页0(列地址:数据)"},
  };
  for (const Case& c : cases) {
    testhost::TestHost host("Ssd1773Panel");
    SetUpPanel(host.component());
    if (c.first != nullptr) {
      host.component().SetProperty(100, L"First", c.first, testhost::PropertyKind::kDecimal);
    }
    if (c.count != nullptr) {
      host.component().SetProperty(101, L"Pages", c.count, testhost::PropertyKind::kDecimal);
    }
    // The memory table is read after a step, and the step needs a record.
    host.component().AddPreset(0, 0x25);
    host.Start();
    EXPECT_EQ(host.Step(SingleStep), 1);
    const auto table = host.component().memory_table();
    // 105 rows a page: the heading and 104 pixels.
    EXPECT_EQ(table.size(), 1 + c.page_rows * 105);
    if (c.first_heading != nullptr) {
      EXPECT_EQ(table[1].name, c.first_heading);
    }
  }
}

TEST(Ssd1773Panel, AGraphicRowLogsThePreviousLineAgain) {
  testhost::TestHost host("Ssd1773Panel");
  SetUpPanel(host.component());
  host.component().AddPreset(0, 0xAF);
  // Type 2 marks a graphic row. Its 0x25 is not run as a command, so the log line of the AF before
  // it still stands and is written a second time.
  host.component().AddPreset(2, 0x25);
  host.Start();
  RunQueue(host);
  EXPECT_EQ(host.component().info_log(),
            (std::vector<std::wstring>(2, L"【LCD3】【0xAF】显示开关控制(Display On/Off Control)")));
}

}  // namespace
