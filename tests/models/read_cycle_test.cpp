// The parallel-bus displays with a read/write or read pin, loaded through the
// test host: a read cycle (a master's busy check, RW high on a 6800-type bus
// or RD# low on an 8080-type bus) takes nothing into the controller, while
// the same strobe with the pin at its write level writes the byte.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;

struct ReadCycleCase {
  const char* library;
  std::vector<std::pair<INT, std::wstring>> properties;  // text properties
  std::vector<std::wstring> data;                          // D0 .. D7
  std::vector<std::pair<std::wstring, BYTE>> fixed;        // select, reset, D/C ...
  std::wstring strobe;
  std::vector<BYTE> strobe_levels;  // one snapshot each; the last takes the cycle
  std::wstring read_write;
  BYTE write_level;
  BYTE read_level;
};

std::vector<std::wstring> Numbered(const wchar_t* prefix) {
  std::vector<std::wstring> names;
  for (int bit = 0; bit < 8; ++bit) names.push_back(prefix + std::to_wstring(bit));
  return names;
}

// Pins are numbered by their names.
void AddPins(testhost::TestComponent& component, const ReadCycleCase& c) {
  for (const std::wstring& name : c.data) component.AddPin(name, name);
  for (const auto& [name, level] : c.fixed) component.AddPin(name, name);
  component.AddPin(c.strobe, c.strobe);
  component.AddPin(c.read_write, c.read_write);
}

// Plays one cycle with `byte` on the bus and the read/write pin at `rw`.
void PlayCycle(testhost::TestHost& host, const ReadCycleCase& c, uint8_t byte, BYTE rw) {
  for (const BYTE strobe : c.strobe_levels) {
    std::vector<PinSample> samples;
    for (int bit = 0; bit < 8; ++bit) {
      samples.push_back({c.data[bit], 4, static_cast<BYTE>((byte >> bit) & 1)});
    }
    for (const auto& [name, level] : c.fixed) samples.push_back({name, 4, level});
    samples.push_back({c.strobe, 4, strobe});
    samples.push_back({c.read_write, 4, rw});
    host.Step(Running, samples);
  }
}

TEST(ParallelDisplays, AReadCycleChangesNothing) {
  const std::vector<std::wstring> d = Numbered(L"D");
  const std::vector<std::wstring> db = Numbered(L"DB");
  const ReadCycleCase cases[] = {
      {"Hd44780Panel", {}, d, {{L"RS", 1}}, L"E", {0}, L"RW", 0, 1},
      {"St7920Panel", {}, db, {{L"RS", 1}}, L"E", {0}, L"RW", 0, 1},
      {"Sed1565Panel", {}, d, {{L"A0", 1}, {L"RES#", 1}}, L"E", {0}, L"R/W#", 0, 1},
      {"TwinKs0108Panel", {}, db, {{L"RS", 1}, {L"CS1#", 0}, {L"CS2#", 0}}, L"E", {0}, L"RW", 0, 1},
      {"TwinSed1520PanelA", {}, d, {{L"A0", 1}, {L"E2", 0}}, L"E1", {1, 0}, L"R/W#", 0, 1},
      {"TwinSed1520PanelB", {}, d, {{L"A0", 1}, {L"E2", 0}}, L"E1", {1, 0}, L"R/W#", 0, 1},
      {"T6963Panel", {}, d, {{L"C/D#", 0}, {L"CE#", 0}}, L"WR#", {1}, L"RD#", 1, 0},
      {"Ssd1306Panel", {{106, L"6800"}}, d, {{L"CS#", 0}, {L"RES#", 1}, {L"D/C#", 1}}, L"E/RD#",
       {1, 0}, L"R/W#", 0, 1},
      {"Ssd1306Panel", {{106, L"8080"}}, d, {{L"CS#", 0}, {L"RES#", 1}, {L"D/C#", 1}}, L"R/W#",
       {0, 1}, L"E/RD#", 1, 0},
      {"Ssd1608Paper", {{108, L"6800"}}, d, {{L"CS#", 0}, {L"RES#", 1}, {L"D/C#", 1}}, L"E/RD#",
       {0}, L"R/W#", 0, 1},
      {"Ssd1608Paper", {{108, L"8080"}}, d, {{L"CS#", 0}, {L"RES#", 1}, {L"D/C#", 1}}, L"R/W#",
       {1}, L"E/RD#", 1, 0},
      {"Ili9341Panel", {{106, L"8080 8Bit I"}}, d, {{L"CS#", 0}, {L"DC#/SCL", 1}}, L"WR#/DC#",
       {1}, L"RD#", 1, 0},
  };
  for (size_t index = 0; index < std::size(cases); ++index) {
    const ReadCycleCase& c = cases[index];
    SCOPED_TRACE(testing::Message() << "case " << index << ": " << c.library);
    testhost::TestHost host(c.library);
    for (const auto& [id, value] : c.properties) host.component().SetProperty(id, L"Bus", value);
    AddPins(host.component(), c);
    host.Start();
    if (!host.loaded()) {
      ADD_FAILURE() << "not started";
      continue;
    }
    const auto written = [&host] {
      std::vector<INT64> bytes;
      for (const PRODATA& record : host.component().consumed()) bytes.push_back(record.lldata & 0xFF);
      return bytes;
    };

    PlayCycle(host, c, 0x38, c.write_level);
    EXPECT_EQ(written(), (std::vector<INT64>{0x38}));
    const size_t logged = host.component().info_log().size();

    PlayCycle(host, c, 0x48, c.read_level);
    EXPECT_EQ(written(), (std::vector<INT64>{0x38}));
    EXPECT_TRUE(host.component().queue().empty());
    EXPECT_EQ(host.component().info_log().size(), logged);

    PlayCycle(host, c, 0x41, c.write_level);
    EXPECT_EQ(written(), (std::vector<INT64>{0x38, 0x41}));
    host.Stop();
  }
}

}  // namespace
