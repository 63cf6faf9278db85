// The instrument panels through the test host: clicks and keys in as the
// view sends them to OnInput, the words they clock out to the remote module
// and what they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/models/bus_master_fixture.h"

namespace {

using mastertest::MasterHost;

// The view's event codes. Mouse events go in the last argument of Input, after the position; key
// events go in the first, ORed onto the key's code.
constexpr INT kLeftDown = 0x101;
constexpr INT kLeftUp = 0x400;
constexpr INT kKeyDown = 0x4000;
constexpr COLORREF kPressed = 0x0000FF;

// One word as the module sees it: the pins that framed it (every pin other
// than SCK and SDA that changed between the frame's edges) and its bits in
// the order they went out.
struct Word {
  std::string pins;
  std::string bits;
};

// The words of a cycle, each between `frame` going low and going high.
std::vector<Word> Words(const std::vector<std::string>& cycle, const std::string& frame) {
  // A small state machine over the recorded pin changes. `level` follows SDA outside the frames
  // too, because a word may begin with SDA already at its first bit's level, and then no SDA
  // change shows inside the frame. It stays '?' until SDA first moves.
  std::vector<Word> words;
  bool in = false;
  char level = '?';
  for (const std::string& item : cycle) {
    if (item == frame + "-") {
      in = true;
      words.push_back({});
      continue;
    }
    if (item == frame + "+") in = false;
    if (item == "SDA+") level = '1';
    if (item == "SDA-") level = '0';
    if (!in) continue;
    if (item == "SCK+") {
      // Data counts at the rising clock edge, when SDA has already been set. `in` is set together
      // with a push, so back() exists.
      words.back().bits += level;
    } else if (item != "SCK-" && item != "SDA+" && item != "SDA-" && item[0] != 'd') {
      words.back().pins += (words.back().pins.empty() ? "" : " ") + item;
    }
  }
  return words;
}

// The value of bits sent least significant first.
uint64_t LsbFirst(const std::string& bits) {
  uint64_t value = 0;
  // The character at index i becomes bit i, so "0101" is 10. A '?' counts as 0, and more than 64
  // characters would shift past the type.
  for (size_t i = 0; i < bits.size(); ++i) value |= uint64_t(bits[i] == '1') << i;
  return value;
}

uint64_t MsbFirst(const std::string& bits) {
  uint64_t value = 0;
  for (char bit : bits) value = value << 1 | (bit == '1');
  return value;
}

std::vector<uint64_t> LsbWords(const std::vector<Word>& words) {
  std::vector<uint64_t> values;
  for (const Word& word : words) values.push_back(LsbFirst(word.bits));
  return values;
}

// A 32-bit payload, the kind from bit 32 and the mode from bit 36, so the kind must stay below 16.
// In the tests kind 0 is the control word, 1 the frequency, 4 the period, 2 Ton and 8 the dead
// time.
uint64_t DutyWord(uint64_t kind, uint64_t payload, uint64_t mode = 0) {
  return payload | kind << 32 | mode << 36;
}

// A MasterHost with the extents the hit test needs and shorthand for user input. Points inside the
// 420 x 200 component have negative coordinates: (-5, -195) is inside, (10, 10) outside. Clicks
// and keys are sent in pairs, down then up, as a panel shows a key pressed until the up arrives.
// Tests set properties before Start, then usually call TakeCycle to drop the start-up words, so
// that the next call returns what a key sent.
class PanelHost : public MasterHost {
 public:
  PanelHost(const std::string& library, const std::vector<std::wstring>& pins)
      : MasterHost(library, pins) {
    component().SetExtent(420, 200);
    // The panels' groups up to the power key and the enter key.
    for (INT group = 3; group <= 38; ++group) component().SetGroup(group, 10, 10);
  }
  void Click(double x, double y) {
    host().Input(0, x, y, kLeftDown);
    host().Input(0, x, y, kLeftUp);
  }
  void Key(INT code) {
    host().Input(code | kKeyDown, 0, 0, 0);
    host().Input(code | 0x8000, 0, 0, 0);
  }
  void Keys(const std::string& codes) {
    // Codes such as 0xBB are negative where char is signed. Widened as they are, they would set
    // the 0x4000 and 0x8000 flag bits as well, so they go through unsigned char.
    for (char c : codes) Key(static_cast<unsigned char>(c));
  }
  // The key characters from property `first_id` on, one a property.
  void SetKeyCharacters(INT first_id, const std::string& characters) {
    for (size_t i = 0; i < characters.size(); ++i) {
      SetText(first_id + static_cast<INT>(i), std::wstring(1, characters[i]));
    }
  }
  // Arms the panel with a click inside it on no key.
  void Arm() { Click(-5, -195); }
  testhost::Frame Redrawn() {
    host().Refresh();
    return component().last_frame();
  }
};

const std::vector<std::wstring> kDutyWavePins = {
    L"D0",   L"D1",    L"D2",    L"D3",    L"D4",    L"D5",    L"D6",  L"D7",  L"D8",
    L"D9",   L"MODE",  L"SCK",   L"SDA",   L"SCE1#", L"SCE2#", L"SCE3#", L"LED", L"RST"};

TEST(DutyWaveBoardA, StartSendsTheFourWordsOfTheDefaults) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.host().Start();
  const std::vector<std::string> cycle = panel.TakeCycle();
  ASSERT_GE(cycle.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(cycle.begin(), cycle.begin() + 4),
            (std::vector<std::string>{"D0 m4", "RST-", "D0=3FFFF", "MODE+"}));
  // 1000 Hz x 2^32 / 10^8 x 50 = 2147483.648.
  EXPECT_EQ(LsbWords(Words(cycle, "SCE1#")),
            (std::vector<uint64_t>{DutyWord(0, 0), DutyWord(1, 2147483), DutyWord(4, 49),
                                   DutyWord(2, 100)}));
}

