// The three 6800-bus masters, loaded through the test host: pre-set records
// in; the items queued for the module, the log lines and the panel out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/common/frame_text.h"
#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::MasterHost;
using Cycle = std::vector<std::string>;

// Used for A and B; the reset master gets its own longer list below.
const std::vector<std::wstring> kPins = {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5",
                                         L"D6", L"D7", L"RS", L"RW", L"E"};
const std::vector<std::wstring> kPinsWithReset = {L"D0", L"D1", L"D2", L"D3", L"D4",   L"D5", L"D6",
                                                  L"D7", L"RS", L"RW", L"E",  L"RST#", L"PSB"};
const std::vector<std::wstring> kDataBus = {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"};

// Property 102 switches the busy check. Tests that leave it alone get a status read before the
// first write, so a test that wants bare write cycles has to set it to false before Start.
constexpr INT kCheck = 102;
constexpr INT kMask = 103;

// The status read cycle and the end of a clear status read, with d1 = 1.
const Cycle kStatusRead = {"d1", "D0 m0", "d1", "E-",  "d1", "RS-", "d1", "RW+",
                           "d1", "E+",    "d1", "S:E", "d1", "E-",  "d1"};
// Queued once the status comes back clear, directly ahead of the waiting write cycle and in the
// same step.
const Cycle kBusFreed = {"d1", "D0 m4", "d1"};

// The byte is upper-case hex without a leading zero, so 0x01 is "1". Data, RW and RS are queued
// before E goes low, high and low again; seven d1 waits separate the steps and a single d2 ends
// the cycle.
Cycle WriteCycle(const std::string& byte, bool data) {
  return {"d1", "D0=" + byte, "d1", "RW-", "d1", data ? "RS+" : "RS-", "d1", "E-", "d1",
          "E+", "d1",         "E-", "d1",  "d2"};
}

Cycle Join(std::initializer_list<Cycle> parts) {
  Cycle all;
  for (const Cycle& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A master with d1 = 1, d2 = 2 and the pins of its library.
std::unique_ptr<MasterHost> Master(const std::string& library) {
  // Only the C library is given the longer pin list, since it also drives RST#.
  auto master = std::make_unique<MasterHost>(
      library, library == "EStrobeBusMasterC" ? kPinsWithReset : kPins);
  // Property 100 is d1 and 101 is d2. They differ so that a swapped delay shows up in the expected
  // cycle.
  master->SetDecimal(100, 1);
  master->SetDecimal(101, 2);
  return master;
}

// Checks the raw item bytes, which the other write tests read as short names through TakeCycle.
// The two delays have four different bytes, so their order is visible: 0x0102 is queued as 02 01
// and 0x0304 as 04 03.
TEST(EStrobeBusMaster, ADataByteWithTheCheckOffIsOneWriteCycleByteForByte) {
  MasterHost master("EStrobeBusMasterA", kPins);
  master.SetDecimal(100, 0x0102);
  master.SetDecimal(101, 0x0304);
  master.SetBool(kCheck, false);
  // A reads its language from property 109. B and C read it from 106, which on A is the colour of
  // a panel line.
  master.SetText(109, L"中文");
  master.component().AddPreset(1, 0x41);
  master.host().Start();
  // In these items the byte after 84 picks the pin, 03 for RW and 05 for E, and the last byte is
  // the level.
  EXPECT_EQ(master.TakeItems(), (Cycle{"05 04 84 03 01", "05 04 84 05 00", "05 04 84 03 00"}))
      << "start levels: RW high, E low, RW low, without delays";

  // Step returns 1 when it wrote a record and 0 otherwise, also when it merely queued a status
  // read.
  EXPECT_EQ(master.host().Step(Running), 1);
  const std::string d1 = "05 04 01 02 01";
  EXPECT_EQ(master.TakeItems(), (Cycle{d1, "09 04 11 00 FF 00 00 41 00", d1, "05 04 84 03 00", d1,
                                       "05 04 84 01 01", d1, "05 04 84 05 00", d1, "05 04 84 05 01",
                                       d1, "05 04 84 05 00", d1, "05 04 01 04 03"}));
  const std::vector<std::wstring> line = {L"【U1】写入数据:41H"};
  EXPECT_EQ(master.component().run_log(), line);
  EXPECT_EQ(master.component().info_log(), line);
  EXPECT_EQ(master.host().Step(Running), 0) << "the queue is empty";
  EXPECT_TRUE(master.TakeItems().empty());
}

// Type 1 alone gives a data cycle with RS high; types 0 and 2 both give a command with RS low. The
// value is cut to its low byte, so 0x1234 goes out as 34.
TEST(EStrobeBusMaster, ACommandTakesTheLowByteAndEveryTypeButOneIsACommand) {
  struct Case {
    INT type;
    INT64 value;
    Cycle cycle;
    const wchar_t* line;
  };
  const Case cases[] = {
      {0, 0x1234, WriteCycle("34", false), L"【U1】WRITE CMD:34H"},
      {2, 0x7F, WriteCycle("7F", false), L"【U1】WRITE CMD:7FH"},
      {1, 0xA5, WriteCycle("A5", true), L"【U1】WRITE DATA:A5H"},
  };
  for (const Case& c : cases) {
    auto master = Master("EStrobeBusMasterA");
    master->SetBool(kCheck, false);
    master->SetText(109, L"English");
    master->component().AddPreset(c.type, c.value);
    master->host().Start();
    // Drains the start levels, so that the next TakeCycle holds nothing but what the step queued.
    master->TakeCycle();
    EXPECT_EQ(master->host().Step(Running), 1);
    EXPECT_EQ(master->TakeCycle(), c.cycle) << c.type;
    EXPECT_EQ(master->component().info_log(), std::vector<std::wstring>{c.line});
  }
}

// 2000000 is 0x1E8480; its low 20 bits are 0xE8480 and the low 16 of those 0x8480, queued as 80
// 84. A delay whose low 16 bits are zero queues no item at all instead of a zero wait.
TEST(EStrobeBusMaster, DelaysAreTheLow16BitsOfTheLow20BitsOfTheProperties) {
  struct Case {
    INT property;
    std::vector<std::string> delays;  // d1 items, then d2
  };
  const Case cases[] = {
      {0x10000, {}},                  // low 16 bits 0: no delay item
      {2000000, {"05 04 01 80 84"}},  // 2000000 AND 0xFFFFF = 951424
      {0x1FFFFF, {"05 04 01 FF FF"}},
  };
  for (const Case& c : cases) {
    MasterHost master("EStrobeBusMasterA", kPins);
    master.SetDecimal(100, c.property);
    master.SetDecimal(101, c.property);
    master.SetBool(kCheck, false);
    master.component().AddPreset(1, 0);
    master.host().Start();
    master.TakeItems();
    master.host().Step(Running);
    int delays = 0;
    for (const std::string& item : master.TakeItems()) {
      if (item.rfind("05 04 01", 0) != 0) continue;
      ++delays;
      // For the case without delays the list is empty, so an unexpected delay item makes at()
      // throw and fails the test.
      EXPECT_EQ(item, c.delays.at(0)) << c.property;
    }
    // Both properties hold the same value, so the seven d1 items and the one d2 item look alike
    // and are counted together.
    EXPECT_EQ(delays, c.delays.empty() ? 0 : 8) << c.property;
  }
}

// The busy check: a status read before the first write; the answer taken on
// a later step with new samples; busy (0x80 AND mask 80) reads again, clear
// (0x7F) frees the bus and writes the next record in the same step.
TEST(EStrobeBusMaster, TheBusyCheckReadsTheStatusUntilTheMaskedBitsClear) {
  // The steps form one sequence: queue a status read, wait, take a busy answer, read again, take a
  // clear answer and write. Each step depends on the state the one before it left.
  auto master = Master("EStrobeBusMasterB");
  master->SetText(kMask, L"80");
  master->SetText(106, L"中文");
  master->component().AddPreset(1, 0x41);
  master->host().Start();
  master->TakeCycle();

  EXPECT_EQ(master->host().Step(Running), 0);
  EXPECT_EQ(master->TakeCycle(), kStatusRead) << "the status is read before anything is written";
  EXPECT_EQ(master->host().Step(Running), 0);
  EXPECT_TRUE(master->TakeCycle().empty()) << "waiting for the answer";

  // The step that takes a busy answer queues nothing; the repeated read comes with the following
  // step.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x80, L"E")), 0);
  EXPECT_TRUE(master->TakeCycle().empty());
  EXPECT_EQ(master->host().Step(Running), 0);
  EXPECT_EQ(master->TakeCycle(), kStatusRead) << "busy: another status read";

  // 0x7F AND 0x80 is 0, so the bus is freed and 0x41 is written at once, which is why this step
  // returns 1.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x7F, L"E")), 1);
  EXPECT_EQ(master->TakeCycle(), Join({kBusFreed, WriteCycle("41", true)}));
  // The queue is empty by now, yet the status is read again, because the read follows a write and
  // does not wait for the next record.
  EXPECT_EQ(master->host().Step(Running), 0);
  EXPECT_EQ(master->TakeCycle(), kStatusRead) << "a status read after every write";

  // Both logs get the same lines in the same order. The closing "reading" line belongs to the
  // status read queued after the write.
  const std::vector<std::wstring> lines = {L"【U1】数据正在读取...",    L"【U1】数据已读取:80H",
                                           L"【U1】忙标记确认检查失败", L"【U1】数据正在读取...",
                                           L"【U1】数据已读取:7FH",     L"【U1】忙标记已确认完毕",
                                           L"【U1】写入数据:41H",       L"【U1】数据正在读取..."};
  EXPECT_EQ(master->component().info_log(), lines);
  EXPECT_EQ(master->component().run_log(), lines);
}

// A kind-8 sample stays a pin's last until a newer one arrives: the status
// read that the step queues is not answered by the levels already on the
// pins, nor by them on a later step without new samples.
TEST(EStrobeBusMaster, AStatusReadIsNotAnsweredByThePreviousSample) {
  // The mask is 80 and the old sample 0x00 would pass as not busy. If it were accepted, the record
  // would be written and the step would return 1.
  auto master = Master("EStrobeBusMasterA");
  master->SetText(kMask, L"80");
  master->component().AddPreset(1, 0x41);
  master->host().Start();
  // An old answer (not busy) is on the pins when the first read is queued.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x00, L"E")), 0);
  EXPECT_EQ(master->host().Step(Running), 0);
  // One "reading" line and no result line: neither step took the old levels as an answer.
  EXPECT_EQ(master->component().info_log(), std::vector<std::wstring>{L"【U1】DATA READING..."});
  // The peripheral's answer: busy.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x80, L"E")), 0);
  EXPECT_EQ(master->component().info_log().back(), L"【U1】BUSY FLAG UNCHECKED");
}

// Text without leading hex digits gives mask 0, and then even status 0xFF counts as ready. "180"
// is 0x180, cut to 0x80; "1g" stops at the g and gives 1; a 0x prefix and leading blanks are
// accepted.
TEST(EStrobeBusMaster, TheMaskIsTheLowByteOfLeadingHexDigits) {
  struct Case {
    const wchar_t* mask;  // nullptr: no property
    UINT64 status;
    bool ready;
  };
  const Case cases[] = {
      {nullptr, 0xFF, true}, {L"", 0xFF, true},      {L"zz", 0xFF, true},
      {L"80", 0x7F, true},   {L"80", 0x80, false},   {L"180", 0x80, false},
      {L"1g", 0x01, false},  {L"0x02", 0x02, false}, {L" 4", 0x04, false},
  };
  for (const Case& c : cases) {
    auto master = Master("EStrobeBusMasterA");
    if (c.mask != nullptr) master->SetText(kMask, c.mask);
    master->component().AddPreset(1, 0x41);
    master->host().Start();
    // Queues the status read first. Levels that arrive before a read is queued do not answer it.
    master->host().Step(Running);
    // A return of 1 means that the record was written, and so that the masked status was zero.
    EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, c.status, L"E")),
              c.ready ? 1 : 0)
        << (c.mask ? platform::WideToUtf8(c.mask) : "none");
  }
}

