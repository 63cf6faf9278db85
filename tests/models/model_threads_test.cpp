// The threads of a run: the step thread changes what a model shows while the
// display thread redraws it, without a common lock. Run under
// ThreadSanitizer (label "threads") these tests find unguarded shared state.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/bus_samples.h"
#include "tests/common/test_host.h"

namespace {

using testhost::PinSample;
using testhost::TestHost;

constexpr int kSteps = 300;

struct SteppingResult {
  int steps = 0;
  int redraws = 0;
};

// Steps `host` with `samples_of(step)` on this thread while another thread
// keeps refreshing it: at least kSteps steps, and on until the display thread
// has redrawn at least once (a loaded machine may not run it sooner).
template <typename Samples>
SteppingResult StepWhileRefreshing(TestHost& host, Samples samples_of) {
  std::atomic<bool> stepping{true};
  std::atomic<int> redraws{0};
  std::thread display([&] {
    while (stepping.load()) redraws += host.Refresh();
  });
  int step = 0;
  for (; step < kSteps || (redraws.load() == 0 && step < 1000 * kSteps); ++step) {
    host.Step(Running, samples_of(step));
    host.Interval(Running);
    if (step >= kSteps) std::this_thread::yield();
  }
  stepping = false;
  display.join();
  return {step, redraws.load()};
}

TEST(ModelThreads, CharacterPanelDrawsWhileBytesArrive) {
  TestHost host("Hd44780Panel");
  testhost::TestComponent& component = host.component();
  component.AddPin(L"4", L"RS");
  component.AddPin(L"6", L"E");
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(7 + bit), L"D" + std::to_wstring(bit));
  }
  component.SetGroup(0, 400, 200);
  component.SetGroup(1, 390, 190);
  component.SetGroup(2, 380, 170);
  component.SetPeriodInterval(1000);
  for (int byte : {0x38, 0x0F}) component.AddPreset(0, byte);
  host.Start();
  const SteppingResult run = StepWhileRefreshing(host, [](int step) {
    const uint8_t byte = static_cast<uint8_t>('A' + step % 26);
    return testhost::BusSamples({{L"4", 4, 1}, {L"6", 4, 0}}, 7, byte);
  });
  EXPECT_GT(run.redraws, 0);
  EXPECT_EQ(component.info_log().size(), static_cast<size_t>(run.steps)) << "one record a step";
}

TEST(ModelThreads, GraphicPanelDrawsWhileWordsArrive) {
  TestHost host("St7920Panel");
  testhost::TestComponent& component = host.component();
  component.AddPin(L"4", L"RS");
  component.AddPin(L"6", L"E");
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(7 + bit), L"DB" + std::to_wstring(bit));
  }
  component.SetGroup(0, 300, 150);
  component.SetGroup(2, 290, 140);
  component.SetPeriodInterval(1000);
  for (int byte : {0x0F, 0x80}) component.AddPreset(0, byte);
  host.Start();
  // GB2312 words from 0xB0A1 on, byte by byte, with the cursor blinking.
  const SteppingResult run = StepWhileRefreshing(host, [](int step) {
    const uint8_t byte = static_cast<uint8_t>(step % 2 == 0 ? 0xB0 : 0xA1 + step / 2 % 90);
    return testhost::BusSamples({{L"4", 4, 1}, {L"6", 4, 0}}, 7, byte);
  });
  EXPECT_GT(run.redraws, 0);
  EXPECT_EQ(component.info_log().size(), static_cast<size_t>(run.steps)) << "one record a step";
}

TEST(ModelThreads, T6963PanelDrawsWhileAutoWriteFillsTheTextArea) {
  TestHost host("T6963Panel");
  testhost::TestComponent& component = host.component();
  component.AddPin(L"1", L"WR#");
  component.AddPin(L"3", L"CE#");
  component.AddPin(L"4", L"C/D#");
  for (int bit = 0; bit < 8; ++bit) {
    component.AddPin(std::to_wstring(5 + bit), L"D" + std::to_wstring(bit));
  }
  component.SetGroup(0, 450, 260);
  component.SetGroup(2, 440, 250);
  for (int byte : {0x94, 0xB0}) component.AddPreset(0, byte);
  host.Start();
  const SteppingResult run = StepWhileRefreshing(host, [](int step) {
    const uint8_t code = static_cast<uint8_t>(0x21 + step % 58);
    return testhost::BusSamples({{L"1", 4, 1}, {L"3", 4, 0}, {L"4", 4, 0}}, 5, code);
  });
  EXPECT_GT(run.redraws, 0);
  EXPECT_EQ(component.info_log().size(), static_cast<size_t>(run.steps)) << "one record a step";
}