TEST(DutyWaveBoardA, SchemesModeAndControlFlagFromProperties) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.SetDecimal(109, 3);  // mode
  panel.SetBool(111, true);  // bit 1 of the control word
  panel.SetDecimal(112, 2);  // scheme 2
  panel.SetText(116, L"2500000");
  // One less than 0 would wrap; the period word carries 0 instead, and the frequency word, which
  // is multiplied by Ts, becomes 0 too.
  panel.SetDecimal(117, 0);  // Ts = 0: period 0
  // Ton of scheme 2 absent: scheme 1's, absent too, so 100.
  panel.host().Start();
  // 2.5 MHz x 2^32 / 10^8 x 0 = 0.
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(0, 2, 3), DutyWord(1, 0, 3), DutyWord(4, 0, 3),
                                   DutyWord(2, 100, 3)}));
}

TEST(DutyWaveBoardA, BusModeSendsFourTenBitPiecesLowestFirst) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.SetBool(110, true);
  panel.host().Start();
  const std::vector<std::string> cycle = panel.TakeCycle();
  EXPECT_EQ(cycle[3], "MODE-");
  const std::vector<Word> words = Words(cycle, "SCE1#");
  ASSERT_EQ(words.size(), 4u);
  // The frequency word 0x1_0020_C49B in pieces of 10 bits.
  EXPECT_EQ(words[1].pins, "D0=9B D0=31 D0=2 D0=4");
  // One clock pulse a piece instead of one a bit: 40 bits in pieces of 10. The frequency word
  // splits into 0x09B, 0x031, 0x002 and 0x004, the last one holding the kind's bit 32 as bit 2.
  EXPECT_EQ(words[1].bits.size(), 4u);
}

TEST(DutyWaveBoardA, OutputKeySendsEverythingWithTheOutputBit) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.SetKeyCharacters(128, "PMKHJ");
  panel.host().Start();
  panel.TakeCycle();
  panel.Click(-40, -30);  // the output key
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(0, 1), DutyWord(1, 2147483), DutyWord(4, 49),
                                   DutyWord(2, 100)}));
  // The click on the output key also armed the panel, so the character needs no Arm first.
  panel.Key('P');  // the output character switches it off again
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#"))[0], DutyWord(0, 0));
}

