/*
 * Passes host reports to the fake module with Receive and reads its answers with Send, both given
 * an explicit time, so that late and periodic answers are tested without waiting. Most tests send
 * kStart first and drain its answers, which leaves the queue holding what the step under test
 * produces. Received reports are built with Items, and answers are compared after Entries has cut
 * off their padding. The last test covers the option text and the script file that configure the
 * module.
 */
#include "remote/fake_remote_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

#include "remote/remote_report.h"

namespace {

using Clock = CFakeRemoteModule::Clock;
using Report = CFakeRemoteModule::Report;

// The bytes after the given ones stay 0, and a length byte of 0 ends the entries. The list must
// not be longer than a report, since the copy does not check.
Report Items(std::initializer_list<uint8_t> bytes) {
  Report report{};
  std::copy(bytes.begin(), bytes.end(), report.begin());
  return report;
}

// The entries of a report: items by their length, records by their lead
// byte, up to a length byte of 0.
std::vector<uint8_t> Entries(const Report& report) {
  size_t end = 0;
  while (end < report.size() && report[end] != 0) {
    const uint8_t lead = report[end];
    // A lead byte from 0x80 up is a record of 4 bytes, or 5 for 0xFC; a smaller one is an item's
    // own length. FC 80 00 00 07 04 02 21 00 is walked as 0, 5, 9 and ends at the 0 there.
    end += lead >= 0x80 ? (lead == 0xFC ? 5 : 4) : lead;
  }
  // The last entry can claim more bytes than the report has left, which puts end past the report,
  // so the copy stops at its size.
  return std::vector<uint8_t>(report.begin(), report.begin() + std::min(end, report.size()));
}

// Every report the module has for the host at `now`, by their entries.
std::vector<std::vector<uint8_t>> Drain(CFakeRemoteModule& module, Clock::time_point now) {
  // Reading takes the reports off the module, so a second drain at the same time gives just what
  // was received in between.
  std::vector<std::vector<uint8_t>> reports;
  while (const auto report = module.Send(now)) reports.push_back(Entries(*report));
  return reports;
}

using Reports = std::vector<std::vector<uint8_t>>;

// A start report: pin 6 an input with a falling-edge trigger, pin 2 one
// with a rising-edge trigger, pin 1 at default level high, no periodic
// sampling.
const Report kStart = Items({
    0x0C, 0x04, 0x82, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // modes
    0x06, 0x04, 0x88, 0x80, 0x00, 0x00,                                      // pin 1 high
    0x0C, 0x04, 0x42, 0x10, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // triggers
    0x08, 0x04, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00,                          // no sampling
    0x04, 0x02, 0x81, 0x00,                                                  // stream start
});

TEST(FakeRemoteModule, AnswersTheTypeQueryWithItsType) {
  for (int32_t type : {1, 2}) {
    FakeModuleOptions options;
    options.type = type;
    CFakeRemoteModule module(options);
    const Clock::time_point now = Clock::now();
    module.Receive(Items({0x04, 0x01, 0x84, 0x00}), now);
    EXPECT_EQ(Drain(module, now), (Reports{{0x04, 0x01, 0x84, static_cast<uint8_t>(type)}}));
  }
}

TEST(FakeRemoteModule, BlocksFillTheirReports) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  // Two queries in one report are answered by two full reports, in the order they were asked.
  module.Receive(Items({0x04, 0x01, 0x22, 0x00, 0x04, 0x01, 0x44, 0x00}), now);
  const auto ident = module.Send(now);
  const auto info = module.Send(now);
  ASSERT_TRUE(ident && info);
  EXPECT_EQ(*ident, CFakeRemoteModule::IdentBlock());
  EXPECT_EQ(*info, CFakeRemoteModule::InfoBlock());
  EXPECT_EQ((std::vector<uint8_t>(ident->begin(), ident->begin() + 7)),
            (std::vector<uint8_t>{0x40, 0x01, 0x22, 'K', 'P', '1', '8'}));
  EXPECT_EQ((std::vector<uint8_t>(info->begin() + 8, info->begin() + 11)),
            (std::vector<uint8_t>{'S', 'N', '-'}));
  // Link queries are not acknowledged.
  EXPECT_FALSE(module.Send(now));
}

TEST(FakeRemoteModule, TakesTheStartReportAndSaysItsStreamStartedAlone) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  EXPECT_TRUE(module.Streaming());
  EXPECT_EQ(module.Level(1), 1);
  // Each trigger byte holds two pins, the odd one in its low half. 0x10 in the first byte gives
  // pin 2 the code 1, rising, and 0x20 in the third gives pin 6 the code 2, falling.
  EXPECT_EQ(module.Trigger(2), 1);
  EXPECT_EQ(module.Trigger(5), 0);  // pin 5 is the low half of byte 2
  EXPECT_EQ(module.Trigger(6), 2);
  EXPECT_EQ(module.SamplingIntervalNs(), 0u);
  // The stream start has a report to itself, and the acknowledgement comes in the next one.
  EXPECT_EQ(Drain(module, now), (Reports{{0x04, 0x02, 0x81, 0x00}, {0x04, 0x02, 0x21, 0x00}}));
}