// The page-addressed and segment LCDs: bytes or frames arrive on the pins
// while the display thread draws every dot or segment.
TEST(ModelThreads, PageAndSegmentLcdsDrawWhileBytesArrive) {
  struct Panel {
    const char* library;
    std::vector<std::wstring> pins;  // in the order the samples below use them
    std::vector<std::pair<INT, INT64>> presets;
    std::function<std::vector<PinSample>(int)> samples;
    std::wstring data_pins = L"D";  // the name of the bus pins 5 to 12 before their bit
  };
  const auto parallel = [](std::vector<PinSample> control) {
    return [control](int step) {
      return testhost::BusSamples(control, 5, static_cast<uint8_t>(step * 37));
    };
  };
  // The select pin low, the clock high, the data the step's bit, pin 4 high.
  const auto serial = [](int step) {
    return std::vector<PinSample>{
        {L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, static_cast<BYTE>(step * 7 / 3 & 1)}, {L"4", 4, 1}};
  };
  const Panel panels[] = {
      {"Sed1565Panel",
       {L"A0", L"E", L"R/W#", L"RES#"},
       {{0, 0xAF}, {0, 0x2F}},
       parallel({{L"1", 4, 1}, {L"2", 4, 0}})},
      {"Pcd8544Panel", {L"SCE#", L"SCK", L"SDIN", L"D/C"}, {{0, 0x20}, {0, 0x0C}}, serial},
      // E1 and E2 fall in turn.
      {"TwinSed1520PanelB",
       {L"A0", L"E1", L"E2", L"R/W#"},
       {{0, 0xAF}},
       [](int step) {
         const BYTE e1 = step % 4 == 0;
         const BYTE e2 = step % 4 == 2;
         return testhost::BusSamples({{L"1", 4, 1}, {L"2", 4, e1}, {L"3", 4, e2}}, 5,
                                     static_cast<uint8_t>(step * 37));
       }},
      {"TwinKs0108Panel",
       {L"RS", L"E", L"CS1#", L"CS2#"},
       {{0, 0x3F}},
       parallel({{L"1", 4, 1}, {L"2", 4, 0}, {L"3", 4, 0}, {L"4", 4, 0}}),
       L"DB"},
      // CS# low, WR# high, DATA the step's bit: 12- and 13-bit frames.
      {"Ht1621Panel", {L"CS#", L"WR#", L"DATA", L"RD#"}, {{0, 0x852}}, serial},
  };
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.library);
    TestHost host(panel.library);
    testhost::TestComponent& component = host.component();
    for (size_t pin = 0; pin < panel.pins.size(); ++pin) {
      component.AddPin(std::to_wstring(pin + 1), panel.pins[pin]);
    }
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(5 + bit), panel.data_pins + std::to_wstring(bit));
    }
    component.SetGroup(0, 700, 400);
    for (int group = 1; group <= 10; ++group) component.SetGroup(group, 600 - 10 * group, 300);
    for (const auto& [type, value] : panel.presets) component.AddPreset(type, value);
    host.Start();
    const SteppingResult run = StepWhileRefreshing(host, panel.samples);
    EXPECT_GT(run.redraws, 0);
    EXPECT_GT(component.info_log().size(), panel.presets.size());
  }
}