TEST(DutyWaveBoardA, EntryAndSteppingSendTheSelectedParameter) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.SetKeyCharacters(128, "PMKHJ");
  panel.host().Start();
  panel.TakeCycle();
  panel.Arm();
  // "1", "2", x1e3, enter: 12 kHz; 12000 x 2^32 / 10^8 x 50 = 25769803.776.
  panel.Keys("12K\r");
  // Frequency is the selected parameter after Start, and an entry for it resends its own word
  // alone.
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(1, 25769803)}));
  // Ts by 10 with the step button 120: the frequency and period words.
  panel.Click(-190, -103);  // selector 3
  panel.Click(-150, -92);   // step button 120
  panel.Click(-40, -135);   // up
  // Ts goes from 50 to 60. It scales the frequency word too: 12000 x 2^32 / 10^8 x 60 =
  // 30923764.5, and the period is 60 - 1 = 59.
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(1, 30923764), DutyWord(4, 59)}));
  // The scheme up by 10 leaves 1..5: nothing; by one with 110: its three
  // words twice.
  panel.Click(-190, -133);  // selector 1
  // Code 38 is the up arrow key; 40, used further down, is the down arrow. 1 + 10 = 11 is no
  // scheme, so the step is refused as a whole rather than cut to 5.
  panel.Key(38);
  EXPECT_TRUE(panel.TakeCycle().empty());
  panel.Click(-150, -112);  // step button 110
  panel.Key(38);
  // Scheme 2 has no properties of its own here and takes scheme 1's from the properties, so these
  // are the start-up values and not the 12 kHz and 60 entered above.
  const std::vector<uint64_t> scheme2 = {DutyWord(1, 2147483), DutyWord(4, 49), DutyWord(2, 100)};
  std::vector<uint64_t> twice = scheme2;
  twice.insert(twice.end(), scheme2.begin(), scheme2.end());
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")), twice);
}

TEST(DutyWaveBoardA, KeysAreTakenOnlyWhileArmed) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.SetKeyCharacters(128, "PMKHJ");
  panel.host().Start();
  panel.TakeCycle();
  panel.Key('P');
  EXPECT_TRUE(panel.TakeCycle().empty());
  panel.Arm();
  panel.Click(10, 10);  // outside the component: disarms
  panel.Key('P');
  EXPECT_TRUE(panel.TakeCycle().empty());
}

struct HitCase {
  const char* what;
  double x;
  double y;
  // The groups drawn in the pressed colour afterwards: the key's, the mark
  // of the selected parameter (3) and the chosen step button (4 .. 9).
  std::vector<INT> pressed;
};

