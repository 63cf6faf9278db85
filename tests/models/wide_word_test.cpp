// The 16-bit word writer and reader: numbered lines in hexadecimal or base
// 2, no log lines; the reader leaves its pre-set data alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::MasterHost;
using Lines = std::vector<std::wstring>;

// Lists D0 first, because Levels addresses bit n of a word as pin n + 1.
std::vector<std::wstring> WordPins() {
  std::vector<std::wstring> pins;
  for (int bit = 0; bit < 16; ++bit) pins.push_back(L"D" + std::to_wstring(bit));
  return pins;
}

// Gives a sample for all 16 pins, also the low ones. 0x8421 sets pins 1, 6, 11 and 16.
std::vector<testhost::PinSample> Levels(unsigned word) {
  std::vector<testhost::PinSample> samples;
  for (int bit = 0; bit < 16; ++bit) {
    samples.push_back({std::to_wstring(bit + 1), 4, static_cast<BYTE>(word >> bit & 1)});
  }
  return samples;
}

// Needs a redraw to be pending, as it expects Refresh to return 1, and count must not exceed the
// number of panel lines. The newest line is last.
Lines LastLines(MasterHost& master, size_t count) {
  EXPECT_EQ(master.host().Refresh(), 1);
  const Lines panel = master.PanelLines();
  return Lines(panel.end() - count, panel.end());
}

TEST(WideWordWriter, EachRecordIsOneWordAndANumberedLine) {
  struct Case {
    const wchar_t* display;  // nullptr: no property
    Lines lines;
  };
  const Case cases[] = {
      {nullptr, {L"[H0000000001] 0001 ", L"[H0000000002] 2345 ", L"[H0000000003] A5C3 "}},
      {L"十六", {L"[H0000000001] 0001 ", L"[H0000000002] 2345 ", L"[H0000000003] A5C3 "}},
      {L"二",
       {L"[B0000000001] 0000 0000 0000 0001", L"[B0000000002] 0010 0011 0100 0101",
        L"[B0000000003] 1010 0101 1100 0011"}},
  };
  for (const Case& c : cases) {
    MasterHost master("WideWordWriter", WordPins());
    master.SetDecimal(100, 7);
    if (c.display != nullptr) master.SetText(103, c.display);
    // 0x12345 is wider than the bus: only its low 16 bits, 2345, reach the pins and the list.
    for (INT64 word : {0x1, 0x12345, 0xA5C3}) master.component().AddPreset(1, word);
    master.host().Start();
    for (int step = 0; step < 3; ++step) EXPECT_EQ(master.host().Step(Running), 1);
    // Each word is followed by the delay of property 100, here 7.
    EXPECT_EQ(master.TakeCycle(),
              (std::vector<std::string>{"D0=1", "d7", "D0=2345", "d7", "D0=A5C3", "d7"}));
    EXPECT_EQ(LastLines(master, 3), c.lines);
    EXPECT_TRUE(master.component().info_log().empty());
    EXPECT_TRUE(master.component().run_log().empty());
  }
}

// d1 keeps the low 20 bits of its property and each delay item the low 16
// bits of d1: 2000000 & 0xFFFFF = 951424, whose low 16 bits are 33920.
TEST(WideWordWriter, TheDelayItemCarriesTheLow16BitsOfD1) {
  struct Case {
    INT property;
    std::vector<std::string> cycle;
  };
  // 65536 fits into the 20 bits of d1, but its low 16 bits are 0, so no delay item follows, just
  // as for 0. 0x1FFFFF is cut to 0xFFFFF, which leaves 65535.
  const Case cases[] = {
      {0, {"D0=FFFF"}},
      {65536, {"D0=FFFF"}},
      {2000000, {"D0=FFFF", "d33920"}},
      {0x1FFFFF, {"D0=FFFF", "d65535"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    MasterHost master("WideWordWriter", WordPins());
    master.SetDecimal(100, c.property);
    master.component().AddPreset(1, 0xFFFF);
    master.host().Start();
    // Uses up the redraw that is due after Start, so the later Refresh results depend on the steps
    // alone: 1 after a word, 0 after a step that found the queue empty.
    EXPECT_EQ(master.host().Refresh(), 1);
    EXPECT_EQ(master.host().Step(Running), 1);
    EXPECT_EQ(master.TakeCycle(), c.cycle);
    EXPECT_EQ(master.host().Refresh(), 1);
    EXPECT_EQ(master.host().Step(Running), 0);
    EXPECT_EQ(master.host().Refresh(), 0) << "an empty queue leaves the dirty flag";
  }
}

TEST(WideWordReader, ListsEverySampleOrOnlyChanges) {
  struct Case {
    bool list_every;
    Lines lines;
  };
  // Line numbers count listed lines, not samples. With only changes listed, the 0000 and the
  // repeated 0001 add nothing, so 0001 is number 1 below two empty lines.
  const Case cases[] = {
      {true, {L"[H0000000001] 0000 ", L"[H0000000002] 0001 ", L"[H0000000003] 0001 "}},
      {false, {L"", L"", L"[H0000000001] 0001 "}},
  };
  for (const Case& c : cases) {
    MasterHost master("WideWordReader", WordPins());
    master.SetBool(103, c.list_every);
    master.component().AddPreset(1, 0x1234);
    master.host().Start();
    EXPECT_EQ(master.host().Step(Running), 0) << "no new samples";
    // The step returns 1 for every sample, also for one that adds no line.
    for (unsigned word : {0u, 1u, 1u}) EXPECT_EQ(master.host().Step(Running, Levels(word)), 1);
    EXPECT_EQ(LastLines(master, 3), c.lines);
    EXPECT_EQ(master.component().queue().size(), 1u) << "the pre-set data stays";
    EXPECT_TRUE(master.TakeItems().empty());
    EXPECT_TRUE(master.component().info_log().empty());
  }
}

TEST(WideWordReader, ShowsBase2WithTheDisplaySwitch) {
  MasterHost master("WideWordReader", WordPins());
  // The reader takes the display base from property 102, where the writer uses 103; in the reader
  // 103 is the switch for listing every sample.
  master.SetText(102, L"二");
  master.host().Start();
  master.host().Step(Running, Levels(0x8421));
  EXPECT_EQ(LastLines(master, 1), Lines{L"[B0000000001] 1000 0100 0010 0001"});
}

}  // namespace