// RST# goes low before the start levels and high after them, so the other pins are set while it is
// held low. The write cycle that follows is the same as on the other masters.
TEST(EStrobeBusMaster, TheResetMasterPulsesRstAroundTheStartLevelsOnly) {
  auto master = Master("EStrobeBusMasterC");
  master->SetBool(kCheck, false);
  master->component().AddPreset(0, 0x01);
  master->host().Start();
  EXPECT_EQ(master->TakeCycle(), (Cycle{"RST#-", "RW+", "E-", "RW-", "RST#+"}));
  master->host().Step(Running);
  EXPECT_EQ(master->TakeCycle(), WriteCycle("1", false)) << "RST# is not touched afterwards";
}

// All three ask for the same period of 100, but Interval requests a repaint on B and C and not on
// A.
TEST(EStrobeBusMaster, PeriodsAndRepaints) {
  struct Case {
    const char* library;
    BOOL repaint;
  };
  for (const Case& c :
       {Case{"EStrobeBusMasterA", 0}, Case{"EStrobeBusMasterB", 1}, Case{"EStrobeBusMasterC", 1}}) {
    auto master = Master(c.library);
    master->host().Start();
    EXPECT_EQ(master->host().interval(), 100) << c.library;
    EXPECT_EQ(master->host().Interval(Running), c.repaint) << c.library;
  }
}