TEST(FakeRemoteModule, LevelsDrivenOnItsPinsComeBackOnTheirTriggers) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  Drain(module, now);
  // Pin 6 (port byte 1, bit 0x20) falls: a trigger record; pin 2 (byte 1,
  // 0x04) rises: another; pin 6 rising and pin 2 falling make none.
  module.Receive(Items({0x05, 0x04, 0x84, 6, 1,  // rise, no trigger
                        0x05, 0x04, 0x84, 6, 0,  // fall: record
                        0x05, 0x04, 0x84, 2, 1,  // rise: record
                        0x05, 0x04, 0x84, 2, 0}),
                 now);
  // A record carries the levels of the whole port after the edge, so pin 1's 0x80 appears in both.
  // The four items came in one report and get one acknowledgement, placed behind the records.
  EXPECT_EQ(Drain(module, now), (Reports{{0xFA, 0x80, 0x00, 0x00,  // pin 1 high from the start
                                          0xFA, 0x80, 0x04, 0x00,  //
                                          0x04, 0x02, 0x21, 0x00}}));
  EXPECT_EQ(module.Level(2), 0);
}

TEST(FakeRemoteModule, PortLevelsChangeTogetherAndGiveOneRecord) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  Drain(module, now);
  // Mask: pins 1, 2, 6; levels: pin 2 and 6 high, pin 1 low.
  module.Receive(Items({0x09, 0x04, 0x11, 0x80, 0x24, 0x00, 0x00, 0x24, 0x00}), now);
  // The item holds three mask bytes and then three level bytes. Pin 2 rises onto its trigger and
  // pin 6 rises against its falling one, yet the single record shows all the changes: 0x80 is gone
  // from the first byte and 0x24 stands in the second.
  EXPECT_EQ(Drain(module, now), (Reports{{0xFA, 0x00, 0x24, 0x00, 0x04, 0x02, 0x21, 0x00}}));
}

TEST(FakeRemoteModule, ASampleRequestNamesItsPin) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  Drain(module, now);
  module.Receive(Items({0x04, 0x08, 0x82, 0x07}), now);
  // The answer holds the port levels, here just pin 1 high, and the requested pin, 7, as its fifth
  // byte.
  EXPECT_EQ(Drain(module, now), (Reports{{0xFC, 0x80, 0x00, 0x00, 0x07, 0x04, 0x02, 0x21, 0x00}}));
}

TEST(FakeRemoteModule, RecordsThatDoNotFitGoInTheNextReport) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  Drain(module, now);
  Report requests{};
  // Sixteen 4-byte requests fill the 64 bytes exactly. Their answers need 16 * 5 = 80 bytes:
  // twelve records take 60, and the 4 bytes left cannot hold a thirteenth, which moves to the next
  // report.
  for (size_t i = 0; i < 64; i += 4) {
    requests[i] = 4;
    requests[i + 1] = 0x08;
    requests[i + 2] = 0x82;
    requests[i + 3] = 3;
  }
  module.Receive(requests, now);
  const Reports reports = Drain(module, now);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].size(), 60u);  // twelve 5-byte records
  EXPECT_EQ(reports[1].size(), 4u * 5 + 4);  // four more and the acknowledgement
}

TEST(FakeRemoteModule, AcknowledgementsCanComeLateOrBeLeftOut) {
  FakeModuleOptions late;
  late.lateAckMs = 50;
  CFakeRemoteModule module(late);
  const Clock::time_point now = Clock::now();
  module.Receive(Items({0x05, 0x04, 0x81, 1, 4}), now);
  // The acknowledgement is due 50 ms after the report was received: nothing at 49, there at 50.
  EXPECT_FALSE(module.Send(now + std::chrono::milliseconds(49)));
  EXPECT_EQ(Drain(module, now + std::chrono::milliseconds(50)), (Reports{{0x04, 0x02, 0x21, 0x00}}));

  FakeModuleOptions dropping;
  dropping.dropAck = 3;
  CFakeRemoteModule dropper(dropping);
  int acknowledged = 0;
  for (int i = 0; i < 9; ++i) {
    dropper.Receive(Items({0x05, 0x04, 0x01, 1, 0}), now);
    // An acknowledged report drains as one report and a dropped one as none, so the sum counts
    // acknowledgements. With every third left out, 9 reports give 6.
    acknowledged += static_cast<int>(Drain(dropper, now).size());
  }
  EXPECT_EQ(acknowledged, 6);
  EXPECT_EQ(dropper.AcknowledgementsSent(), 6);
  EXPECT_EQ(dropper.ReportsReceived(), 9);
}

