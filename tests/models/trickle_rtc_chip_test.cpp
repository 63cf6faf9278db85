// The real-time clock library through the test host: transfers on RST#,
// SCLK and I/O or pre-set RtcTransferWords in; the date, time and weekday
// drawn, the log lines and the memory table out. The register layout, the
// BCD fields, the 12/24-hour bits and the write protection are the DS1302
// datasheet's; the calendar is the Gregorian one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/frame_text.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TestComponent;
using testhost::TestHost;

// Command bytes: 1, R/C, A4..A0, R/W#.
constexpr INT64 WriteClock(int address, int data) { return (0x80 | address << 1) << 8 | data; }
// The command byte goes in the high half of the word, and bit 0 of the command marks a read.
// ReadClock(kSeconds) is 0x8100; the data byte stays zero.
constexpr INT64 ReadClock(int address) { return (0x81 | address << 1) << 8; }
// Bit 6 of the command picks RAM instead of the clock registers: address 4 with data 0x5A gives
// 0xC8 and so the word 0xC85A.
constexpr INT64 WriteRam(int address, int data) { return (0xC0 | address << 1) << 8 | data; }

// The order matters: each value is the register's address, from 0 for seconds to 7 for write
// protection. It goes into the command byte and also picks the row in the memory table.
enum Register { kSeconds, kMinutes, kHours, kDate, kMonth, kWeekday, kYear, kWriteProtect };

void SetUpSymbol(TestComponent& component) {
  component.SetProperty(2, L"Ref", L"RTC1");
  component.AddPin(L"1", L"RST#");
  component.AddPin(L"2", L"SCLK");
  component.AddPin(L"3", L"I/O");
  component.SetGroup(0, 300, 150);
  component.SetGroup(1, 290, 140);
  component.SetGroup(2, 250, 100);
  // Property 100 fills the body, and 101 to 103 colour the date, the time and the weekday, so each
  // text in a frame can be told by its colour.
  component.SetHexProperty(100, 0x102030);
  component.SetHexProperty(101, 0x0000FF);
  component.SetHexProperty(102, 0x00FF00);
  component.SetHexProperty(103, 0xFF0000);
}

class TrickleRtcChip : public ::testing::Test {
 protected:
  // Start is left to each test, so that a test can look at the chip from its very first moment.
  TrickleRtcChip() : host_("TrickleRtcChip") { SetUpSymbol(host_.component()); }

  // Queues all the words first and then steps until the queue is empty. The loop ends only because
  // steps take words off the queue. No Interval is called here, so the clock gains no time while
  // words are applied.
  void Apply(const std::vector<INT64>& words) {
    for (INT64 word : words) host_.component().AddPreset(1, word);
    while (!host_.component().queue().empty()) host_.Step(Running);
  }

  // Opens the chip and sets the calendar and the time; the clock runs.
  void SetClock(int year, int month, int date, int weekday, int hours, int minutes,
                int seconds) {
    Apply({WriteClock(kWriteProtect, 0), WriteClock(kYear, year), WriteClock(kMonth, month),
           WriteClock(kDate, date), WriteClock(kWeekday, weekday), WriteClock(kHours, hours),
           WriteClock(kMinutes, minutes), WriteClock(kSeconds, seconds)});
  }

  void Seconds(int count) {
    // At the fixture's interval of 1000 ms one Interval call is one second. A test that sets
    // another period has to count its ticks itself.
    for (int i = 0; i < count; ++i) host_.Interval(Running);
  }

  // Date, time and weekday as drawn.
  std::vector<std::wstring> Shown() {
    // Refresh must have something new to draw, so a second call to Shown without a change in
    // between fails here.
    EXPECT_EQ(host_.Refresh(), 1);
    std::vector<std::wstring> texts;
    for (const testhost::DrawnGroup& drawn : host_.component().last_frame()) {
      // The body carries no text and is skipped, which leaves index 0 for the date, 1 for the time
      // and 2 for the weekday.
      if (drawn.text) texts.push_back(drawn.text->text);
    }
    return texts;
  }

  std::wstring RegisterValue(int address) {
    // Rows 0 and 1 are headings, so register 0 is in row 2. The table is brought up to date by
    // transfer words and not by passing seconds; apply a read first to see the running time.
    return host_.component().memory_table().at(2 + address).value;
  }

