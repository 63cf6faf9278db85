// The number entry and the stepping of the instrument panels: up to five
// parameters (1 the scheme, 2 the frequency, 3 to 5 integer settings), the
// text typed for the selected one with its preview, and the stored schemes.
// It knows nothing of the host: each operation says how many times the
// panel sends what belongs to the selected parameter.
//
// Key ids: 1 .. 5 select a parameter, 100 .. 160 are the step sizes, 200 up
// and 210 down, 1000 .. 1090 the digits, 1100 the point, 1110 .. 1140 the
// unit keys x1e6, x1e3, x1 and x0.001, then minus, plus, escape and enter at
// ids that differ between the keypad panels and the line panel.
#pragma once

#include <cstdint>
#include <string>

namespace models {

inline constexpr int32_t kNoKey = -1;
inline constexpr int32_t kKeyUp = 200;
inline constexpr int32_t kKeyDown = 210;
inline constexpr int32_t kKeyDigit0 = 1000;
inline constexpr int32_t kKeyPoint = 1100;
inline constexpr int32_t kKeyUnitMega = 1110;
inline constexpr int32_t kKeyUnitMilli = 1140;
inline constexpr int32_t kKeyOutput = 2000;

inline constexpr int kFirstSetting = 3;  // parameters 3 .. 5 are settings
inline constexpr int kSettingCount = 3;
inline constexpr int kSchemeCount = 5;

// The ids of the keys that sign, discard and apply an entry.
struct EntryKeyIds {
  int32_t minus;
  int32_t plus;
  int32_t escape;
  int32_t enter;
};
// The keypad panels', after the four unit keys.
inline constexpr EntryKeyIds kKeypadEntryKeys{1150, 1160, 1170, 1180};
// The line panel's, which has no unit keys.
inline constexpr EntryKeyIds kLineEntryKeys{1170, 1180, 1190, 1200};

// What a panel's parameters may hold.
struct PanelLimits {
  EntryKeyIds keys;
  double fmin;
  double fmax;
  // Smax of settings 3, 4 and 5.
  uint32_t smax[kSettingCount];
  // The longest entry text L.
  size_t max_entry;
  // The step size of each step key, 100 + 10 i; 0 past the end.
  const double* steps;
  int step_count;
};

// One stored scheme: the frequency and the three settings.
struct PanelScheme {
  double frequency = 1000.0;
  int32_t settings[kSettingCount] = {};
};

// How an integer or frequency field is shown: as the current value, or as
// the preview of an entry typed without or with a sign.
enum class EntryMode { kShown, kAbsolute, kRelative };

class PanelEntry {
 public:
  explicit PanelEntry(const PanelLimits& limits) : limits_(limits) {}

  // Current values.
  int32_t scheme = 1;
  double frequency = 1000.0;
  int32_t settings[kSettingCount] = {};
  // What the entry shows while it is typed, per parameter.
  int32_t scheme_preview = 0;
  double frequency_preview = 0.0;
  int32_t setting_previews[kSettingCount] = {};

  PanelScheme schemes[kSchemeCount];
  int selected = 2;
  int32_t step_key = 110;
  int direction = 0;  // of the last up or down: 0 up, 1 down

  // Stored scheme n (1 .. 5; any other n loads scheme 1) becomes the current
  // frequency and settings.
  void LoadScheme(int32_t n);

  bool IsEntryKey(int32_t key) const;
  double StepSizeValue(int32_t key) const;
  // Whether the entry may take the key's character: the text with it
  // appended is within the selected parameter's bounds.
  bool AppendEntryChar(int32_t key) const;
  // Empties the text and ends the entry.
  void Discard();

  // The key in the number entry; the times the selected parameter is sent.
  int EnterKey(int32_t key);
  // Up (0) or down (1) by the step size; the times the selected parameter
  // is sent.
  int Step(int step_direction);

  bool active() const { return active_; }
  bool relative() const { return relative_; }
  double multiplier() const { return multiplier_; }
  const std::string& text() const { return text_; }
  // How the field of `parameter` is shown now.
  EntryMode ModeOf(int parameter) const;

 private:
  // Applies the text to the selected parameter on enter.
  int Apply();
  void Preview();
  int32_t& Setting(int parameter) { return settings[parameter - kFirstSetting]; }
  int32_t Setting(int parameter) const { return settings[parameter - kFirstSetting]; }
  uint32_t Smax(int parameter) const { return limits_.smax[parameter - kFirstSetting]; }

  PanelLimits limits_;
  bool active_ = false;
  bool relative_ = false;
  double multiplier_ = 1.0;
  std::string text_;
};

// The C library's reading of a typed text: the longest leading number (a
// sign or a point alone reads 0).
double EntryNumber(const std::string& text);
// A double toward zero as a 32-bit integer; out of range gives INT32_MIN.
int32_t TruncToInt32(double value);

}  // namespace models