TEST(DutyWaveBoardA, HitTestRectangles) {
  // Group 3 is in each list, and 5, the step button chosen at start, in all but one: step 140
  // replaces it by 8. The digits 0 and 9 are groups 20 and 29, and a click exactly on a
  // rectangle's edge hits nothing.
  const HitCase cases[] = {
      {"digit 0", -370, -50, {3, 5, 20}},  {"digit 9", -100, -50, {3, 5, 29}},
      {"point", -370, -20, {3, 5, 30}},    {"escape", -156, -20, {3, 5, 37}},
      {"enter", -110, -20, {3, 5, 38}},    {"up", -40, -135, {3, 5, 10}},
      {"down", -40, -95, {3, 5, 11}},      {"selector 2", -190, -118, {3, 5}},
      {"step 140", -100, -112, {3, 8}},    {"output", -40, -30, {3, 5, 12}},
      {"beside the grid", -110, -50, {3, 5}}, {"on an edge", -356, -50, {3, 5}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    PanelHost panel("DutyWaveBoardA", kDutyWavePins);
    panel.SetKeyCharacters(128, "PMKHJ");
    // Two colour properties get the same value so that one scan finds both the held key and the
    // chosen marks.
    panel.component().SetHexProperty(108, kPressed);
    panel.component().SetHexProperty(102, kPressed);
    panel.host().Start();
    panel.Redrawn();
    // Down without up: releasing the button would take the pressed colour off the key again.
    panel.host().Input(0, c.x, c.y, kLeftDown);
    std::vector<INT> pressed;
    for (const testhost::DrawnGroup& drawn : panel.Redrawn()) {
      if (drawn.fill && drawn.fill->color == kPressed) pressed.push_back(drawn.group);
    }
    std::sort(pressed.begin(), pressed.end());
    EXPECT_EQ(pressed, c.pressed);
  }
}

TEST(DutyWaveBoardA, EntryIsShownInTheEntryColourLeftOfTheValue) {
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  // The texts are found again by their colour, so the value and the entry need different ones.
  panel.component().SetHexProperty(104, 0x00FF00);  // frequency
  panel.component().SetHexProperty(107, 0xFF0000);  // entry
  panel.SetKeyCharacters(128, "PMKHJ");
  panel.host().Start();
  panel.Arm();
  const auto value_of = [&](const testhost::Frame& frame, COLORREF colour) {
    for (const testhost::DrawnGroup& drawn : frame) {
      if (drawn.group == 2 && drawn.text && drawn.text->color == colour &&
          drawn.text->text.find(L"Hz") != std::wstring::npos) {
        return drawn;
      }
    }
    return testhost::DrawnGroup{};
  };
  panel.Keys("12");
  const testhost::DrawnGroup typed = value_of(panel.Redrawn(), 0xFF0000);
  EXPECT_EQ(typed.text->text, L"                  12.000Hz");
  panel.Key('\r');
  const testhost::DrawnGroup shown = value_of(panel.Redrawn(), 0x00FF00);
  EXPECT_EQ(shown.text->text, L"            12.000Hz");
  // The larger dx after enter means that the entry sits 20 units left of the applied value.
  EXPECT_DOUBLE_EQ(shown.dx - typed.dx, 20);
}

// A key held down on the keyboard: the view sends its key-down again with
// the repeat flag until the key goes up.
TEST(DutyWaveBoardA, AHeldKeyEntersOnceAndShowsPressedUntilLetGo) {
  // The same value as kKeyDown but for another argument: there it marks the first argument as a
  // key-down, here it goes into the flags of the last one.
  constexpr INT kRepeat = 0x4000;
  constexpr INT kKeyUp = 0x8000;
  constexpr COLORREF kEntry = 0xFF0000;
  PanelHost panel("DutyWaveBoardA", kDutyWavePins);
  panel.component().SetHexProperty(107, kEntry);
  panel.component().SetHexProperty(108, kPressed);
  panel.SetKeyCharacters(128, "PMKHJ");
  panel.host().Start();
  panel.Arm();
  // Gives the fill drawn last for the group, the one left visible, or 0xFFFFFFFF, which is no
  // colour, when the group has no fill.
  const auto key_fill = [](const testhost::Frame& frame, INT group) {
    COLORREF fill = 0xFFFFFFFF;
    for (const testhost::DrawnGroup& drawn : frame) {
      if (drawn.group == group && drawn.fill) fill = drawn.fill->color;
    }
    return fill;
  };
  const auto entry_text = [](const testhost::Frame& frame) {
    for (const testhost::DrawnGroup& drawn : frame) {
      if (drawn.group == 2 && drawn.text && drawn.text->color == kEntry) return drawn.text->text;
    }
    return std::wstring();
  };
  panel.host().Input('1' | kKeyDown, 0, 0, 0x04);
  EXPECT_EQ(key_fill(panel.Redrawn(), 21), kPressed);
  for (int repeat = 0; repeat < 6; ++repeat) {
    panel.host().Input('1' | kKeyDown, 0, 0, 0x04 | kRepeat);
  }
  const testhost::Frame held = panel.Redrawn();
  EXPECT_EQ(key_fill(held, 21), kPressed);
  // Six repeats must leave one digit; taken as new keys they would have made the entry 1111111.
  // The leading spaces are padding and are cut off first.
  EXPECT_EQ(entry_text(held).substr(entry_text(held).find_first_not_of(L' ')), L"1.000Hz");
  panel.host().Input('1' | kKeyUp, 0, 0, 0x04 | kRepeat | kKeyUp);
  const testhost::Frame let_go = panel.Redrawn();
  // 10 and 11 are up and down, 21 is digit 1 and 38 is enter; none of them may stay in the pressed
  // colour.
  for (INT group : {10, 11, 21, 38}) EXPECT_EQ(key_fill(let_go, group), 0xA0A0A4u) << group;
  EXPECT_EQ(entry_text(let_go).substr(entry_text(let_go).find_first_not_of(L' ')), L"1.000Hz");
}

const std::vector<std::wstring> kDdsPins = {L"SCE2#", L"SCE3#", L"SCK", L"SDA",
                                            L"SCE1#", L"RST",   L"LED"};

// The tuning word of 1000 Hz: 1000 x 2^32 / 125 MHz = 34359.738368.
constexpr uint64_t kTuning1k = 34359;
// Bit 34 of the 40-bit tuning word; the low 32 bits carry the tuning value itself.
constexpr uint64_t kPowerDown = uint64_t{1} << 34;

// A DDS generator frame as "SCE3# 7F00" (a setting word on its select pin)
// or "SCE1# 1 0000 8637" (a tuning word, ended by the update strobe).
std::vector<std::string> DdsFrames(const std::vector<std::string>& cycle) {
  // LED is low for the length of one transfer, so it frames both kinds. A tuning word has no
  // select pin around its bits, just the SCE1# pulse, and goes out least significant bit first; a
  // setting word goes out most significant bit first on the pin that the first five characters
  // name.
  std::vector<std::string> frames;
  for (const Word& word : Words(cycle, "LED")) {
    if (word.pins == "SCE1#+ SCE1#-") {
      const uint64_t value = LsbFirst(word.bits);
      frames.push_back(testing::PrintToString(word.bits.size()) + " " +
                       (value & kPowerDown ? "off " : "on ") +
                       std::to_string(value & 0xFFFFFFFF));
    } else {
      frames.push_back(word.pins.substr(0, 5) + " " + std::to_string(MsbFirst(word.bits)));
    }
  }
  return frames;
}

TEST(DdsGeneratorBoard, StartSendsBothSettingsAndThePoweredDownWord) {
  PanelHost panel("DdsGeneratorBoard", kDdsPins);
  panel.host().Start();
  const std::vector<std::string> cycle = panel.TakeCycle();
  EXPECT_EQ(std::vector<std::string>(cycle.begin(), cycle.begin() + 3),
            (std::vector<std::string>{"SCE2# m4", "SCE2#=7F", "RST-"}));
  // 255 goes out as 0x7F00.
  EXPECT_EQ(DdsFrames(cycle),
            (std::vector<std::string>{"SCE3# 32512", "SCE2# 32512", "40 off 34359"}));
}

TEST(DdsGeneratorBoard, FirstTurnOnSendsTheTuningWordTwice) {
  PanelHost panel("DdsGeneratorBoard", kDdsPins);
  panel.host().Start();
  panel.TakeCycle();
  const std::vector<std::string> settings = {"SCE3# 32512", "SCE2# 32512"};
  const auto with = [&](std::vector<std::string> words) {
    words.insert(words.begin(), settings.begin(), settings.end());
    return words;
  };
  panel.Click(-40, -30);
  // Twice for the first turn-on after Start; the third click turns the output on again and sends
  // one word.
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), with({"40 on 34359", "40 on 34359"}));
  panel.Click(-40, -30);
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), with({"40 off 34359"}));
  panel.Click(-40, -30);
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), with({"40 on 34359"}));
}