  TestHost host_;
};

TEST_F(TrickleRtcChip, NothingIsDrawnOrCountedBeforeTheFirstWord) {
  host_.Start();
  EXPECT_EQ(host_.interval(), 1000);
  // An interval before the first word must not count: the time drawn further down is still
  // 00:00:00.
  host_.Interval(Running);
  EXPECT_EQ(host_.Step(Running), 0);
  EXPECT_EQ(host_.Refresh(), 0);
  // Refused by the write protection, and shown all the same.
  Apply({WriteClock(kMinutes, 0x30)});
  EXPECT_TRUE(host_.component().frames().empty()) << "drawn only by Refresh";
  host_.Refresh();
  EXPECT_EQ(testhost::FrameText(host_.component().last_frame()),
            (std::vector<std::string>{
                "group 1 at (0, 0) fill {0 0x102030}",
                "group 2 at (-14.7, -37.7) text {\"2000-01-01\" 0x0000FF}",
                "group 2 at (2, -23.2) text {\"00:00:00\" 0x00FF00}",
                "group 2 at (31, -8.6) text {\"SAT\" 0xFF0000}",
            }));
  // The word in the log is command 0x82 (minutes, write) followed by data 0x30. It is logged
  // although the write is refused.
  EXPECT_EQ(host_.component().info_log(),
            std::vector<std::wstring>{
                L"【RTC1】【8230】写入的16位数据（[MSB]1-R/C-A4-A3-A2-A1-A0-R/W#-D7-D6-D5-D4-D3-"
                L"D2-D1-D0[LSB]）"});
  EXPECT_EQ(host_.component().run_log(), host_.component().info_log()) << "in every run state";
  EXPECT_EQ(RegisterValue(kMinutes), L"0x00");
  // Bit 7 of the seconds register is the halt flag, so 0x80 is zero seconds with the clock
  // stopped.
  EXPECT_EQ(RegisterValue(kSeconds), L"0x80") << "halted";
}

