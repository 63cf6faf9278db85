// The SPI master: the four clock modes, bit orders, and the MISO levels
// gathered back into words.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::ClockedBits;
using mastertest::MasterHost;
using Cycle = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

const std::vector<std::wstring> kPins = {L"SSEL", L"SCLK", L"MOSI", L"MISO"};

std::unique_ptr<MasterHost> Spi(const wchar_t* cpol, const wchar_t* cpha, INT bits,
                                bool msb_first = true) {
  auto master = std::make_unique<MasterHost>("FourWireMaster", kPins, L"U2");
  if (cpol != nullptr) master->SetText(103, cpol);
  if (cpha != nullptr) master->SetText(104, cpha);
  master->SetDecimal(102, bits);
  master->SetBool(105, msb_first);
  // Delays have no effect on this master->
  master->SetDecimal(100, 5);
  master->SetDecimal(101, 6);
  return master;
}

// Two bits, 10, in each mode: the idle level on the first step, the leading
// level and SSEL low, then per bit MOSI, the two clock edges and the sample
// request after the edge on which the slave's output is taken.
TEST(FourWireMaster, TheFourModes) {
  struct Case {
    const wchar_t* cpol;
    const wchar_t* cpha;
    Cycle cycle;
  };
  const Case cases[] = {
      {L"0",
       L"0",
       {"SCLK-", "SCLK-", "SSEL-", "MOSI+", "SCLK+", "S:SCLK", "SCLK-", "MOSI-", "SCLK+", "S:SCLK",
        "SCLK-", "SSEL+"}},
      {L"0",
       L"1",
       {"SCLK-", "SCLK-", "SSEL-", "MOSI+", "SCLK+", "SCLK-", "S:SCLK", "MOSI-", "SCLK+", "SCLK-",
        "S:SCLK", "SSEL+"}},
      {L"1",
       L"0",
       {"SCLK+", "SCLK+", "SSEL-", "MOSI+", "SCLK-", "S:SCLK", "SCLK+", "MOSI-", "SCLK-", "S:SCLK",
        "SCLK+", "SSEL+"}},
      {nullptr,
       nullptr,
       {"SCLK+", "SCLK+", "SSEL-", "MOSI+", "SCLK-", "SCLK+", "S:SCLK", "MOSI-", "SCLK-", "SCLK+",
        "S:SCLK", "SSEL+"}},
  };
  for (const Case& c : cases) {
    auto master = Spi(c.cpol, c.cpha, 2);
    master->component().AddPreset(0, 0x2);
    master->host().Start();
    EXPECT_TRUE(master->TakeCycle().empty()) << "no start levels";
    EXPECT_EQ(master->host().Step(Running), 1);
    EXPECT_EQ(master->TakeCycle(), c.cycle);
  }
}

TEST(FourWireMaster, AModeIsZeroOnlyWhereItsTextIsZero) {
  struct Case {
    const wchar_t* cpol;
    const wchar_t* cpha;
    const char* idle;     // SCLK's first level
    const char* sampled;  // the item before the first sample request
  };
  const Case cases[] = {{L"0", L"1", "SCLK-", "SCLK-"},
                        {L" 0 ", L"0", "SCLK-", "SCLK+"},
                        {L"", L"0", "SCLK+", "SCLK-"},
                        {L"1", nullptr, "SCLK+", "SCLK+"},
                        {L"low", L"00", "SCLK+", "SCLK+"}};
  for (const Case& c : cases) {
    auto master = Spi(c.cpol, c.cpha, 1);
    master->component().AddPreset(0, 0);
    master->host().Start();
    master->host().Step(Running);
    const Cycle cycle = master->TakeCycle();
    EXPECT_EQ(cycle[0], c.idle);
    size_t sample = 0;
    while (cycle[sample] != "S:SCLK") ++sample;
    EXPECT_EQ(cycle[sample - 1], c.sampled);
  }
}

TEST(FourWireMaster, BitOrderAndTheWordsWidth) {
  struct Case {
    INT bits;
    bool msb_first;
    INT64 value;
    std::string mosi;
    const wchar_t* panel;
  };
  const Case cases[] = {
      {8, true, 0xA5, "10100101", L"A5H"},
      {8, false, 0x01, "10000000", L"01H"},
      {4, true, 0x3, "0011", L"3H"},
      {12, true, 0x1ABC, "101010111100", L"1ABCH"},
  };
  for (const Case& c : cases) {
    auto master = Spi(L"0", L"0", c.bits, c.msb_first);
    master->component().AddPreset(1, c.value);
    master->host().Start();
    master->host().Step(Running);
    EXPECT_EQ(ClockedBits(master->TakeCycle(), "SCLK", "MOSI"), c.mosi);
    master->host().Refresh();
    EXPECT_EQ(master->PanelLines().back(), c.panel);
  }
}

// Levels come back one a step; the level after the N-th completes the word
// (and is not counted). Without new samples a step takes no level: the last
// one is not counted again.
TEST(FourWireMaster, MisoLevelsAreGatheredIntoWords) {
  struct Case {
    INT bits;
    bool msb_first;
    std::deque<BYTE> levels;  // then one more, which completes the word
    const wchar_t* line;
  };
  const Case cases[] = {
      {8, true, {0, 1, 1, 0, 0, 0, 0, 1, 1}, L"【U2】读出的串行数据为61H"},
      {8, false, {0, 1, 1, 0, 0, 0, 0, 1, 0}, L"【U2】读出的串行数据为86H"},
      {4, true, {1, 0, 1, 1, 0}, L"【U2】读出的串行数据为BH"},
      {16,
       true,
       {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
       L"【U2】读出的串行数据为B001H"},
  };
  for (Case c : cases) {
    auto master = Spi(L"0", L"0", c.bits, c.msb_first);
    for (int record = 0; record < 2; ++record) master->component().AddPreset(1, 0xFFFF);
    master->host().Start();
    master->StepAnswering(40, L"MISO", L"SCLK", c.levels);
    EXPECT_EQ(master->component().info_log(), Lines{c.line});
    EXPECT_TRUE(master->component().run_log().empty());
  }
}

// A level counts once: a step without new samples takes none, so the level
// last sampled is not counted again.
TEST(FourWireMaster, AStepWithoutNewSamplesTakesNoLevel) {
  auto master = Spi(L"0", L"0", 2);
  master->component().AddPreset(1, 0);
  master->host().Start();
  master->host().Step(Running);
  for (BYTE level : {1, 0, 1}) {
    master->host().Step(Running, master->Answer({L"MISO"}, level, L"SCLK"));
    master->host().Step(Running);
  }
  EXPECT_EQ(master->component().info_log(), Lines{L"【U2】读出的串行数据为2H"});
}

TEST(FourWireMaster, ReadBackWordsAreMaskedToNBits) {
  auto master = Spi(L"0", L"0", 60);
  for (int record = 0; record < 2; ++record) master->component().AddPreset(1, 0);
  master->host().Start();
  std::deque<BYTE> levels(61, 1);
  master->StepAnswering(100, L"MISO", L"SCLK", levels);
  EXPECT_EQ(master->component().info_log(), Lines{L"【U2】读出的串行数据为FFFFFFFFFFFFFFFH"});
}

}  // namespace