TEST(DdsGeneratorBoard, FrequencyAndSettingsByEntry) {
  PanelHost panel("DdsGeneratorBoard", kDdsPins);
  panel.SetKeyCharacters(125, "PMKHJ");
  panel.host().Start();
  panel.TakeCycle();
  panel.Arm();
  // 1 MHz while off: powered down; 2^32 / 125 = 34359738.368.
  panel.Keys("1M\r");
  // The power-down bit stays set, as an entry does not switch the output on.
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), (std::vector<std::string>{"40 off 34359738"}));
  // 70 MHz is refused at the digit that passes 62.5 MHz: 7 MHz applies.
  panel.Keys("70000000\r");
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), (std::vector<std::string>{"40 off 240518168"}));
  panel.Key('P');
  panel.TakeCycle();
  // 0xBB is the plus key, which makes the entry relative: 7 MHz + 1 MHz = 8 MHz, and 8000000 x
  // 2^32 / 125000000 = 274877906.9. The literal is split because the digits would otherwise be
  // read as part of the hex escape.
  panel.Keys("\xbb""1000000\r");  // while on
  EXPECT_EQ(DdsFrames(panel.TakeCycle()), (std::vector<std::string>{"40 on 274877906"}));
  // am 128 goes out as sixteen 0 bits, duty 0 as a 1 and fifteen 0 bits.
  panel.Click(-190, -103);
  panel.Keys("128\r");
  panel.Click(-190, -88);
  panel.Keys("0\r");
  const std::vector<Word> words = Words(panel.TakeCycle(), "LED");
  ASSERT_EQ(words.size(), 2u);
  // A setting v goes out as (v ^ 0x80) << 8: 128 gives 0x0000, 0 gives 0x8000 and 255 gives
  // 0x7F00.
  EXPECT_EQ(words[0].bits, "0000000000000000");
  EXPECT_EQ(words[1].bits, "1000000000000000");
}

TEST(DdsGeneratorBoard, ChangesFromPropertiesAndSchemes) {
  PanelHost panel("DdsGeneratorBoard", kDdsPins);
  panel.SetDecimal(109, 2);
  // 0.0291 Hz is 125 MHz / 2^32, the least frequency whose tuning word is not 0. A value below it
  // falls back to the default, whereas a setting that is too large is cut to the limit.
  panel.SetText(113, L"0.02");  // below 0.0291: 1000 Hz
  panel.SetDecimal(114, 300);   // above 255: 255
  panel.SetDecimal(115, 7);
  panel.host().Start();
  EXPECT_EQ(DdsFrames(panel.TakeCycle()),
            (std::vector<std::string>{"SCE3# 32512", "SCE2# 34560", "40 off 34359"}));
}