TEST(FakeRemoteModule, SamplesItsPinsEveryInterval) {
  CFakeRemoteModule module({});
  const Clock::time_point now = Clock::now();
  Report start = kStart;
  const std::array<uint8_t, 5> tenMs = LittleEndian40(10000000);
  // The three items before it take 12 + 6 + 12 = 30 bytes and its own header 3 more, so the five
  // data bytes start at 33 and end its 8 bytes.
  std::copy(tenMs.begin(), tenMs.end(), start.begin() + 33);  // the interval item's data
  module.Receive(start, now);
  Drain(module, now);
  EXPECT_EQ(module.SamplingIntervalNs(), 10000000u);
  EXPECT_FALSE(module.Send(now + std::chrono::milliseconds(9)));
  EXPECT_EQ(Drain(module, now + std::chrono::milliseconds(10)), (Reports{{0xF8, 0x80, 0x00, 0x00}}));
  // The sample due at 10 ms has been read and the next is due at 20, so 15 ms gives nothing.
  EXPECT_FALSE(module.Send(now + std::chrono::milliseconds(15)));
}

TEST(FakeRemoteModule, AScriptReplacesTheLoopback) {
  FakeModuleOptions options;
  // The scripted reports come out after the stream start and ahead of both acknowledgements.
  options.script = {Items({0xF9, 0x00, 0x04, 0x00}), Items({0x03, 0xF8, 0x00})};
  CFakeRemoteModule module(options);
  const Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  module.Receive(Items({0x05, 0x04, 0x84, 6, 0}), now);
  EXPECT_EQ(Drain(module, now), (Reports{{0x04, 0x02, 0x81, 0x00},
                                         {0xF9, 0x00, 0x04, 0x00},
                                         {0x03, 0xF8, 0x00},
                                         {0x04, 0x02, 0x21, 0x00},
                                         {0x04, 0x02, 0x21, 0x00}}));
}

// Whatever the host writes, the module reads each report to its end.
TEST(FakeRemoteModule, ReadsRandomReportsToTheirEnd) {
  CFakeRemoteModule module({});
  std::mt19937 random(99);
  std::uniform_int_distribution<int> byte(0, 255);
  Clock::time_point now = Clock::now();
  module.Receive(kStart, now);
  for (int round = 0; round < 5000; ++round) {
    Report report;
    // The remainder keeps the bytes from 0 to 31, so they read as item lengths rather than record
    // leads, and a report often holds several items. The fixed seed makes each run the same.
    for (uint8_t& b : report) b = static_cast<uint8_t>(byte(random) % 32);
    module.Receive(report, now);
    while (module.Send(now)) {
    }
  }
  // The 5000 random reports and the start report.
  EXPECT_EQ(module.ReportsReceived(), 5001);
}

TEST(FakeModuleOptions, ReadsItsEntries) {
  // The process id in the name keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("fake_module_script_" + std::to_string(getpid()));
  {
    std::ofstream file(script);
    // The comment line and the blank line give no report, so these four lines make two.
    file << "# two reports\nF9 00 04 00\n\n04 02 21 00  # an acknowledgement\n";
  }
  FakeModuleOptions options;
  std::string error;
  ASSERT_TRUE(ParseFakeModuleOptions("type=2,drop-ack=3,late-ack=20,paced,mute,script=" + script.string(),
                                     options, error))
      << error;
  EXPECT_EQ(options.type, 2);
  EXPECT_EQ(options.dropAck, 3);
  EXPECT_EQ(options.lateAckMs, 20);
  EXPECT_TRUE(options.paced);
  EXPECT_TRUE(options.mute);
  ASSERT_EQ(options.script.size(), 2u);
  EXPECT_EQ(Entries(options.script[1]), (std::vector<uint8_t>{0x04, 0x02, 0x21, 0x00}));

  std::ofstream(script) << "F9 00 04\nF9 100\n";
  for (const char* bad : {"type=x", "drop-ack=-1", "loud", "paced=1", "script=", "type"}) {
    EXPECT_FALSE(ParseFakeModuleOptions(bad, options, error)) << bad;
    EXPECT_NE(error.find("not understood"), std::string::npos) << bad;
  }
  EXPECT_FALSE(ParseFakeModuleOptions("script=" + script.string(), options, error));
  EXPECT_NE(error.find(":2: "), std::string::npos) << error;
  EXPECT_FALSE(ParseFakeModuleOptions("script=/nonexistent/script", options, error));

  // The window is told in Chinese.
  const struct {
    std::string choice;
    std::wstring notice;
  } refused[] = {
      {"usb", L"没有名为“usb”的模块（只有 fake）"},
      {"fake:loud", L"模拟模块的选项“loud”无法识别"},
      {"fake:script=/nonexistent/script", L"无法读取脚本文件“/nonexistent/script”"},
      {"fake:script=" + script.string(),
       L"脚本文件“" + script.wstring() + L"”第 2 行不是至多 64 个十六进制字节的报告"},
  };
  for (const auto& c : refused) {
    std::wstring notice;
    EXPECT_FALSE(ParseFakeModuleChoice(c.choice, options, error, &notice)) << c.choice;
    EXPECT_EQ(notice, c.notice) << c.choice;
  }
  std::filesystem::remove(script);
}

}  // namespace