// The colour TFT, the OLED, the e-paper and the colour STN: pixel bytes
// arrive on the 8080 bus while the display thread draws the panel.
TEST(ModelThreads, ColourPanelsDrawWhileBytesArrive) {
  struct Panel {
    const char* library;
    std::vector<std::wstring> pins;  // numbered 1, 2, ... ; D0-D7 follow
    const wchar_t* bus;
    std::vector<std::pair<INT, INT64>> presets;
    std::vector<PinSample> control;  // a strobe with D/C high, selected
  };
  const Panel panels[] = {
      {"Ili9341Panel",
       {L"CS#", L"DC#/SCL", L"SDI/SDA", L"WR#/DC#"},
       L"8080 8Bit I",
       {{0, 0x11}, {0, 0x29}, {0, 0x2C}},
       {{L"1", 4, 0}, {L"2", 4, 1}, {L"4", 4, 1}}},
      {"Ssd1306Panel",
       {L"CS#", L"RES#", L"D/C#", L"R/W#"},
       L"8080",
       {{0, 0x8D}, {0, 0x14}, {0, 0xAF}},
       {{L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, 1}, {L"4", 4, 0}}},
      {"Ssd1608Paper",
       {L"CS#", L"RES#", L"D/C#", L"R/W#"},
       L"8080",
       {{0, 0x24}},
       {{L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, 1}, {L"4", 4, 0}}},
      {"Ssd1773Panel",
       {L"CS#", L"RS", L"WR#", L"RD#"},
       L"",
       {{0, 0xD1}, {0, 0x20}, {1, 0x03}, {0, 0xAF}, {0, 0x5C}},
       {{L"1", 4, 0}, {L"2", 4, 1}, {L"3", 4, 0}}},
  };
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.library);
    TestHost host(panel.library);
    testhost::TestComponent& component = host.component();
    for (size_t pin = 0; pin < panel.pins.size(); ++pin) {
      component.AddPin(std::to_wstring(pin + 1), panel.pins[pin]);
    }
    for (int bit = 0; bit < 8; ++bit) {
      component.AddPin(std::to_wstring(5 + bit), L"D" + std::to_wstring(bit));
    }
    component.SetProperty(106, L"Bus", panel.bus);
    component.SetGroup(0, 700, 400);
    for (int group = 1; group <= 2; ++group) component.SetGroup(group, 600 - 10 * group, 300);
    for (const auto& [type, value] : panel.presets) component.AddPreset(type, value);
    host.Start();
    // The 8080 strobe, pin 4 of both, alternates low and high.
    const std::wstring strobe = L"4";
    const SteppingResult run = StepWhileRefreshing(host, [&](int step) {
      std::vector<PinSample> samples = panel.control;
      for (PinSample& sample : samples) {
        if (sample.number == strobe) sample.level = static_cast<BYTE>(step & 1);
      }
      return testhost::BusSamples(samples, 5, static_cast<uint8_t>(step * 37));
    });
    EXPECT_GT(run.redraws, 0);
    EXPECT_GT(component.info_log().size(), panel.presets.size());
  }
}

TEST(ModelThreads, BarGraphDrawsWhileLevelsChange) {
  TestHost host("BarGraphLeds");
  testhost::TestComponent& component = host.component();
  for (int pin = 1; pin <= 4; ++pin) component.AddPin(std::to_wstring(pin), L"Q");
  component.SetGroup(0, 100, 300);
  component.SetGroup(1, 90, 290);
  component.SetGroup(2, 60, 270);
  host.Start();
  const SteppingResult run = StepWhileRefreshing(host, [](int step) {
    std::vector<PinSample> samples;
    for (int bit = 0; bit < 4; ++bit) {
      samples.push_back({std::to_wstring(bit + 1), 2, static_cast<BYTE>((step >> bit) & 1)});
    }
    return samples;
  });
  EXPECT_GT(run.redraws, 0);
  EXPECT_EQ(component.consumed().size(), static_cast<size_t>(run.steps));
}

// The LED and VFD driver models: a word, a frame or a byte bit by bit while
// the display thread redraws (and, for the matrix, the blink timer runs).
TEST(ModelThreads, LedDriverModelsDrawWhileBitsArrive) {
  struct Driver {
    const char* library;
    std::vector<std::pair<std::wstring, std::wstring>> pins;  // frame, clock, data
    std::vector<INT64> presets;
  };
  const Driver drivers[] = {
      {"Max7219DigitRow", {{L"12", L"LOAD"}, {L"13", L"CLK"}, {L"1", L"DIN"}}, {0x0C01, 0x0B07}},
      {"Ht1632MatrixA",
       {{L"1", L"CS_N"}, {L"3", L"WR_N"}, {L"4", L"DATA"}},
       {0x802, 0x806, 0x828, 0x812}},
      {"Pt6312Display", {{L"1", L"STB"}, {L"2", L"CLK"}, {L"3", L"DIN"}}, {0x8F}},
  };
  for (const Driver& driver : drivers) {
    SCOPED_TRACE(driver.library);
    TestHost host(driver.library);
    testhost::TestComponent& component = host.component();
    for (const auto& [number, name] : driver.pins) component.AddPin(number, name);
    component.SetGroup(0, 700, 400);
    for (int group = 1; group <= 17; ++group) component.SetGroup(group, 600 - 10 * group, 300);
    component.SetPeriodInterval(1);
    for (INT64 word : driver.presets) component.AddPreset(0, word);
    host.Start();
    const std::wstring frame = driver.pins[0].first;
    const std::wstring clock = driver.pins[1].first;
    const std::wstring data = driver.pins[2].first;
    const SteppingResult run = StepWhileRefreshing(host, [&](int step) {
      // 16 bits, then the frame pin high.
      if (step % 17 == 16) return std::vector<PinSample>{{frame, 4, 1}, {clock, 4, 0}};
      return std::vector<PinSample>{
          {frame, 4, 0}, {clock, 4, 1}, {data, 4, static_cast<BYTE>((step * 7 / 3) & 1)}};
    });
    EXPECT_GT(run.redraws, 0);
    EXPECT_GT(component.info_log().size(), driver.presets.size());
  }
}