const std::vector<std::wstring> kSupplyPins = {L"SCE2#", L"SCE1#", L"SCK", L"SDA",
                                               L"SCE3#", L"EN",    L"LED"};

std::vector<uint64_t> SupplyValues(const std::vector<std::string>& cycle) {
  std::vector<uint64_t> values;
  // Undoes the transmitted form: the value is the high byte with its top bit inverted, so 0x8A00
  // gives 0x8A ^ 0x80 = 10. The shift binds tighter than the ^.
  for (const Word& word : Words(cycle, "LED")) values.push_back(MsbFirst(word.bits) >> 8 ^ 0x80);
  return values;
}

TEST(BenchSupplyBoard, StartDrivesEveryPinHighEnableLowAndSendsThePreset) {
  PanelHost panel("BenchSupplyBoard", kSupplyPins);
  // Selects preset 3, while 107 holds preset 1's value, which is what has to be sent.
  panel.SetDecimal(106, 3);
  panel.SetDecimal(107, 10);
  // Presets 2 and 3 absent: preset 1's.
  panel.host().Start();
  const std::vector<std::string> cycle = panel.TakeCycle();
  EXPECT_EQ(std::vector<std::string>(cycle.begin(), cycle.begin() + 3),
            (std::vector<std::string>{"SCE2# m4", "SCE2#=7F", "EN-"}));
  const std::vector<Word> words = Words(cycle, "LED");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].pins, "SCE1#- SCE1#+");
  EXPECT_EQ(MsbFirst(words[0].bits), 0x8A00u);
}

TEST(BenchSupplyBoard, OutputKeyTogglesEnableAndResends) {
  PanelHost panel("BenchSupplyBoard", kSupplyPins);
  panel.host().Start();
  panel.TakeCycle();
  panel.Click(-40, -30);
  std::vector<std::string> cycle = panel.TakeCycle();
  // The enable pin changes before the value is sent again, in both directions.
  EXPECT_EQ(cycle[0], "EN+");
  EXPECT_EQ(SupplyValues(cycle), (std::vector<uint64_t>{255}));
  panel.Click(-40, -30);
  cycle = panel.TakeCycle();
  EXPECT_EQ(cycle[0], "EN-");
  EXPECT_EQ(SupplyValues(cycle), (std::vector<uint64_t>{255}));
}

TEST(BenchSupplyBoard, SteppingAndEntryKeepTheValueIn0To255) {
  PanelHost panel("BenchSupplyBoard", kSupplyPins);
  panel.SetDecimal(107, 248);
  panel.SetText(112, L"P");
  panel.host().Start();
  panel.TakeCycle();
  panel.Click(-150, -112);  // step 5
  panel.Click(-40, -135);   // up: 253
  panel.Click(-40, -135);   // 258 is refused
  // One word for three clicks: choosing a step sends nothing, and neither does a refused step.
  EXPECT_EQ(SupplyValues(panel.TakeCycle()), (std::vector<uint64_t>{253}));
  panel.Keys("256\r");  // the 6 is refused
  // 0xBE and 0xBD are the period and minus keys.
  panel.Keys("\xbe""7\r");  // a point from the keyboard: .7 applies 0
  panel.Keys("\xbd""5\r");  // -5 from 0 is refused: 0 again
  // Refusing a digit does not end the entry: enter applies the 25 typed so far. All three entries
  // send a word, even when the value stays 0.
  EXPECT_EQ(SupplyValues(panel.TakeCycle()), (std::vector<uint64_t>{25, 0, 0}));
  // The point and unit cells of the grid take no clicks.
  panel.Click(-370, -20);
  EXPECT_TRUE(panel.TakeCycle().empty());
}

TEST(BenchSupplyBoard, NumberKeysWriteTheRunLog) {
  PanelHost panel("BenchSupplyBoard", kSupplyPins);
  panel.SetText(112, L"P");
  panel.host().Start();
  panel.Arm();
  panel.Keys("12\x1b\r");
  const std::wstring line = L"=== number btn pressed";
  EXPECT_EQ(panel.component().info_log(), (std::vector<std::wstring>{line, line, line}));
}

