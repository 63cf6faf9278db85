// The test double of the host's component answers as the host does: model
// tests rely on it for the host's side of the contract.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/common/test_component.h"

namespace {

using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TestComponent;

TEST(TestComponent, PropertiesAreReadByIdAndKindAsTheHostReadsThem) {
  TestComponent component;
  // Hexadecimal texts are read in base 16 even without a prefix, so "80" gives 8 * 16 = 128, not
  // 80.
  component.SetProperty(100, L"Colour", L"80", PropertyKind::kHexadecimal);
  component.SetProperty(101, L"Offset", L"0x10", PropertyKind::kHexadecimal);
  // A text with no hexadecimal digit still counts as found and reads as 0; only a wrong kind or an
  // absent id makes the read fail.
  component.SetProperty(102, L"Empty", L"zz", PropertyKind::kHexadecimal);
  // Nine F digits do not fit an INT, and the read stops at the largest one, 0x7FFFFFFF, instead of
  // wrapping to -1.
  component.SetProperty(103, L"Huge", L"FFFFFFFFF", PropertyKind::kHexadecimal);
  // "00" reads as true while "0" below reads as false, so a boolean is judged by its text, not by
  // its numeric value.
  component.SetProperty(104, L"Flag", L"00", PropertyKind::kBoolean);
  component.SetProperty(105, L"Off", L"0", PropertyKind::kBoolean);
  // The leading space is skipped and the number ends at the first character that is no digit,
  // which leaves -12.
  component.SetProperty(106, L"Count", L" -12x", PropertyKind::kDecimal);
  struct Case {
    INT id;
    BOOL (TestComponent::*read)(INT, INT*);
    BOOL found;
    INT value;
  };
  const Case cases[] = {
      {100, &TestComponent::GetPropertyHexById, TRUE, 128},
      {101, &TestComponent::GetPropertyHexById, TRUE, 16},
      {102, &TestComponent::GetPropertyHexById, TRUE, 0},
      {103, &TestComponent::GetPropertyHexById, TRUE, 0x7FFFFFFF},
      {104, &TestComponent::GetPropertyBoolById, TRUE, 1},
      {105, &TestComponent::GetPropertyBoolById, TRUE, 0},
      {106, &TestComponent::GetPropertyDecimalById, TRUE, -12},
      {100, &TestComponent::GetPropertyDecimalById, FALSE, 77},  // another kind
      {107, &TestComponent::GetPropertyHexById, FALSE, 77},      // absent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts from 77, so the two rows that expect FALSE also prove that a failed read
    // leaves the caller's value untouched.
    INT value = 77;
    EXPECT_EQ((component.*c.read)(c.id, &value), c.found);
    EXPECT_EQ(value, c.value);
  }
  INT value = 0;
  EXPECT_TRUE(component.GetPropertyHex(L"cOLOUR", &value)) << "names ignore case";
  EXPECT_EQ(component.FindProperty(L"Name"), 0);
  // Absence is -1 because 0 is a valid answer, as the component name shows.
  EXPECT_EQ(component.FindProperty(L"Nothing"), -1);
  // EXPECT_STREQ tells null from empty, so an unknown id must hand out an empty text, not a null
  // pointer.
  EXPECT_STREQ(component.GetPropertyStringById(999), L"");
  EXPECT_STREQ(component.GetReference(), L"U1");
}

TEST(TestComponent, SameTextTrimsAndIgnoresCase) {
  TestComponent component;
  EXPECT_TRUE(component.IsSameText(L" abc", L"ABC "));
  EXPECT_FALSE(component.IsSameText(L"a bc", L"abc"));
  // Null compares as an empty text, and two spaces trim down to the same.
  EXPECT_TRUE(component.IsSameText(nullptr, L"  "));
}

TEST(TestComponent, TextsConvertThroughGbk) {
  TestComponent component;
  EXPECT_STREQ(component.AnsiToWide("\xB8\xDF"), L"高");
  EXPECT_STREQ(component.WideToAnsi(L"高"), "\xB8\xDF");
  EXPECT_STREQ(component.WideToAnsi(L"\U0001F600"), "?") << "no GBK form: the default character";
}

TEST(TestComponent, GroupPositionsPutEachGroupOnTheComponentsTopLeftCorner) {
  TestComponent component;
  // Group 0 is the body and lies at minus its own size. Another group lies at its size minus the
  // body's: for group 2, 10 - 40 = -30 and 10 - 20 = -10.
  component.SetGroup(0, 40, 20);
  component.SetGroup(2, 10, 10);
  const POINT2D body = component.GetGroupPosition(0);
  const POINT2D part = component.GetGroupPosition(2);
  EXPECT_EQ(body.x, -40);
  EXPECT_EQ(body.y, -20);
  EXPECT_EQ(part.x, -30);
  EXPECT_EQ(part.y, -10);
  const POINT2D missing = component.GetGroupPosition(3);
  EXPECT_EQ(missing.x, 0);
  component.SetExtent(40, 20);
  const double inside[2] = {-1, -1};
  // The x of this point lies exactly on the left border of a 40 wide extent, and the border does
  // not count as inside.
  const double edge[2] = {-40, -10};
  EXPECT_TRUE(component.PtInComponent(inside));
  EXPECT_FALSE(component.PtInComponent(edge));
}

TEST(TestComponent, DrawingAMissingGroupAddsNothing) {
  TestComponent component;
  component.SetGroup(1, 10, 10);
  const FILLDATA fill = {0, 0x123456};
  component.BeginFrame();
  component.DrawGroup(1, nullptr, &fill, nullptr, 1, 2);
  // Group 7 was never given a size, so the call is dropped without an error and the frame keeps
  // one entry.
  component.DrawGroup(7, nullptr, &fill, nullptr, 1, 2);
  component.EndFrame();
  ASSERT_EQ(component.frames().size(), 1u);
  ASSERT_EQ(component.last_frame().size(), 1u);
  EXPECT_EQ(component.last_frame()[0].fill->color, 0x123456u);
  EXPECT_FALSE(component.last_frame()[0].pen.has_value());
}

TEST(TestComponent, PinsReadTheLastSampleOfTheKindAsked) {
  TestComponent component;
  component.AddPin(L"1", L"CLK", 1);
  component.AddPin(L"2", L"DIN");
  PINSTATE clock = {};
  PINSTATE data = {};
  ASSERT_TRUE(component.GetPinByName(&clock, L"CLK"));
  ASSERT_TRUE(component.GetPinByNumber(&data, L"2"));
  BYTE level = 9;
  EXPECT_TRUE(component.ReadPinKind0(&level, &clock)) << "before any sample";
  EXPECT_EQ(level, 1);
  // Unlike a failed property read, a failed pin read does write its output: the level becomes 0,
  // not the pin's default of 1.
  EXPECT_FALSE(component.ReadPinKind4(&level, &clock));
  EXPECT_EQ(level, 0);

  component.ApplyInputSnapshot({{L"1", 4, 0}, {L"2", 2, 1}});
  EXPECT_TRUE(component.IsInputChanged());
  // The handle was filled before the snapshot, so the edge must come from the component's own
  // record of the pin: default level 1, then the sample's 0.
  EXPECT_TRUE(component.IsFallingEdge(&clock));
  EXPECT_TRUE(component.ReadPinKind4(&level, &clock));
  EXPECT_EQ(clock.previous, 1);
  PINLIST bus = {};
  component.AddPinToList(&bus, &clock);
  component.AddPinToList(&bus, &data);
  UINT64 bits = 0;
  // The order of adding sets the bit, so pin 2 is bit 1. One pin without a kind-2 sample fails the
  // whole read, yet the matching level is still delivered: 1 << 1 = 2.
  EXPECT_FALSE(component.ReadBusKind2(&bits, &bus)) << "pin 1 holds a kind-4 sample";
  EXPECT_EQ(bits, 2u);

  // The controller's number is matched without its surrounding spaces, so " 1 " names the clock
  // pin.
  component.ApplyInputSnapshot({{L"2", 8, 0, L" 1 "}});
  EXPECT_TRUE(component.ReadPinByController(&level, &data, &clock));
  component.ApplyInputSnapshot({});
  EXPECT_FALSE(component.IsInputChanged());
  ListFree(&bus);
}

TEST(TestComponent, DrivingQueuesTheModulesItems) {
  TestComponent component;
  component.AddPin(L"1", L"A");
  component.AddPin(L"2", L"B", 0, 1, 7);
  PINSTATE a = {};
  PINSTATE b = {};
  component.GetPinByNumber(&a, L"1");
  component.GetPinByNumber(&b, L"2");
  component.SetPinHigh(&a);
  component.SetPinLevel(&b, 0);
  // A count of 65536 does not fit the item's two count bytes and queues nothing; 300 is 0x012C and
  // goes out low byte first, as 0x2C, 0x01.
  component.QueueDelay(65536);
  component.QueueDelay(300);
  component.QueuePinSample(&b);
  PINLIST bus = {};
  component.AddPinToList(&bus, &a);
  component.QueueBusMode(&bus, 4);
  // The first byte of an item is its length in bytes, itself included. Pin A has no remote pin and
  // is sent as number 0, and the bus mode's three mask bytes are 0 because no module is connected.
  EXPECT_EQ(component.remote_items(), (std::vector<std::vector<BYTE>>{
                                          {0x05, 0x04, 0x84, 0x00, 0x01},
                                          {0x05, 0x04, 0x84, 0x07, 0x00},
                                          {0x05, 0x04, 0x01, 0x2C, 0x01},
                                          {0x04, 0x08, 0x82, 0x07},
                                          {0x07, 0x04, 0x12, 0x00, 0x00, 0x00, 0x04},
                                      }));
  EXPECT_EQ(a.level, 1);
  ListFree(&bus);
}

// With a KP18 module connected, bus items carry the port bits of the bus's
// remote pins: 15 and 14 are bits 0x01 and 0x80 of port byte 1.
TEST(TestComponent, AConnectedModuleGetsThePortImagesOfABus) {
  TestComponent component;
  component.AddPin(L"1", L"D0", 0, 2, 15);
  component.AddPin(L"2", L"D1", 0, 2, 14);
  component.AddPin(L"3", L"X");
  component.ConnectModule();
  PINSTATE pins[3] = {};
  PINLIST bus = {};
  for (int i = 0; i < 3; ++i) {
    component.GetPinByNumber(&pins[i], std::to_wstring(i + 1).c_str());
    component.AddPinToList(&bus, &pins[i]);
  }
  // The mask is 0x01 | 0x80 = 0x81 for the two remote pins. Of the two high levels only D1's
  // reaches the level image, as 0x80, since X has no remote pin.
  component.SetBusLevels(&bus, 0b110);
  component.QueueBusMode(&bus, 0);
  EXPECT_EQ(component.remote_items(),
            (std::vector<std::vector<BYTE>>{{0x09, 0x04, 0x11, 0x00, 0x81, 0x00, 0x00, 0x80, 0x00},
                                            {0x07, 0x04, 0x12, 0x00, 0x81, 0x00, 0x00}}));
  BYTE usable = 0;
  EXPECT_TRUE(component.IsRemotePin(&usable, &pins[0], TRUE));
  EXPECT_EQ(usable, 1);
  ListFree(&bus);
}

TEST(TestComponent, QueueTablesAndLogsKeepWhatTheModelHandsOver) {
  TestComponent component;
  component.AddPreset(1, 5);
  const PRODATA pushed = {0, 0, 0, 6, nullptr};
  component.PushProData(&pushed);
  PRODATA record = {};
  EXPECT_TRUE(component.PopProData(&record, TRUE));
  EXPECT_EQ(record.lldata, 5);
  // This pop returns 6, so the first one removed its record although it passed TRUE. Just one of
  // the two ends up in consumed(): the flag decides that, not the removal.
  EXPECT_TRUE(component.PopProData(&record, FALSE));
  EXPECT_FALSE(component.PopProData(&record, TRUE));
  EXPECT_EQ(record.lldata, 6) << "an empty queue leaves the record";
  EXPECT_EQ(component.consumed().size(), 1u);

  ITEMLIST table = {};
  ListAppend(&table, ITEMDATA{-1, component.AnsiToWide("T"), nullptr, nullptr});
  component.SetModelTables(&table, nullptr, &table);
  // The list is freed before the tables are read back, so the component must have copied the rows;
  // null texts come back empty.
  ListFree(&table);
  EXPECT_EQ(component.register_table(), (testhost::Table{{-1, L"T", L"", L""}}));
  EXPECT_TRUE(component.memory_table().empty());

  component.SetRunInfo(false);
  component.AddInfoLog(L"dropped");
  // Switching the run information off drops info lines only; a run log line is still kept, and a
  // null one is stored as an empty text.
  component.AddRunLog(nullptr);
  EXPECT_TRUE(component.info_log().empty());
  EXPECT_EQ(component.run_log(), std::vector<std::wstring>{L""});
}

TEST(TestComponent, PicturesSoundsAndFolders) {
  TestComponent component;
  component.SetProperty(100, L"Picture", L"screen.bmp");
  component.SetProperty(101, L"Sound", L"beep.wav");
  component.AddPicture(L"screen.bmp", 2, 1, {0x111111, 0x222222});
  EXPECT_TRUE(component.LoadImageById(100));
  EXPECT_EQ(component.GetImagePixel(1, 0), 0x222222u);
  EXPECT_EQ(component.GetImagePixel(2, 0), 0u);
  // No picture file matches this property, and the failed load also discards the picture loaded
  // before: pixel (0, 0) was 0x111111 and now reads 0.
  EXPECT_FALSE(component.LoadImageById(101));
  EXPECT_EQ(component.GetImagePixel(0, 0), 0u);

  component.PlayLoopById(101);
  component.StopSound();
  const std::vector<testhost::SoundCall> sounds = component.sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].sound, L"beep.wav");
  EXPECT_EQ(sounds[0].flags, SND_ASYNC | SND_LOOP);
  EXPECT_EQ(sounds[1].flags, SND_PURGE);

  component.SetProgramFolder(L"/opt/k");
  EXPECT_STREQ(component.GetFolderPath(L"font", TRUE), L"/opt/k/font/");
}

TEST(TestComponent, OperationsNotForModelsFailTheTest) {
  TestComponent component;
  // The macro catches the failure and passes only if there is exactly one, nonfatal and containing
  // this text. The number is the operation's slot, so reordering the interface would change it.
  EXPECT_NONFATAL_FAILURE(component.GetExtent(), "operation 53");
  EXPECT_NONFATAL_FAILURE(component.ClearPinTables(), "operation 128");
}

}  // namespace