// The segment digits and the scanned matrix: levels on their pins change
// every step (selects in turn, bits clocked in and latched, segment words)
// while the display thread redraws.
TEST(ModelThreads, SegmentDigitsDrawWhilePinsChange) {
  struct Display {
    const char* library;
    const wchar_t* variant;
    std::vector<std::wstring> pins;  // numbered from 1
    std::function<std::vector<PinSample>(int)> samples;
  };
  // Each pin a bit of the step's pattern.
  const auto levels = [](int count, int step) {
    std::vector<PinSample> samples;
    for (int pin = 0; pin < count; ++pin) {
      samples.push_back({std::to_wstring(pin + 1), 2, static_cast<BYTE>((step * 37 >> pin) & 1)});
    }
    return samples;
  };
  // Segment lines 1 to 8, select lines 9 to 16 low in turn.
  const auto scan = [](int step) {
    std::vector<PinSample> samples;
    for (int pin = 0; pin < 8; ++pin) {
      samples.push_back({std::to_wstring(pin + 1), 2, static_cast<BYTE>((step * 13 >> pin) & 1)});
      samples.push_back({std::to_wstring(pin + 9), 2, static_cast<BYTE>(step % 8 != pin)});
    }
    return samples;
  };
  const std::vector<std::wstring> scan_pins = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"DP",
                                               L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};
  std::vector<std::wstring> dot_pins = scan_pins;
  dot_pins[7] = L"H";
  const std::vector<std::wstring> sixteen_pins = {L"A1", L"A2", L"B",  L"C",  L"D1", L"D2",
                                                  L"E",  L"F",  L"G1", L"G2", L"H",  L"J",
                                                  L"K",  L"L",  L"M",  L"N",  L"DP"};
  const std::vector<std::wstring> fourteen_pins = {L"A", L"B", L"C", L"D", L"E", L"F", L"G1", L"G2",
                                                   L"H", L"J", L"K", L"L", L"M", L"N", L"DP"};
  const Display displays[] = {
      {"SevenSegDigit", L"", {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"},
       [&](int step) { return levels(8, step); }},
      {"ShiftChainDigits", L"8X1", {L"SH_CP", L"ST_CP", L"DS"},
       [](int step) {
         // Eight clocks, then the latch up and down.
         const int phase = step % 10;
         return std::vector<PinSample>{{L"1", 4, 1},
                                       {L"2", 4, static_cast<BYTE>(phase == 8)},
                                       {L"3", 4, static_cast<BYTE>(step / 3 & 1)}};
       }},
      {"ScannedDigitRow", L"8X1", scan_pins, scan},
      {"ScannedDotGrid", L"8X8", dot_pins, scan},
      {"SixteenSegDigit", L"", sixteen_pins, [&](int step) { return levels(17, step); }},
      {"FourteenSegDigit", L"", fourteen_pins, [&](int step) { return levels(15, step); }},
  };
  for (const Display& display : displays) {
    SCOPED_TRACE(display.library);
    TestHost host(display.library);
    testhost::TestComponent& component = host.component();
    for (size_t pin = 0; pin < display.pins.size(); ++pin) {
      component.AddPin(std::to_wstring(pin + 1), display.pins[pin]);
    }
    component.SetProperty(5, L"SimParam", display.variant);
    component.SetGroup(0, 700, 400);
    for (int group = 1; group <= 19; ++group) component.SetGroup(group, 600 - 10 * group, 300);
    host.Start();
    const SteppingResult run = StepWhileRefreshing(host, display.samples);
    EXPECT_GT(run.redraws, 0);
    EXPECT_FALSE(component.consumed().empty());
  }
}

