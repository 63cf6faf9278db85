// The two HT1632C matrix libraries through the test host: frames on CS_N,
// WR_N and DATA or pre-set rows in; the lit dots, the blink and the panes
// out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/format.h"
#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::Frame;
using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

constexpr COLORREF kLitFill = 0x0000FF;
constexpr COLORREF kDarkFill = 0x000030;

// Group 2 (and 3) at (-580, -370): dot (c, r) at (-572 + 19.3 c, -363.5 + 19.3 r).
constexpr double kDotsX = -580 + 8.0;
constexpr double kDotsY = -370 + 6.5;

// A command frame: ID 100, the command, one more bit.
int64_t Command(uint32_t code) { return 0x800 | (code << 1); }
// A write frame: ID 101, the address, the nibble's D0 first.
int64_t Write(uint32_t address, uint32_t d0_first) { return 0x2800 | (address << 4) | d0_first; }

constexpr int64_t kSysEn = 0x802;
constexpr int64_t kLedOn = 0x806;
constexpr int64_t kMasterMode = 0x828;

void SetUpSymbol(TestComponent& component) {
  component.AddPin(L"1", L"CS_N");
  component.AddPin(L"2", L"RD_N");
  component.AddPin(L"3", L"WR_N");
  component.AddPin(L"4", L"DATA");
  component.SetProperty(2, L"Ref", L"LED1");
  component.SetHexProperty(100, 0x101010);
  component.SetHexProperty(101, kLitFill);
  component.SetHexProperty(103, kDarkFill);
  component.SetGroup(0, 600, 400);
  component.SetGroup(1, 590, 390);
  component.SetGroup(2, 20, 30);
  component.SetGroup(3, 20, 30);
}

// The bits of a frame (most significant first) while CS_N is low, each as
// the module reports WR_N's rising edge, then CS_N's rising edge.
void SendFrame(TestHost& host, int64_t frame, int bits) {
  for (int bit = bits - 1; bit >= 0; --bit) {
    EXPECT_EQ(host.Step(Running, {{L"1", 4, 0}, {L"3", 4, 1},
                                  {L"4", 4, static_cast<BYTE>((frame >> bit) & 1)}}),
              0);
  }
  EXPECT_EQ(host.Step(Running, {{L"1", 4, 1}, {L"3", 4, 1}, {L"4", 4, 0}}), 0)
      << "the step returns 0 also after a record";
}

void RunPresets(TestHost& host, const std::vector<int64_t>& words, INT run_state = Running) {
  for (int64_t word : words) host.component().AddPreset(1, word);
  while (!host.component().queue().empty()) host.Step(run_state);
}

Frame Redraw(TestHost& host) {
  EXPECT_EQ(host.Refresh(), 1);
  return host.component().last_frame();
}

std::vector<std::string> Raster(const Frame& frame, int columns, int rows, INT group = 2) {
  return testhost::DotRaster(frame, group, kDotsX, kDotsY, 19.3, columns, rows, kLitFill);
}

// The lit dots as "(column, row)" pairs.
std::vector<std::string> LitDots(const Frame& frame, int columns, int rows) {
  std::vector<std::string> lit;
  const std::vector<std::string> raster = Raster(frame, columns, rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (raster[r][c] != '#') continue;
      lit.push_back(platform::FormatC("(%d, %d)", c, r));
    }
  }
  return lit;
}