const std::vector<std::wstring> kKeypadPins = {L"SCE2#", L"SCE1#", L"SCK", L"SDA",
                                               L"SCE3#", L"RST",   L"LED"};

// The key numbers of the words in a cycle: bits 27..31 of each.
std::vector<uint64_t> KeyNumbers(const std::vector<std::string>& cycle) {
  std::vector<uint64_t> keys;
  // A key number has five bits, so 32 shows up as 0.
  for (const Word& word : Words(cycle, "SCE1#")) keys.push_back(LsbFirst(word.bits) >> 27);
  return keys;
}

TEST(MatrixKeypadPanel, StartSendsTheSelectedKeyWithResetLow) {
  PanelHost panel("MatrixKeypadPanel", kKeypadPins);
  panel.host().Start();
  const std::vector<std::string> cycle = panel.TakeCycle();
  EXPECT_EQ(std::vector<std::string>(cycle.begin(), cycle.begin() + 4),
            (std::vector<std::string>{"SCE2# m4", "RST-", "SCE2#=7F", "RST-"}));
  const std::vector<Word> words = Words(cycle, "SCE1#");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].bits, std::string(27, '0') + "10000");
}

TEST(MatrixKeypadPanel, KeysSelectAndSend) {
  PanelHost panel("MatrixKeypadPanel", kKeypadPins);
  panel.SetDecimal(102, 32);
  panel.SetText(103, L"P");
  panel.component().SetHexProperty(101, kPressed);
  panel.host().Start();
  const std::vector<Word> start = Words(panel.TakeCycle(), "SCE1#");
  EXPECT_EQ(start[0].bits, std::string(32, '0'));  // key 32: 32 zero bits
  panel.Arm();
  panel.TakeCycle();
  panel.Key(38);  // up from 32 keeps 32
  panel.Key('0');  // ignored
  panel.Key('5');
  panel.Key(40);
  // The 0 is key 32, sent again by the up key that could not move it; '0' sent nothing, and down
  // goes from 5 to 4.
  EXPECT_EQ(KeyNumbers(panel.TakeCycle()), (std::vector<uint64_t>{0, 5, 4}));
  // Eight keys a row, with rows counted from 0: 2 x 8 + 0 + 1 = 17, which is also the number of
  // its group.
  panel.Click(-390, -45);  // row 2, column 0: key 17
  EXPECT_EQ(KeyNumbers(panel.TakeCycle()), (std::vector<uint64_t>{17}));
  std::vector<INT> highlighted;
  for (const testhost::DrawnGroup& drawn : panel.Redrawn()) {
    if (drawn.fill && drawn.fill->color == kPressed) highlighted.push_back(drawn.group);
  }
  EXPECT_EQ(highlighted, (std::vector<INT>{17}));
}

TEST(MatrixKeypadPanel, PowerKeyTogglesResetAndSendsTwice) {
  PanelHost panel("MatrixKeypadPanel", kKeypadPins);
  panel.host().Start();
  panel.TakeCycle();
  panel.Click(-60, -50);
  std::vector<std::string> cycle = panel.TakeCycle();
  // Reset is released first, then the selected key, 1 after Start, goes out twice.
  EXPECT_EQ(cycle[0], "RST+");
  EXPECT_EQ(KeyNumbers(cycle), (std::vector<uint64_t>{1, 1}));
  panel.Click(-60, -50);
  cycle = panel.TakeCycle();
  EXPECT_EQ(cycle[0], "RST-");
}

// Without property 103 the power character is 'P'; with it, its first
// character.
TEST(MatrixKeypadPanel, PowerCharacterDefaultsToP) {
  struct Case {
    const wchar_t* property;  // null: absent
    char toggles;
    char ignored;
  };
  for (const Case& c : {Case{nullptr, 'P', 'Q'}, Case{L"Q", 'Q', 'P'}}) {
    SCOPED_TRACE(c.toggles);
    PanelHost panel("MatrixKeypadPanel", kKeypadPins);
    if (c.property != nullptr) panel.SetText(103, c.property);
    panel.host().Start();
    panel.Arm();
    panel.TakeCycle();
    panel.Key(c.ignored);
    EXPECT_TRUE(panel.TakeCycle().empty());
    panel.Key(c.toggles);
    const std::vector<std::string> cycle = panel.TakeCycle();
    ASSERT_FALSE(cycle.empty());
    EXPECT_EQ(cycle[0], "RST+");
    EXPECT_EQ(KeyNumbers(cycle), (std::vector<uint64_t>{1, 1}));
  }
}