// A bus master scrolls its panel on the step thread while the display thread
// draws the panel's lines.
TEST(ModelThreads, BusMasterPanelDrawsWhileRecordsArePlayed) {
  TestHost host("EStrobeBusMasterB");
  testhost::TestComponent& component = host.component();
  int number = 0;
  for (const wchar_t* pin : {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"RW",
                             L"E"}) {
    component.AddPin(std::to_wstring(++number), pin);
  }
  component.SetProperty(102, L"Check", L"0", testhost::PropertyKind::kBoolean);
  component.SetGroup(0, 200, 300);
  component.SetGroup(1, 10, 10);
  component.SetGroup(2, 20, 20);
  for (int record = 0; record < kSteps; ++record) component.AddPreset(record % 2, record);
  host.Start();
  const SteppingResult run =
      StepWhileRefreshing(host, [](int) { return std::vector<PinSample>{}; });
  EXPECT_GT(run.redraws, 0);
  EXPECT_EQ(component.info_log().size(), static_cast<size_t>(kSteps)) << "one line a record";
}

// The peripheral chips and the code word display: words latched from pins
// or taken from pre-set rows (and, for the clock, the interval timer's
// seconds) while the display thread draws their texts.
TEST(ModelThreads, PeripheralChipsDrawWhileWordsArrive) {
  struct Chip {
    const char* library;
    std::vector<std::wstring> pins;  // numbered 1, 2, ...
    std::vector<INT64> presets;
    std::function<std::vector<PinSample>(int)> samples;
  };
  const auto none = [](int) { return std::vector<PinSample>{}; };
  std::vector<INT64> rows;
  for (int row = 0; row < kSteps; ++row) rows.push_back(0xA00000 | row * 0x10101);
  const Chip chips[] = {
      // 40 bits on D7, then an FQ_UD pulse.
      {"DdsSynthChip",
       {L"W_CLK", L"FQ_UD", L"D7"},
       {},
       [](int step) {
         const int phase = step % 42;
         return std::vector<PinSample>{{L"1", 4, 1},
                                       {L"2", 4, static_cast<BYTE>(phase == 40)},
                                       {L"3", 4, static_cast<BYTE>(step * 7 / 3 & 1)}};
       }},
      // Opened and started, then RAM writes arrive on the pins each second.
      {"TrickleRtcChip",
       {L"RST#", L"SCLK", L"I/O"},
       {0x8E00, 0x8000},
       [](int step) {
         const int bits = 0xC0 | (step / 16 % 31) << 1 | (step & 0xFF) << 8;
         return std::vector<PinSample>{
             {L"1", 4, 1}, {L"2", 4, 1}, {L"3", 4, static_cast<BYTE>(bits >> step % 16 & 1)}};
       }},
      {"SerialEepromChip", {}, rows, none},
      {"CodeWordDisplay", {}, rows, none},
      // Every input pin must read for the word to count.
      {"DecoderMuxChip",
       {L"A0", L"A1", L"A2", L"E1#", L"E2#", L"E3"},
       {},
       [](int step) {
         return std::vector<PinSample>{{L"1", 2, static_cast<BYTE>(step & 1)},
                                       {L"2", 2, static_cast<BYTE>(step >> 1 & 1)},
                                       {L"3", 2, static_cast<BYTE>(step >> 2 & 1)}};
       }},
  };
  for (const Chip& chip : chips) {
    SCOPED_TRACE(chip.library);
    TestHost host(chip.library);
    testhost::TestComponent& component = host.component();
    for (size_t pin = 0; pin < chip.pins.size(); ++pin) {
      component.AddPin(std::to_wstring(pin + 1), chip.pins[pin]);
    }
    component.SetGroup(0, 600, 200);
    for (int group = 1; group <= 3; ++group) component.SetGroup(group, 500 - 10 * group, 150);
    for (INT64 word : chip.presets) component.AddPreset(1, word);
    host.Start();
    const SteppingResult run = StepWhileRefreshing(host, chip.samples);
    EXPECT_GT(run.redraws, 0);
    EXPECT_GT(component.consumed().size(), chip.presets.size() / 2);
  }
}