// The dirty flag is set on every step, also when nothing was written.
TEST(EStrobeBusMaster, EveryStepAsksForARedraw) {
  // Refresh returns 1 when it redraws and clears the flag, so a second call without a step in
  // between returns 0. No record is preset here, hence each step returns 0 and still sets the
  // flag.
  auto master = Master("EStrobeBusMasterA");
  master->host().Start();
  EXPECT_EQ(master->host().Refresh(), 1) << "the empty panel";
  EXPECT_EQ(master->host().Refresh(), 0);
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(master->host().Step(Running), 0);
    EXPECT_EQ(master->host().Refresh(), 1) << step;
  }
}

// Four lines, each in its own colour, at fixed offsets from group 2; the
// panel's fill at group 1 plus (10, 10).
TEST(EStrobeBusMaster, TheFourLinePanelShowsTheLatestFourMessagesInTheirColours) {
  // Five messages go to four lines, so 01H drops out and 02H to 05H remain, the oldest on top. The
  // panel text lacks the 【U1】 prefix that the logs carry.
  auto master = Master("EStrobeBusMasterA");
  master->SetBool(kCheck, false);
  master->component().SetHexProperty(104, 0x102030);
  // Gives 0x10 to 105, 0x20 to 106 and 0x40 to 108. Property 107 is skipped on purpose: it colours
  // the third line, which must then come out black.
  for (INT id : {105, 106, 108}) master->component().SetHexProperty(id, 0x000010 * (id - 104));
  for (int byte = 1; byte <= 5; ++byte) master->component().AddPreset(1, byte);
  master->host().Start();
  for (int step = 0; step < 5; ++step) master->host().Step(Running);
  EXPECT_EQ(master->host().Refresh(), 1);
  EXPECT_EQ(
      testhost::FrameText(master->component().last_frame()),
      (std::vector<std::string>{"group 1 at (-180, -280) fill {0 0x102030}",
                                "group 2 at (-160, -265) text {\"WRITE DATA:02H\" 0x000010}",
                                "group 2 at (-160, -255) text {\"WRITE DATA:03H\" 0x000020}",
                                "group 2 at (-160, -245) text {\"WRITE DATA:04H\" 0x000000}",
                                "group 2 at (-160, -235) text {\"WRITE DATA:05H\" 0x000040}"}))
      << "an absent line colour is black";
}

