// The two 8080-bus masters and the 8255 port master: their messages, logs
// and read-backs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::MasterHost;
using Cycle = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

// These are the first eight pins of each master built here, so pin number 9 in the read test lies
// outside the data bus.
const std::vector<std::wstring> kDataBus = {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"};

// Builds a master with the pins its library needs; the port master has two address lines and a
// reset where the bus masters have RS. It does not start the host, so callers can add properties
// and records first.
std::unique_ptr<MasterHost> Master(const std::string& library,
                                   const std::wstring& reference = L"U1") {
  std::vector<std::wstring> pins = kDataBus;
  if (library == "PpiPortMaster") {
    for (const wchar_t* pin : {L"A0", L"A1", L"RST", L"CS#", L"WR#", L"RD#"}) pins.push_back(pin);
  } else {
    for (const wchar_t* pin : {L"RS", L"WR#", L"RD#", L"CS#"}) pins.push_back(pin);
  }
  auto master = std::make_unique<MasterHost>(library, pins, reference);
  master->SetDecimal(100, 1);
  return master;
}

// Ready once every bit of the mask reads 1.
TEST(RdWrBusMasterA, TheStatusIsReadyWhenEveryMaskBitIsSet) {
  struct Case {
    const wchar_t* mask;  // nullptr: no property
    UINT64 status;
    bool ready;
  };
  // The mask is hexadecimal text, and the test is status & mask == mask: 0x07 & 0x0F is 0x07, not
  // 0x0F, so not ready, while 0xFF passes because bits outside the mask are ignored. Without a
  // mask even status 0 is ready.
  const Case cases[] = {{L"0F", 0x0F, true},
                        {L"0F", 0xFF, true},
                        {L"0F", 0x07, false},
                        {nullptr, 0x00, true},
                        {L"80", 0x7F, false}};
  for (const Case& c : cases) {
    auto master = Master("RdWrBusMasterA");
    if (c.mask != nullptr) master->SetText(103, c.mask);
    master->component().AddPreset(1, 0x41);
    master->host().Start();
    // The first step only sends the status read, so it returns 0 and the record still waits. Its
    // messages are dropped here so that the next TakeCycle holds only what the answer causes.
    EXPECT_EQ(master->host().Step(Running), 0);
    master->TakeCycle();
    EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, c.status, L"RD#")),
              c.ready ? 1 : 0);
    const Cycle cycle = master->TakeCycle();
    // A busy answer sends no messages in that step, so the cycle is empty and must not be indexed.
    EXPECT_EQ(cycle.empty() ? "" : cycle[1], c.ready ? "D0 m4" : "") << "the bus freed";
    EXPECT_EQ(master->component().info_log().back(),
              c.ready ? L"【U1】WRITE DATA:41H" : L"【U1】BUSY FLAG UNCHECKED");
    if (c.ready) continue;
    EXPECT_EQ(master->host().Step(Running), 0);
    EXPECT_EQ(master->TakeCycle().at(0), "D0 m0") << "a new status read on the next step";
  }
}

TEST(RdWrBusMasterA, AStatusReadTakesOnlyTheAnswerThatArrivesAfterIt) {
  auto master = Master("RdWrBusMasterA");
  master->SetText(103, L"01");
  // Here the language is property 106; the other two masters take it as 104.
  master->SetText(106, L"中文");
  master->component().AddPreset(0, 0x38);
  master->host().Start();
  // A ready level already on the pins: not the answer to the read queued now.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x01, L"RD#")), 0);
  EXPECT_EQ(master->host().Step(Running), 0);
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x01, L"RD#")), 1);
  // The whole log is compared, which also shows that the early level was not logged as a status.
  EXPECT_EQ(master->component().run_log(),
            (Lines{L"【U1】数据正在读取...", L"【U1】数据已读取:01H", L"【U1】忙标记已确认完毕",
                   L"【U1】写入指令:38H"}));
}

TEST(RdWrBusMasterB, WriteMessagesNameTheDirectionAndTheKind) {
  struct Case {
    const wchar_t* language;
    INT type;
    const wchar_t* panel;
  };
  // Type 0 is an instruction and the other types, 2 included, are data. With English only the
  // direction word changes; the kind stays in Chinese.
  const Case cases[] = {{L"中文", 1, L"【写入数据】41H"},
                        {L"中文", 0, L"【写入指令】41H"},
                        {L"English", 1, L"【WRITE 数据】41H"},
                        {L"English", 0, L"【WRITE 指令】41H"},
                        {L"English", 2, L"【WRITE 数据】41H"}};
  for (const Case& c : cases) {
    auto master = Master("RdWrBusMasterB");
    master->SetText(104, c.language);
    // Only the low byte, 41H, is written and shown. Bit 8 is clear, which makes it a write, and
    // bit 9 has no effect.
    master->component().AddPreset(c.type, 0x241);
    master->host().Start();
    // Drops the messages sent at the start, so that index 5 below is the RS level of the write
    // itself.
    master->TakeCycle();
    EXPECT_EQ(master->host().Step(Running), 1);
    EXPECT_EQ(master->TakeCycle().at(5), c.type == 0 ? "RS-" : "RS+");
    EXPECT_EQ(master->host().Refresh(), 1);
    EXPECT_EQ(master->PanelLines().back(), c.panel);
    // The log lines carry the component's reference in front; the panel line does not.
    EXPECT_EQ(master->component().run_log(), Lines{L"【U1】" + std::wstring(c.panel)});
    EXPECT_EQ(master->component().info_log(), master->component().run_log());
  }
}