TEST(DutyWaveBoardB, StartSendsFiveWordsAndTheDeadTimeByEntry) {
  PanelHost panel("DutyWaveBoardB", kDutyWavePins);
  panel.SetKeyCharacters(135, "PQWERTZXCVBNM");
  panel.host().Start();
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(0, 0), DutyWord(1, 2147483), DutyWord(4, 49),
                                   DutyWord(2, 100), DutyWord(8, 0)}));
  // The click on the line also arms the panel, and the entry sends the dead-time word alone.
  panel.Click(-100, -70);  // the fifth line: the dead time
  panel.Keys("25\r");
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")), (std::vector<uint64_t>{DutyWord(8, 25)}));
  panel.Key('P');
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(0, 1), DutyWord(1, 2147483), DutyWord(4, 49),
                                   DutyWord(2, 100), DutyWord(8, 25)}));
  panel.Key('M');  // step 100000
  // The dead time is still selected after the output character, so this makes 25 + 100000.
  panel.Key(38);
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(8, 100025)}));
}

// The texts group 2 and 3 show, in drawing order, with their colours.
std::vector<std::wstring> Texts(const testhost::Frame& frame, COLORREF colour) {
  std::vector<std::wstring> texts;
  for (const testhost::DrawnGroup& drawn : frame) {
    if (drawn.text && drawn.text->color == colour) texts.push_back(drawn.text->text);
  }
  return texts;
}

TEST(DutyWaveBoardB, SelectionCharacterKeepsTheEntry) {
  PanelHost panel("DutyWaveBoardB", kDutyWavePins);
  panel.SetKeyCharacters(135, "PQWERTZXCVBNM");
  panel.component().SetHexProperty(108, 0xFF0000);
  panel.host().Start();
  panel.TakeCycle();
  panel.Arm();
  panel.Keys("\xbb""7");  // "+7" for the frequency
  EXPECT_EQ(Texts(panel.Redrawn(), 0xFF0000), (std::vector<std::wstring>{L"+7.000"}));
  panel.Key('E');  // Ts: the same text, now read as Ts
  EXPECT_EQ(Texts(panel.Redrawn(), 0xFF0000), (std::vector<std::wstring>{L"+7"}));
  panel.Key('\r');
  // The +7 is now relative to Ts: 50 + 7 = 57, so the period word is 56 and the frequency word
  // 1000 x 2^32 / 10^8 x 57 = 2448131.4, cut to 2448131.
  EXPECT_EQ(LsbWords(Words(panel.TakeCycle(), "SCE1#")),
            (std::vector<uint64_t>{DutyWord(1, 2448131), DutyWord(4, 56)}));
}

TEST(DutyWaveBoardB, StatusLine) {
  PanelHost panel("DutyWaveBoardB", kDutyWavePins);
  panel.SetKeyCharacters(135, "PQWERTZXCVBNM");
  panel.SetDecimal(114, 1);
  panel.component().SetHexProperty(110, 0x123456);
  panel.component().SetHexProperty(107, 0x00FF00);  // not read: the dead time stays black
  panel.host().Start();
  panel.Arm();
  EXPECT_EQ(Texts(panel.Redrawn(), 0x123456),
            (std::vector<std::wstring>{L"N:1 C:0 S:F P:F D:1"}));
  // Z picks the step 0.1 and M 100000; after Start the step is 1, and D shows it.
  panel.Key('Z');
  EXPECT_EQ(Texts(panel.Redrawn(), 0x123456),
            (std::vector<std::wstring>{L"N:1 C:0 S:F P:F D:0.1"}));
  panel.Key('M');
  const testhost::Frame frame = panel.Redrawn();
  EXPECT_EQ(Texts(frame, 0x123456), (std::vector<std::wstring>{L"N:1 C:0 S:F P:F D:100000"}));
  EXPECT_TRUE(Texts(frame, 0x00FF00).empty());
  // Colours left unset are 0, so the labels and values, the dead time's 0 among them, appear in
  // black in drawing order: five labels, then five values.
  EXPECT_EQ(Texts(frame, 0), (std::vector<std::wstring>{L"scheme", L"freq(Hz)", L"duty(Ts)",
                                                        L"duty(Ton)", L"dead", L"1", L"1000.000",
                                                        L"50", L"100", L"0"}));
}

}  // namespace