TEST(Ht1632Matrix, AMasterWithSystemAndLedsOnLightsTheWrittenDot) {
  struct Case {
    const char* library;
    const wchar_t* reversal;  // property 106
    int64_t mode;
    std::vector<std::string> lit;
  };
  const Case cases[] = {
      {"Ht1632MatrixA", nullptr, kMasterMode, {"(0, 3)"}},
      {"Ht1632MatrixA", L"0", kMasterMode, {"(0, 0)"}},
      {"Ht1632MatrixA", nullptr, 0x820, {}},  // slave mode
      {"Ht1632MatrixB", nullptr, kMasterMode, {"(0, 3)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    TestHost host(c.library);
    SetUpSymbol(host.component());
    if (c.reversal != nullptr) {
      host.component().SetProperty(106, L"Reverse", c.reversal, testhost::PropertyKind::kBoolean);
    }
    host.Start();
    EXPECT_TRUE(LitDots(Redraw(host), 24, 16).empty()) << "dark before any command";
    for (int64_t frame : {kSysEn, kLedOn, c.mode}) SendFrame(host, frame, 12);
    SendFrame(host, 0x2801, 14);
    EXPECT_EQ(LitDots(Redraw(host), 32, 16), c.lit);
  }
}

// The datasheet's set-up: SYS DIS, 16-COM P-MOS, RC master mode, SYS EN,
// LED ON; then a diagonal written D0 first.
TEST(Ht1632Matrix, DatasheetInitialisationLightsWhatTheRamHolds) {
  TestHost host("Ht1632MatrixA");
  SetUpSymbol(host.component());
  host.Start();
  for (uint32_t code : {0x00u, 0x2Cu, 0x18u, 0x01u, 0x03u}) SendFrame(host, Command(code), 12);
  // Column c, row r = c % 16: nibble c * 4 + r / 4, bit r % 4 (sent as D0..D3).
  for (uint32_t column = 0; column < 24; ++column) {
    const uint32_t row = column % 16;
    SendFrame(host, Write(column * 4 + row / 4, 0x8 >> (row % 4)), 14);
  }
  std::vector<std::string> expected(16, std::string(24, '.'));
  for (int column = 0; column < 24; ++column) expected[column % 16][column] = '#';
  EXPECT_EQ(Raster(Redraw(host), 24, 16), expected);
  EXPECT_EQ(host.component().info_log()[2], L"【LED1】【0x0830】使用内部256K RC振荡器（RC）");
}

TEST(Ht1632Matrix, TheCommonOptionHidesRowsOrColumns) {
  struct Case {
    const char* library;
    uint32_t com_command;
    size_t dots_drawn;
    int columns;
    int rows;
    const char* first_row;
    const char* last_row;
  };
  const Case cases[] = {
      // 8 P-MOS commons: rows 8 to 15 of A are not drawn.
      {"Ht1632MatrixA", 0x28, 24 * 8, 24, 16, "########################",
       "                        "},
      {"Ht1632MatrixA", 0x2C, 24 * 16, 24, 16, "########################",
       "########################"},
      // 16 N-MOS commons: all dark, and B leaves columns 24 to 31 out.
      {"Ht1632MatrixA", 0x24, 24 * 16, 24, 16, "........................",
       "........................"},
      {"Ht1632MatrixB", 0x24, 24 * 8, 32, 8, "........................        ",
       "........................        "},
      {"Ht1632MatrixB", 0x28, 32 * 8, 32, 8, "################################",
       "################################"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.library) + " " + std::to_string(c.com_command));
    TestHost host(c.library);
    SetUpSymbol(host.component());
    host.Start();
    std::vector<int64_t> rows = {kSysEn, kLedOn, kMasterMode, Command(c.com_command)};
    for (uint32_t address = 0; address < 96; ++address) rows.push_back(Write(address, 0xF));
    RunPresets(host, rows);
    const Frame frame = Redraw(host);
    EXPECT_EQ(frame.size(), 1 + c.dots_drawn);
    const std::vector<std::string> raster = Raster(frame, c.columns, c.rows);
    EXPECT_EQ(raster.front(), c.first_row);
    EXPECT_EQ(raster.back(), c.last_row);
  }
}

// At a 10 ms period the phase changes every 26 calls: 260 ms dark, 260 ms
// lit; at 1 ms every 251 calls.
TEST(Ht1632Matrix, BlinkTogglesAtItsPeriodAndAPauseShowsTheDots) {
  for (INT period : {10, 1}) {
    SCOPED_TRACE(period);
    const int calls = period == 10 ? 26 : 251;
    TestHost host("Ht1632MatrixA");
    SetUpSymbol(host.component());
    host.component().SetPeriodInterval(period);
    host.Start();
    EXPECT_EQ(host.interval(), 10);
    RunPresets(host, {kSysEn, kLedOn, kMasterMode, Write(0, 0xF), Command(0x09)});
    EXPECT_EQ(LitDots(Redraw(host), 1, 4).size(), 0u) << "the first half period is dark";
    for (int half = 1; half <= 4; ++half) {
      for (int call = 1; call < calls; ++call) EXPECT_EQ(host.Interval(Running), 0);
      EXPECT_EQ(host.Refresh(), 0) << "no change before the period ends";
      host.Interval(Running);
      EXPECT_EQ(LitDots(Redraw(host), 1, 4).size(), half % 2 ? 4u : 0u) << half;
    }
    // Dark again now; a pause shows the visible phase.
    host.Interval(Paused);
    EXPECT_EQ(LitDots(Redraw(host), 1, 4).size(), 4u);
    host.Interval(Paused);
    EXPECT_EQ(host.Refresh(), 0) << "only once per ended phase";

    RunPresets(host, {Command(0x08)});
    for (int call = 0; call < 2 * calls; ++call) host.Interval(Running);
    EXPECT_EQ(LitDots(Redraw(host), 1, 4).size(), 4u) << "blink off keeps the dots lit";
  }
}

TEST(Ht1632Matrix, BStoresButNeverDrawsTheUpperThirtyTwoNibbles) {
  TestHost host("Ht1632MatrixB");
  SetUpSymbol(host.component());
  host.Start();
  RunPresets(host, {kSysEn, kLedOn, kMasterMode, Write(64, 0xF), Write(95, 0x1)}, SingleStep);
  EXPECT_TRUE(LitDots(Redraw(host), 40, 8).empty());
  const testhost::Table memory = host.component().memory_table();
  ASSERT_EQ(memory.size(), 98u);
  EXPECT_EQ(memory[2 + 64].value, L"0xF");
  EXPECT_EQ(memory[2 + 95].value, L"0x8");
  EXPECT_EQ(host.component().register_table()[2].value, L"0x5F") << "AC";
  EXPECT_EQ(host.component().instruction_table().size(), 16u);
  EXPECT_EQ(host.component().run_log().back(),
            L"【LED1】【0x2DF1】写入数据到显存(Write Display RAM)");
}

TEST(Ht1632Matrix, AFrameKeepsItsLastSixteenBits) {
  TestHost host("Ht1632MatrixA");
  SetUpSymbol(host.component());
  host.component().SetProperty(105, L"Shape", L"方形");
  host.Start();
  SendFrame(host, 0x3F802, 20);
  SendFrame(host, kLedOn, 12);
  SendFrame(host, kMasterMode, 12);
  SendFrame(host, 0x2801, 14);
  std::vector<INT64> consumed;
  for (const PRODATA& record : host.component().consumed()) consumed.push_back(record.lldata);
  EXPECT_EQ(consumed, (std::vector<INT64>{0xF802, kLedOn, kMasterMode, 0x2801}));
  const Frame frame = Redraw(host);
  EXPECT_EQ(Raster(frame, 1, 4, 3), (std::vector<std::string>{".", ".", ".", "#"}))
      << "square dots in group 3";
}

}  // namespace
