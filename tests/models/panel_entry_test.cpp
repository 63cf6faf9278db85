// The panels' number entry, stepping and value formats, without a host:
// key sequences in, the values, entry text and sends out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/common/panel_entry.h"
#include "models/common/panel_formats.h"

namespace {

using models::EntryMode;
using models::PanelEntry;

// A step key picks an entry by position: 100 is the first and each further 10 the next, so 150
// means 10000. The count passed in kLimits must match the length of this array.
constexpr double kSteps[] = {0.1, 1, 10, 100, 1000, 10000};
// A generator's bounds: 0.0291 .. 62.5 MHz, two 8-bit settings.
const models::PanelLimits kLimits{models::kKeypadEntryKeys, 0.0291, 62500000, {255, 255, 0}, 100,
                                  kSteps, 6};

// Keys by name: "0".."9", ".", "M" "K" "H" "J" (units), "-", "+", "esc",
// "enter", "up", "down".
int32_t Key(const std::string& name) {
  // Digit keys are ten apart from 1000, so "7" becomes 1070; the point and the units continue from
  // 1100.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return 1000 + 10 * (name[0] - '0');
  if (name == ".") return 1100;
  if (name == "M") return 1110;
  if (name == "K") return 1120;
  if (name == "H") return 1130;
  if (name == "J") return 1140;
  if (name == "-") return 1150;
  if (name == "+") return 1160;
  if (name == "esc") return 1170;
  if (name == "enter") return 1180;
  // Records a failure but lets the test go on, with -1 standing for no key.
  ADD_FAILURE() << name;
  return -1;
}

// Builds an entry whose stored schemes all differ from the live values, so that loading one is
// visible. Scheme n holds 100 n, 10 n and 20 n, while the live settings start at 2 and 200.
// `selected` is 1 for the scheme, 2 for the frequency and 3 or 4 for the first two settings.
PanelEntry MakeEntry(int selected) {
  PanelEntry entry(kLimits);
  for (int i = 0; i < models::kSchemeCount; ++i) {
    entry.schemes[i].frequency = 100.0 * (i + 1);
    entry.schemes[i].settings[0] = 10 * (i + 1);
    entry.schemes[i].settings[1] = 20 * (i + 1);
  }
  entry.settings[0] = 2;
  entry.settings[1] = 200;
  entry.selected = selected;
  return entry;
}

// Types the keys; the sends of each key.
std::vector<int> Type(PanelEntry& entry, const std::vector<std::string>& keys) {
  // Keeps one result per key, so a test can tell which key caused a send.
  std::vector<int> sends;
  for (const std::string& key : keys) sends.push_back(entry.EnterKey(Key(key)));
  return sends;
}

// `sends` is compared whole with what Type returns, so it needs exactly one number for each key in
// `keys`.
struct EntryCase {
  const char* what;
  int selected;
  std::vector<std::string> keys;
  std::string text;         // the entry text after the keys
  bool active;              // the entry is in progress
  std::vector<int> sends;   // per key
  double value;             // the selected parameter's value afterwards
};

TEST(PanelEntry, KeySequences) {
  const EntryCase cases[] = {
      {"digits, a unit and enter", 2, {"1", "2", "K", "enter"}, "12", false, {0, 0, 0, 1}, 12000},
      {"a digit above the top is dropped",
       2,
       {"7", "0", "0", "0", "0", "0", "0", "0"},
       "7000000",
       true,
       {0, 0, 0, 0, 0, 0, 0, 0},
       1000},
      {"0.02 cannot be typed: the point and 0 are refused", 2, {".", "0", "2", "enter"}, "2",
       false, {0, 0, 0, 1}, 2},
      {"a signed entry adds to the value", 2, {"+", "5", "enter"}, "+5", false, {0, 0, 1}, 1005},
      {"a setting refuses what takes it below 0", 3, {"-", "3", "enter"}, "-", false, {0, 0, 1}, 2},
      {"a setting above 255 is refused", 4, {"2", "5", "6", "enter"}, "25", false, {0, 0, 0, 1}, 25},
      {"escape discards", 3, {"9", "esc"}, "", false, {0, 0}, 2},
      {"escape and a unit without an entry do nothing", 2, {"esc", "M"}, "", false, {0, 0}, 1000},
      {"a scheme outside 1..5 is refused", 1, {"6", "3", "enter"}, "3", false, {0, 0, 2}, 3},
      {"a signed scheme must land in 1..5", 1, {"+", "5", "3", "enter"}, "+3", false, {0, 0, 0, 2},
       4},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    PanelEntry entry = MakeEntry(c.selected);
    EXPECT_EQ(Type(entry, c.keys), c.sends);
    EXPECT_EQ(entry.text(), c.text);
    EXPECT_EQ(entry.active(), c.active);
    // Setting parameters start at 3, so `selected` 3 reads settings[0] and 4 reads settings[1].
    const double value = c.selected == 1   ? entry.scheme
                         : c.selected == 2 ? entry.frequency
                                           : entry.settings[c.selected - 3];
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// Enter ends the entry but keeps its text and sign. The first enter gives 12000 and "+5" makes it
// 12005; a bare enter then adds the kept 5 once more.
TEST(PanelEntry, EnterAgainAppliesTheKeptTextAgain) {
  PanelEntry entry = MakeEntry(2);
  Type(entry, {"1", "2", "K", "enter", "+", "5", "enter"});
  EXPECT_DOUBLE_EQ(entry.frequency, 12005);
  EXPECT_EQ(entry.EnterKey(Key("enter")), 1);
  EXPECT_DOUBLE_EQ(entry.frequency, 12010);
}

// Applying scheme 3 also replaces the live frequency and settings with those stored for it: 300,
// 30 and 60 instead of the starting values.
TEST(PanelEntry, SchemeLoadsItsStoredValues) {
  PanelEntry entry = MakeEntry(1);
  Type(entry, {"3", "enter"});
  EXPECT_EQ(entry.scheme, 3);
  EXPECT_DOUBLE_EQ(entry.frequency, 300);
  EXPECT_EQ(entry.settings[0], 30);
  EXPECT_EQ(entry.settings[1], 60);
}

// The preview is the typed number, not the result: with the setting at 2, "+4" previews 4 and not
// 6. Only the selected parameter reports an entry mode; the others stay kShown.
TEST(PanelEntry, PreviewShowsTheTypedNumberAlone) {
  PanelEntry entry = MakeEntry(3);
  Type(entry, {"+", "4"});
  EXPECT_EQ(entry.setting_previews[0], 4);
  EXPECT_EQ(entry.ModeOf(3), EntryMode::kRelative);
  EXPECT_EQ(entry.ModeOf(2), EntryMode::kShown);
  PanelEntry frequency = MakeEntry(2);
  Type(frequency, {"5", "M"});
  EXPECT_DOUBLE_EQ(frequency.frequency_preview, 5000000);
  EXPECT_EQ(frequency.ModeOf(2), EntryMode::kAbsolute);
}

// `direction` is 0 for up and 1 for down, and `sends` is what Step returns, 0 when the step is
// refused.
struct StepCase {
  const char* what;
  int selected;
  int32_t step_key;
  int direction;
  int sends;
  double value;
};

// A step that would leave the range is refused whole, not clamped: 1000 - 10000 leaves 1000 and
// sends nothing. A setting holds whole numbers, so 2 + 0.1 is cut back to 2, but the step was
// accepted and still counts as one send.
TEST(PanelEntry, Stepping) {
  const StepCase cases[] = {
      {"0.1 Hz up", 2, 100, 0, 1, 1000.1},
      {"10 kHz down from 1 kHz stays", 2, 150, 1, 0, 1000},
      {"a setting by 0.1 is sent again unchanged", 3, 100, 0, 1, 2},
      {"a setting below 0 stays", 3, 120, 1, 0, 2},
      {"a setting by 10", 4, 120, 0, 1, 210},
      {"the scheme up by one sends twice", 1, 110, 0, 2, 2},
      {"the scheme below 1 stays", 1, 110, 1, 0, 1},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    PanelEntry entry = MakeEntry(c.selected);
    entry.step_key = c.step_key;
    EXPECT_EQ(entry.Step(c.direction), c.sends);
    const double value = c.selected == 1   ? entry.scheme
                         : c.selected == 2 ? entry.frequency
                                           : entry.settings[c.selected - 3];
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// With this key set 1200 is enter and 1180 is plus, whereas 1180 is enter on the keypad used
// above. Parameter 5 is settings[2]. Typing 2 and 5 sets it to 25, and step key 160, the seventh
// size, then adds 100000 although a signed entry has been started.
TEST(PanelEntry, LineKeysSignAndApply) {
  constexpr double kLineSteps[] = {0.1, 1, 10, 100, 1000, 10000, 100000};
  PanelEntry entry({models::kLineEntryKeys, 0.001, 1e8, {100000, 100000, 10000000}, 1000,
                    kLineSteps, 7});
  entry.selected = 5;
  EXPECT_EQ(entry.EnterKey(1020), 0);
  EXPECT_EQ(entry.EnterKey(1050), 0);
  EXPECT_EQ(entry.EnterKey(1200), 1);
  EXPECT_EQ(entry.settings[2], 25);
  EXPECT_EQ(entry.EnterKey(1180), 0);  // plus starts a signed entry
  EXPECT_TRUE(entry.relative());
  entry.step_key = 160;
  EXPECT_DOUBLE_EQ(entry.StepSizeValue(160), 100000);
  EXPECT_EQ(entry.Step(0), 1);
  EXPECT_EQ(entry.settings[2], 100025);
}

// Values beyond the 32-bit range give INT32_MIN in both directions, so 3e9 turns negative instead
// of stopping at the maximum. EntryNumber reads the leading number and stops at what does not fit:
// "12-3" is 12, and a lone sign is 0.
TEST(PanelEntry, TruncatesTowardZeroAndOutOfRangeToTheMinimum) {
  EXPECT_EQ(models::TruncToInt32(-2.7), -2);
  EXPECT_EQ(models::TruncToInt32(3e9), INT32_MIN);
  EXPECT_EQ(models::TruncToInt32(-3e9), INT32_MIN);
  EXPECT_DOUBLE_EQ(models::EntryNumber("12-3"), 12);
  EXPECT_DOUBLE_EQ(models::EntryNumber("-"), 0);
}

struct FrequencyCase {
  double value;
  EntryMode mode;
  const char* text;
};

// The padding is part of the expected text. In kShown mode a missing digit is made up by two
// spaces: 12345678 has none, 1000 is four digits shorter and has eight.
TEST(PanelFormats, FrequencyRows) {
  const FrequencyCase cases[] = {
      {12345678, EntryMode::kShown, "12345678.000Hz"},
      {1000, EntryMode::kShown, "        1000.000Hz"},
      {5, EntryMode::kShown, "              5.000Hz"},
      {100000000, EntryMode::kAbsolute, " 100000000.000Hz"},
      {12000, EntryMode::kAbsolute, "            12000.000Hz"},
      {0.5, EntryMode::kAbsolute, "                    0.500Hz"},
      {100000000, EntryMode::kRelative, "+100000000.000Hz"},
      {5, EntryMode::kRelative, "                  +5.000Hz"},
      {0, EntryMode::kRelative, "                    0.000Hz"},
      {-10, EntryMode::kRelative, "                 -10.000Hz"},
      {-20000000, EntryMode::kRelative, "     -20000000.000Hz"},
  };
  for (const FrequencyCase& c : cases) {
    EXPECT_EQ(models::FormatFrequency(c.value, c.mode), c.text) << c.value;
  }
}

// The padding is given as a count, because long runs of spaces are hard to check by eye.
struct IntCase {
  int32_t value;
  EntryMode mode;
  size_t spaces;
  const char* number;
};

TEST(PanelFormats, IntegerFieldsPadByDigits) {
  // A period count field: 28, 33, 31, 31, 31, widest 6 digits, with its two
  // rows that depart from the rule.
  const models::IntFieldFormat format{28, 6, 33, 6, 31, 6, 31, 31, 6, 32, 30};
  // The rule is the mode's base minus two spaces per digit: 50 gets 28 - 4 = 24 and +12 gets 31 -
  // 4 = 27, the sign not counted. Digits past the widest six take no more off, so 1234567 gets 28
  // - 12 = 16. The departing rows are 7, with 32 instead of 31, and -3, with 30 instead of 29.
  const IntCase cases[] = {
      {50, EntryMode::kShown, 24, "50"},
      {1234567, EntryMode::kShown, 16, "1234567"},
      {7, EntryMode::kAbsolute, 32, "7"},
      {70, EntryMode::kAbsolute, 29, "70"},
      {12, EntryMode::kRelative, 27, "+12"},
      {0, EntryMode::kRelative, 31, "0"},
      {-3, EntryMode::kRelative, 30, "-3"},
      {-30, EntryMode::kRelative, 27, "-30"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(models::FormatIntField(c.value, c.mode, format), std::string(c.spaces, ' ') + c.number)
        << c.value;
  }
}

}  // namespace