// B keeps 20 lines, so of 25 messages the first five drop out. Unlike on A, property 105 colours
// the whole list.
TEST(EStrobeBusMaster, TwentyLinesAfter25MessagesShowMessages6To25InOneColour) {
  auto master = Master("EStrobeBusMasterB");
  master->SetBool(kCheck, false);
  master->component().SetHexProperty(105, 0x0000FF);
  master->component().SetHexProperty(107, 0x00FF00);  // not read by B
  for (int byte = 1; byte <= 25; ++byte) master->component().AddPreset(0, byte);
  master->host().Start();
  EXPECT_EQ(master->host().Refresh(), 1);
  EXPECT_EQ(master->PanelLines(), std::vector<std::wstring>(20, L"")) << "empty at the start";
  for (int step = 0; step < 25; ++step) master->host().Step(Running);
  EXPECT_EQ(master->host().Refresh(), 1);
  std::vector<std::wstring> expected;
  for (int message = 6; message <= 25; ++message) {
    wchar_t line[32];
    std::swprintf(line, 32, L"WRITE CMD:%02XH", message);
    expected.push_back(line);
  }
  EXPECT_EQ(master->PanelLines(), expected);
  const testhost::Frame frame = master->component().last_frame();
  // One fill and 20 text groups. The assertion has to stop the test on a shorter frame, as
  // frame[20] is read below.
  ASSERT_EQ(frame.size(), 21u);
  EXPECT_EQ(testhost::GroupText(frame[0]), "group 1 at (-180, -280) fill {0 0x000000}");
  // Lines are 10 apart from -265, so the 20th is at -265 + 19 * 10 = -75. Message 25 prints as
  // 19H.
  EXPECT_EQ(testhost::GroupText(frame[20]),
            "group 2 at (-160, -75) text {\"WRITE CMD:19H\" 0x0000FF}");
}