// The motors turn on the step and interval threads while the display thread
// draws the rotor.
TEST(ModelThreads, MotorsDrawTheirRotorsWhileTheyTurn) {
  for (const char* library : {"StepperDriveA", "BrushedDriveB"}) {
    SCOPED_TRACE(library);
    TestHost host(library);
    testhost::TestComponent& component = host.component();
    for (const wchar_t* pin : {L"A", L"B", L"C", L"D", L"EN", L"DR"}) {
      component.AddPin(pin, pin);
    }
    component.SetGroup(0, 100, 150);
    for (int group = 1; group <= 4; ++group) component.SetGroup(group, 20 * group, 20);
    host.Start();
    const int half_steps[] = {1, 3, 2, 6, 4, 12, 8, 9};
    const SteppingResult run = StepWhileRefreshing(host, [&](int step) {
      const int coils = half_steps[step % 8];
      std::vector<PinSample> samples;
      for (int coil = 0; coil < 4; ++coil) {
        samples.push_back(
            {std::wstring(1, L"ABCD"[coil]), 4, static_cast<BYTE>(coils >> coil & 1)});
      }
      samples.push_back({L"EN", 2, static_cast<BYTE>(step / 50 % 2)});
      samples.push_back({L"DR", 2, static_cast<BYTE>(step / 20 % 2)});
      return samples;
    });
    EXPECT_GT(run.redraws, 0);
  }
}

// Clicks on a key and on a switch bank, taken under the simulation lock like
// the steps, while the display thread draws them.
TEST(ModelThreads, KeysAndSwitchesDrawWhileTheyAreClicked) {
  for (const char* library : {"PushKeyB", "SlideSwitchA", "ToggleBankWide", "ToggleBankNarrow"}) {
    SCOPED_TRACE(library);
    TestHost host(library);
    testhost::TestComponent& component = host.component();
    for (int pin = 1; pin <= 18; ++pin) component.AddPin(std::to_wstring(pin), L"P", 0, 1);
    component.SetExtent(270, 70);
    component.SetGroup(0, 270, 70);
    for (int group = 1; group <= 3; ++group) component.SetGroup(group, 20, 20);
    component.AddPreset(1, 0x15);
    host.Start();
    const SteppingResult run = StepWhileRefreshing(host, [&](int step) {
      const double x = -245.0 + 25 * (step % 10);
      host.Input(0, x, -45, MK_LBUTTON | ONINPUT_LBUTTONDOWN);
      host.Input(0, x, -45, ONINPUT_LBUTTONUP);
      return std::vector<PinSample>{};
    });
    EXPECT_GT(run.redraws, 0);
  }
}

// The buzzer's drawing starts and stops its sound on the display thread
// while the step thread takes the levels of its pin.
TEST(ModelThreads, BuzzerSoundsWhileItsPinChanges) {
  TestHost host("BeeperSounder");
  testhost::TestComponent& component = host.component();
  component.AddPin(L"1", L"B");
  component.SetProperty(102, L"Sound on", L"1", testhost::PropertyKind::kBoolean);
  host.Start();
  const SteppingResult run = StepWhileRefreshing(host, [](int step) {
    return std::vector<PinSample>{{L"1", 2, static_cast<BYTE>(step % 2)}};
  });
  EXPECT_GT(run.redraws, 0);
  EXPECT_FALSE(component.sounds().empty());
}

}  // namespace

// The instrument panels take clicks and keys under the simulation lock
// while the display thread draws their values and keys.
TEST(ModelThreads, InstrumentPanelsDrawWhileKeysAreTyped) {
  for (const char* library : {"DutyWaveBoardA", "DdsGeneratorBoard", "BenchSupplyBoard",
                              "MatrixKeypadPanel", "DutyWaveBoardB"}) {
    SCOPED_TRACE(library);
    TestHost host(library);
    testhost::TestComponent& component = host.component();
    int number = 1;
    for (const wchar_t* pin :
         {L"SCE1#", L"SCE2#", L"SCE3#", L"SCK", L"SDA", L"LED", L"RST", L"EN"}) {
      component.AddPin(std::to_wstring(number++), pin);
    }
    component.SetExtent(420, 200);
    component.SetGroup(0, 420, 200);
    for (int group = 1; group <= 38; ++group) component.SetGroup(group, 20, 20);
    host.Start();
    // A click on a digit key, then typed digits, up and enter in turn.
    const INT keys[] = {'1', '2', 38, 13, '5', 40};
    const SteppingResult run = StepWhileRefreshing(host, [&](int step) {
      host.Input(0, -365, -50, MK_LBUTTON | ONINPUT_LBUTTONDOWN);
      host.Input(0, -365, -50, ONINPUT_LBUTTONUP);
      host.Input(keys[step % 6] | 0x4000, 0, 0, 0);
      return std::vector<PinSample>{};
    });
    EXPECT_GT(run.redraws, 0);
  }
}