TEST_F(TrickleRtcChip, WriteProtectionRefusesEveryWriteButItsOwn) {
  struct Case {
    const char* name;
    std::vector<INT64> words;
    int row;  // memory table row
    const wchar_t* value;
  };
  // RAM byte n is in row 12 + n, after two headings, nine registers and the RAM heading. The read
  // case carries data 0x80, which would close the chip if it were taken as a write. The burst case
  // uses address 31, one past the last RAM byte, so it checks that byte 30 in the last row stays
  // 0x00.
  const Case cases[] = {
      {"protected minutes", {WriteClock(kMinutes, 0x30)}, 2 + kMinutes, L"0x00"},
      {"protected RAM", {WriteRam(4, 0x5A)}, 12 + 4, L"0x00"},
      {"opened", {WriteClock(kWriteProtect, 0), WriteClock(kMinutes, 0x30)}, 2 + kMinutes,
       L"0x30"},
      {"opened RAM", {WriteClock(kWriteProtect, 0), WriteRam(30, 0x5A)}, 12 + 30, L"0x5A"},
      {"a read of register 7 leaves it",
       {WriteClock(kWriteProtect, 0), ReadClock(kWriteProtect) | 0x80,
        WriteClock(kMinutes, 0x30)},
       2 + kMinutes, L"0x30"},
      {"closed again",
       {WriteClock(kWriteProtect, 0), WriteClock(kWriteProtect, 0x80), WriteClock(kMinutes, 0x30)},
       2 + kMinutes, L"0x00"},
      {"burst address stores nothing",
       {WriteClock(kWriteProtect, 0), WriteRam(31, 0x5A)}, 12 + 30, L"0x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own host, because an opened chip would stay open for the next one.
    TestHost host("TrickleRtcChip");
    SetUpSymbol(host.component());
    host.Start();
    for (INT64 word : c.words) host.component().AddPreset(1, word);
    while (!host.component().queue().empty()) host.Step(Running);
    EXPECT_EQ(host.component().memory_table().at(c.row).value, c.value);
    // One log line per word, refused writes and reads included.
    EXPECT_EQ(host.component().info_log().size(), c.words.size()) << "every word is logged";
  }
}

TEST_F(TrickleRtcChip, TheSecondsRegisterStartsAndHaltsTheClock) {
  host_.Start();
  // Protection has to be lifted first. Writing 0x00 then clears the halt bit and sets the seconds
  // in one go.
  Apply({WriteClock(kWriteProtect, 0), WriteClock(kSeconds, 0x00)});
  Seconds(3);
  EXPECT_EQ(Shown()[1], L"00:00:03");
  EXPECT_EQ(RegisterValue(kSeconds), L"0x00") << "the table follows the next word";
  // 0x80 | 0x15 is 0x95: the seconds become 15 and the clock stops, so the two intervals that
  // follow change nothing.
  Apply({WriteClock(kSeconds, 0x80 | 0x15)});
  Seconds(2);
  EXPECT_EQ(Shown()[1], L"00:00:15");
  // Shown has just used up the redraw caused by the write, so a 1 here could only come from a
  // counted second.
  EXPECT_EQ(host_.Refresh(), 0) << "a halted clock does not redraw";
  Apply({WriteClock(kSeconds, 0x15)});
  Seconds(1);
  // The read stores nothing, but as a word it brings the table up to date: 15 plus one second is
  // 0x16 in BCD.
  Apply({ReadClock(kSeconds)});
  EXPECT_EQ(RegisterValue(kSeconds), L"0x16");
}

// A second of the host's interval timer: divider x period = 1000 ms.
TEST(TrickleRtcChipPeriods, TheDividerMakesASecondOfTicks) {
  // Each pair multiplies to 1000 ms: at a period of 100 the second comes on the tenth tick.
  const std::pair<INT, int> periods[] = {{1000, 1}, {100, 10}, {10, 100}, {1, 1000}};
  for (const auto& [period, ticks] : periods) {
    SCOPED_TRACE(period);
    TestHost host("TrickleRtcChip");
    SetUpSymbol(host.component());
    host.component().SetPeriodInterval(period);
    host.Start();
    host.component().AddPreset(1, WriteClock(kWriteProtect, 0));
    host.component().AddPreset(1, WriteClock(kSeconds, 0));
    // Each step takes one word, so the two presets need two steps.
    host.Step(Running);
    host.Step(Running);
    // Clears the redraw that the two words asked for. Without it the check after the loop would
    // see that redraw and not the absence of a new second.
    host.Refresh();
    // Stops one tick short of the second; with one tick per second the loop does not run at all.
    for (int i = 0; i < ticks - 1; ++i) host.Interval(Running);
    EXPECT_EQ(host.Refresh(), 0);
    host.Interval(Running);
    EXPECT_EQ(host.Refresh(), 1);
  }
}

TEST_F(TrickleRtcChip, MidnightTurnsTheCalendar) {
  // The numbers are raw register contents: year, month and date in BCD, the weekday counted from 1
  // for Monday to 7 for Sunday.
  struct Case {
    int year, month, date, weekday;
    const wchar_t* next_date;
    const wchar_t* next_weekday;
  };
  // The weekday is a counter of its own and is not worked out from the date: it goes up by one
  // each midnight and wraps from 7 to 1. That is why 15 January 2001, set as day 4, is followed by
  // FRI, and why weekday 0 turns into MON.
  const Case cases[] = {
      {0x99, 0x12, 0x31, 5, L"2000-01-01", L"SAT"},  // the century stays 20
      {0x00, 0x02, 0x28, 1, L"2000-02-29", L"TUE"},  // divisible by 400
      {0x00, 0x02, 0x29, 2, L"2000-03-01", L"WED"},
      {0x04, 0x02, 0x28, 6, L"2004-02-29", L"SUN"},
      {0x01, 0x02, 0x28, 3, L"2001-03-01", L"THU"},
      {0x01, 0x04, 0x30, 7, L"2001-05-01", L"MON"},
      {0x01, 0x01, 0x15, 4, L"2001-01-16", L"FRI"},
      // Months outside 1..12 have no days: on to January.
      {0x01, 0x13, 0x05, 1, L"2002-01-01", L"TUE"},
      {0x01, 0x00, 0x05, 1, L"2001-01-01", L"TUE"},
      {0x01, 0x1F, 0x05, 0, L"2002-01-01", L"MON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next_date);
    TestHost host("TrickleRtcChip");
    SetUpSymbol(host.component());
    host.Start();
    // The protection word must come first or the rest is refused. The seconds word comes last and
    // starts the clock at 23:59:59.
    for (INT64 word : {WriteClock(kWriteProtect, 0), WriteClock(kYear, c.year),
                       WriteClock(kMonth, c.month), WriteClock(kDate, c.date),
                       WriteClock(kWeekday, c.weekday), WriteClock(kHours, 0x23),
                       WriteClock(kMinutes, 0x59), WriteClock(kSeconds, 0x59)}) {
      host.component().AddPreset(1, word);
      host.Step(Running);
    }
    // This one second has to carry through seconds, minutes, hours, weekday and date together.
    host.Interval(Running);
    host.Refresh();
    std::vector<std::wstring> texts;
    for (const testhost::DrawnGroup& drawn : host.component().last_frame()) {
      if (drawn.text) texts.push_back(drawn.text->text);
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{c.next_date, L"00:00:00", c.next_weekday}));
  }
}

TEST_F(TrickleRtcChip, HoursTakeTheTwelveOrTwentyFourHourForm) {
  struct Case {
    int hours_register;
    const wchar_t* shown;              // the 24-hour count
    const wchar_t* after_an_hour;      // the register an hour later
  };
  // Bit 7 selects the 12-hour form and bit 5 then means PM, with the hour in BCD below. 0xB2 is
  // thus 12 PM and 0x92 is 12 AM, drawn as 00. Without bit 7, bit 5 belongs to the tens: 0x23 is
  // 23 hours.
  const Case cases[] = {
      {0x92, L"00:59:59", L"0x81"},  // 12 AM
      {0xB2, L"12:59:59", L"0xA1"},  // 12 PM
      {0xA1, L"13:59:59", L"0xA2"},  // 1 PM
      {0x91, L"11:59:59", L"0xB2"},  // 11 AM, then noon
      {0xB1, L"23:59:59", L"0x92"},  // 11 PM, then midnight
      {0x13, L"13:59:59", L"0x14"},
      {0x23, L"23:59:59", L"0x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours_register);
    TestHost host("TrickleRtcChip");
    SetUpSymbol(host.component());
    host.Start();
    for (INT64 word : {WriteClock(kWriteProtect, 0), WriteClock(kHours, c.hours_register),
                       WriteClock(kMinutes, 0x59), WriteClock(kSeconds, 0x59)}) {
      host.component().AddPreset(1, word);
      host.Step(Running);
    }
    host.Refresh();
    // Entry 2 of the frame is the time, after the body and the date. It is drawn as a 24-hour
    // count even when the register is in the 12-hour form.
    EXPECT_EQ(host.component().last_frame().at(2).text->text, c.shown);
    host.Interval(Running);
    // The interval moves the time on but not the table, so a read is applied before the row is
    // compared. The register keeps the form it was written in: 0x91 becomes 0xB2 and 0x13 becomes
    // 0x14.
    host.component().AddPreset(1, ReadClock(kHours));
    host.Step(Running);
    EXPECT_EQ(host.component().memory_table().at(2 + kHours).value, c.after_an_hour);
  }
}

TEST_F(TrickleRtcChip, WeekdayZeroShowsNoName) {
  host_.Start();
  Apply({WriteClock(kWriteProtect, 0), WriteClock(kWeekday, 0)});
  // The weekday's text is still part of the frame, only empty; index 2 would not exist if it were
  // left out.
  EXPECT_EQ(Shown()[2], L"");
}

TEST_F(TrickleRtcChip, TheMemoryTableListsRegistersThenRam) {
  host_.Start();
  // RAM address 0x1E is the last byte and clock address 8 the last listed register, so both ends
  // of their blocks are checked.
  Apply({WriteClock(kWriteProtect, 0), WriteRam(0x1E, 0xA5), WriteClock(8, 0xA6)});
  const testhost::Table table = host_.component().memory_table();
  // Two headings, nine registers, the RAM heading and 31 RAM bytes make 43 rows.
  ASSERT_EQ(table.size(), 2u + 9 + 1 + 31);
  EXPECT_EQ(table[0], (testhost::TableRow{-1, L"DS1302", L"", L""}));
  EXPECT_EQ(table[1], (testhost::TableRow{-2, L"RTC(地址:数据)", L"", L""}));
  EXPECT_EQ(table[2],
            (testhost::TableRow{1001, L"0x00", L"0x80",
                                L"秒钟寄存器，（MSB）D7为时钟挂起位，高有效；D6～D4为秒十位；"
                                L"D3～D0为秒个位"}));
  EXPECT_EQ(table[7], (testhost::TableRow{1006, L"0x05", L"0x06", L"星期寄存器，D2～D0为星期"}));
  // Register rows have the id 1001 + address, so address 8 is 1009. RAM goes on from 1010, which
  // gives 1040 for address 0x1E. Headings have negative ids that may repeat.
  EXPECT_EQ(table[10].id, 1009);
  EXPECT_EQ(table[10].value, L"0xA6");
  EXPECT_EQ(table[11], (testhost::TableRow{-2, L"RAM(地址:数据)", L"", L""}));
  EXPECT_EQ(table[12], (testhost::TableRow{1010, L"0x00", L"0x00", L"RAM地址为0x00中的数据"}));
  EXPECT_EQ(table[42], (testhost::TableRow{1040, L"0x1E", L"0xA5", L"RAM地址为0x1E中的数据"}));
}

// One transfer on the pins: RST# high, a bit on I/O per SCLK sample, the
// command byte and then the data byte, each least significant bit first.
std::vector<std::vector<PinSample>> Transfer(int command, int data) {
  std::vector<std::vector<PinSample>> steps;
  // The command sits in the low byte here, since bit 0 goes out first. The finished word has it in
  // the high byte instead, as in WriteClock.
  const int bits = data << 8 | command;
  for (int bit = 0; bit < 16; ++bit) {
    // All three samples are of kind 4, and RST# and SCLK are 1 in each; only I/O changes. Command
    // 0x8E goes out as 0, 1, 1, 1, 0, 0, 0, 1.
    steps.push_back({{L"1", 4, 1}, {L"2", 4, 1}, {L"3", 4, static_cast<BYTE>(bits >> bit & 1)}});
  }
  return steps;
}

TEST_F(TrickleRtcChip, SixteenClocksMakeATransferWord) {
  host_.Start();
  // 0x8E with data 0x00 lifts the write protection, without which the minutes in the next transfer
  // would be refused. Nothing separates the two: the sixteenth bit completes a word and the next
  // bit starts another.
  for (const auto& samples : Transfer(0x8E, 0x00)) host_.Step(Running, samples);
  for (const auto& samples : Transfer(0x82, 0x59)) host_.Step(Running, samples);
  ASSERT_EQ(host_.component().consumed().size(), 2u);
  EXPECT_EQ(host_.component().consumed()[0].lldata, 0x8E00);
  // Command 0x82 and data 0x59 come out as 0x8259, the same layout as a pre-set word.
  EXPECT_EQ(host_.component().consumed()[1].lldata, 0x8259);
  EXPECT_EQ(RegisterValue(kMinutes), L"0x59");
}

TEST_F(TrickleRtcChip, ARstSampleOfAnotherKindAbortsTheTransfer) {
  host_.Start();
  const auto transfer = Transfer(0x8E, 0x00);
  for (int step = 0; step < 5; ++step) host_.Step(Running, transfer[step]);
  // RST# comes as kind 2 here instead of 4, and the five bits taken so far are dropped.
  host_.Step(Running, {{L"1", 2, 1}, {L"2", 4, 1}, {L"3", 4, 1}});
  for (const auto& samples : transfer) host_.Step(Running, samples);
  // A full transfer after the abort gives exactly one word. Had the five old bits been kept, the
  // word would have filled up after eleven new ones and read 0xCE11.
  ASSERT_EQ(host_.component().consumed().size(), 1u);
  EXPECT_EQ(host_.component().consumed()[0].lldata, 0x8E00);
}

}  // namespace