// Blanks around the word are ignored; the English name, an empty text and an absent property all
// give the English lines.
TEST(EStrobeBusMaster, OnlyTheWordChineseSelectsTheChineseTexts) {
  struct Case {
    const wchar_t* language;  // nullptr: no property
    const wchar_t* line;
  };
  const Case cases[] = {{L"中文", L"【U1】写入指令:01H"},
                        {L" 中文 ", L"【U1】写入指令:01H"},
                        {L"Chinese", L"【U1】WRITE CMD:01H"},
                        {L"", L"【U1】WRITE CMD:01H"},
                        {nullptr, L"【U1】WRITE CMD:01H"}};
  for (const Case& c : cases) {
    auto master = Master("EStrobeBusMasterC");
    master->SetBool(kCheck, false);
    if (c.language != nullptr) master->SetText(106, c.language);
    master->component().AddPreset(0, 1);
    master->host().Start();
    master->host().Step(Running);
    EXPECT_EQ(master->component().info_log(), std::vector<std::wstring>{c.line});
  }
}

// A and B have one class name; each library keeps its own, so both run side
// by side with their own panels.
TEST(EStrobeBusMaster, AAndBRunInOneProcess) {
  // Both masters exist before either one starts, so state shared between the two libraries would
  // show as a wrong line count or text.
  auto a = Master("EStrobeBusMasterA");
  auto b = Master("EStrobeBusMasterB");
  for (MasterHost* master : {a.get(), b.get()}) {
    master->SetBool(kCheck, false);
    master->component().AddPreset(1, 0x42);
    master->host().Start();
    EXPECT_EQ(master->host().Step(Running), 1);
    EXPECT_EQ(master->host().Refresh(), 1);
  }
  EXPECT_EQ(a->PanelLines().size(), 4u);
  EXPECT_EQ(b->PanelLines().size(), 20u);
  EXPECT_EQ(a->PanelLines().back(), L"WRITE DATA:42H");
  EXPECT_EQ(b->PanelLines().back(), L"WRITE DATA:42H");
}

}  // namespace