// A read stops the master until its answer: the steps in between return 0,
// and the step that takes the answer takes the next record too.
TEST(RdWrBusMasterB, AReadIsAnsweredOnALaterStepWithNewSamples) {
  for (bool chinese : {true, false}) {
    auto master = Master("RdWrBusMasterB");
    if (chinese) master->SetText(104, L"中文");
    // Bit 8 set makes 0x155 a read, and 0x55 is the byte put on the bus during it. 0x42 is a plain
    // write that has to wait behind the read.
    master->component().AddPreset(1, 0x155);
    master->component().AddPreset(1, 0x42);
    master->host().Start();
    master->TakeCycle();
    EXPECT_EQ(master->host().Step(Running), 1);
    // The byte goes out only after RD# is low, and RD# rises before CS# does.
    EXPECT_EQ(master->TakeCycle(),
              (Cycle{"CS#-", "d1", "D0 m0", "d1", "d1", "RS+", "d1", "RD#-", "d1", "D0=55", "d1",
                     "S:RD#", "d1", "RD#+", "d1", "CS#+", "d1"}));
    EXPECT_EQ(master->host().Step(Running), 0);
    // New samples, but not on the data bus.
    EXPECT_EQ(master->host().Step(Running, {{L"9", 4, 1}}), 0);
    // Returns 1 although the read is finished here, because the same step also writes 0x42.
    EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x5A, L"RD#")), 1);
    EXPECT_EQ(master->component().queue().size(), 0u) << "the next record went out";
    master->host().Refresh();
    const Lines panel = master->PanelLines();
    if (chinese) {
      // Only the last three lines count: the read's start, its result and the write that followed.
      EXPECT_EQ(Lines(panel.end() - 3, panel.end()),
                (Lines{L"【数据读取中...】", L"【已经读取的数据】5AH", L"【写入数据】42H"}));
    } else {
      EXPECT_EQ(Lines(panel.end() - 3, panel.end()),
                (Lines{L"【DATA READING... 】", L"【DATA READ】5AH", L"【WRITE 数据】42H"}));
    }
  }
}

TEST(RdWrBusMasters, AskForARepaintEveryTenthOfASecond) {
  for (const char* library : {"RdWrBusMasterA", "RdWrBusMasterB"}) {
    auto master = Master(library);
    master->host().Start();
    // The timer interval is in milliseconds, and a tick returns 1 to ask for the repaint. The port
    // master below sets no timer.
    EXPECT_EQ(master->host().interval(), 100);
    EXPECT_EQ(master->host().Interval(Running), 1);
  }
}

TEST(PpiPortMaster, WritesNameThePortAndReadsAreTakenBack) {
  struct Case {
    const wchar_t* language;
    INT64 value;
    const wchar_t* panel;
  };
  // Bits 9 and 8 select the port, 0 to 2 for A to C and 3 for the control register, and bit 10
  // makes it a read. So 0x2C3 writes C3H to port C and 0x500 reads port B. 0x1380 acts like 0x380:
  // bit 12 is ignored.
  const Case cases[] = {
      {L"中文", 0x380, L"【写入控制寄存器】80H"},   {L"中文", 0x1380, L"【写入控制寄存器】80H"},
      {L"中文", 0x0A5, L"【写入端口A】A5H"},        {L"English", 0x380, L"【WRITE CTRL REG】80H"},
      {L"English", 0x2C3, L"【WRITE PORT C】C3H"},  {L"中文", 0x500, L"【端口B读取中...】"},
      {L"English", 0x500, L"【PORT B READING...】"}};
  for (const Case& c : cases) {
    auto master = Master("PpiPortMaster", L"U3");
    master->SetText(104, c.language);
    master->component().AddPreset(1, c.value);
    master->host().Start();
    EXPECT_EQ(master->host().Step(Running), 1);
    EXPECT_EQ(master->component().run_log(), Lines{L"【U3】" + std::wstring(c.panel)});
    master->host().Refresh();
    EXPECT_EQ(master->PanelLines().back(), c.panel);
  }
}

TEST(PpiPortMaster, AReadOfTheControlRegisterDrivesTheByteAfterRdGoesLow) {
  auto master = Master("PpiPortMaster", L"U3");
  master->SetText(104, L"中文");
  // 0x7FF has bit 10 set for a read, port bits 3 for the control register and FF as the byte to
  // drive.
  master->component().AddPreset(1, 0x7FF);
  master->host().Start();
  // At the start reset is pulsed high and then low, with WR# and RD# taken high and both address
  // lines low in between.
  EXPECT_EQ(master->TakeCycle(), (Cycle{"RST+", "CS#-", "WR#+", "RD#+", "A0-", "A1-", "RST-"}));
  EXPECT_EQ(master->host().Step(Running), 1);
  // The address, 3, follows the byte, and both go out while RD# is already low.
  EXPECT_EQ(master->TakeCycle(), (Cycle{"D0 m0", "d1", "d1", "CS#-", "d1", "RD#-", "d1", "D0=FF",
                                        "A0=3", "d1", "S:RD#", "d1", "RD#+", "d1", "CS#+", "d1"}));
  EXPECT_EQ(master->host().Step(Running), 0);
  // The answer is taken, yet the step returns 0: no further record is queued to go out with it.
  EXPECT_EQ(master->host().Step(Running, master->Answer(kDataBus, 0x5A, L"RD#")), 0);
  EXPECT_EQ(master->component().info_log().back(), L"【U3】【已经读取的数据】5AH");
  // An interval of -1 means no timer was asked for, and a tick asks for no repaint, unlike the two
  // bus masters.
  EXPECT_EQ(master->host().interval(), -1);
  EXPECT_EQ(master->host().Interval(Running), 0);
}

}  // namespace
