/*
 * Holds a panel's current values and changes them by typed entry or by steps. EnterKey opens an
 * entry on a digit, point or sign, appends the characters that AppendEntryChar accepts, refreshes
 * the preview while the entry is open, and passes the text to Apply on enter. Step changes the
 * selected value directly. Apply and Step return 2 for a scheme, which also loads its frequency
 * and settings, 1 for a frequency or setting, and 0 when the result is out of range.
 */
#include "models/common/panel_entry.h"

#include <climits>
#include <cmath>

#include "platform/format.h"

namespace models {

namespace {

constexpr int32_t kKeyUnitKilo = 1120;
constexpr int32_t kKeyUnitOne = 1130;

// The character an entry key types; 0 for other keys.
char EntryChar(int32_t key, const EntryKeyIds& keys) {
  // Digit keys are ten apart: 1030 gives '0' + 3, which is '3'.
  if (key >= kKeyDigit0 && key < kKeyPoint && key % 10 == 0) {
    return static_cast<char>('0' + (key - kKeyDigit0) / 10);
  }
  if (key == kKeyPoint) return '.';
  if (key == keys.minus) return '-';
  if (key == keys.plus) return '+';
  return 0;
}

// The default covers the x0.001 key; EnterKey passes only unit keys.
double UnitMultiplier(int32_t key) {
  switch (key) {
    case kKeyUnitMega:
      return 1000000.0;
    case kKeyUnitKilo:
      return 1000.0;
    case kKeyUnitOne:
      return 1.0;
    default:
      return 0.001;
  }
}

}  // namespace

double EntryNumber(const std::string& text) { return platform::ParseDouble(text); }

int32_t TruncToInt32(double value) {
  const double truncated = std::trunc(value);
  // Written as a negated range test so that NaN, which fails both comparisons, also gives
  // INT32_MIN.
  if (!(truncated >= INT32_MIN && truncated <= INT32_MAX)) return INT32_MIN;
  return static_cast<int32_t>(truncated);
}

void PanelEntry::LoadScheme(int32_t n) {
  // Scheme 3 is at index 2.
  const PanelScheme& stored = schemes[n >= 2 && n <= kSchemeCount ? n - 1 : 0];
  frequency = stored.frequency;
  for (int i = 0; i < kSettingCount; ++i) settings[i] = stored.settings[i];
}

bool PanelEntry::IsEntryKey(int32_t key) const {
  return EntryChar(key, limits_.keys) != 0;
}

double PanelEntry::StepSizeValue(int32_t key) const {
  const int index = (key - 100) / 10;
  // Key 120 gives index 2. Keys between the tens and keys beyond the table have a step of 0.
  if (key < 100 || key % 10 != 0 || index >= limits_.step_count) return 0.0;
  return limits_.steps[index];
}

// Only tests the character; EnterKey does the appending. A sign alone reads as 0, so a relative
// entry starts from the current value.
bool PanelEntry::AppendEntryChar(int32_t key) const {
  if (text_.size() >= limits_.max_entry) return false;
  std::string trial = text_;
  if (const char c = EntryChar(key, limits_.keys)) trial += c;
  const double typed = EntryNumber(trial);
  if (selected == 1) {
    // The sum is 64-bit because TruncToInt32 may return INT32_MIN. With scheme 2, "-1" gives 1 and
    // is accepted, while "-2" gives 0 and is refused.
    const int64_t n = int64_t{TruncToInt32(typed)} + (relative_ ? scheme : 0);
    return n >= 1 && n <= kSchemeCount;
  }
  if (selected == 2) {
    const double x = typed * multiplier_ + (relative_ ? frequency : 0.0);
    return x >= limits_.fmin && x <= limits_.fmax;
  }
  if (selected >= kFirstSetting && selected < kFirstSetting + kSettingCount) {
    const int64_t n = int64_t{TruncToInt32(typed)} + (relative_ ? Setting(selected) : 0);
    return n >= 0 && n <= Smax(selected);
  }
  return false;
}

void PanelEntry::Discard() {
  // relative_ keeps its value, but ModeOf ignores it while no entry is active.
  text_.clear();
  active_ = false;
  multiplier_ = 1.0;
}

int PanelEntry::EnterKey(int32_t key) {
  const EntryKeyIds& keys = limits_.keys;
  if (!active_) {
    if (IsEntryKey(key)) {
      text_.clear();
      multiplier_ = 1.0;
      // Only the opening key decides this: a leading sign makes the entry an offset from the
      // current value.
      relative_ = key == keys.minus || key == keys.plus;
      active_ = true;
    } else if (key != keys.enter) {
      return 0;
    }
  }
  int sends = 0;
  // The key that opened the entry is also handled here, so the first digit or sign is not lost.
  if (key >= kKeyDigit0 && key <= keys.enter && key % 10 == 0) {
    if (IsEntryKey(key)) {
      if (AppendEntryChar(key)) text_ += EntryChar(key, keys);
    } else if (key >= kKeyUnitMega && key <= kKeyUnitMilli) {
      // A unit key changes the multiplier without a range check, so Apply has to test the scaled
      // value again.
      multiplier_ = UnitMultiplier(key);
    } else if (key == keys.escape) {
      Discard();
    } else if (key == keys.enter) {
      active_ = false;
      sends = Apply();
    }
  }
  // Escape and enter have cleared active_ by now, so the preview stays as it was.
  if (active_) Preview();
  return sends;
}

int PanelEntry::Apply() {
  const double typed = EntryNumber(text_);
  if (selected == 1) {
    const int64_t n = int64_t{TruncToInt32(typed)} + (relative_ ? scheme : 0);
    if (n < 1 || n > kSchemeCount) return 0;
    scheme = static_cast<int32_t>(n);
    LoadScheme(scheme);
    return 2;
  }
  if (selected == 2) {
    const double x = typed * multiplier_ + (relative_ ? frequency : 0.0);
    if (!(x >= limits_.fmin && x <= limits_.fmax)) return 0;
    frequency = x;
    return 1;
  }
  if (selected >= kFirstSetting && selected < kFirstSetting + kSettingCount) {
    const int64_t n = int64_t{TruncToInt32(typed)} + (relative_ ? Setting(selected) : 0);
    if (n < 0 || n > Smax(selected)) return 0;
    Setting(selected) = static_cast<int32_t>(n);
    return 1;
  }
  return 0;
}

void PanelEntry::Preview() {
  const double typed = EntryNumber(text_);
  if (selected == 1) {
    const int32_t n = TruncToInt32(typed);
    // The preview is the typed number itself, not the sum with the current value, hence the
    // negative bound. Outside the bounds the earlier preview stays.
    if (n >= -kSchemeCount && n <= kSchemeCount) scheme_preview = n;
  } else if (selected == 2) {
    const double x = typed * multiplier_;
    if (x >= -limits_.fmax && x <= limits_.fmax) frequency_preview = x;
  } else if (selected >= kFirstSetting && selected < kFirstSetting + kSettingCount) {
    const int64_t n = TruncToInt32(typed);
    // Widened to a signed type so that -smax is negative; negating the uint32_t would wrap.
    const int64_t smax = Smax(selected);
    if (n >= -smax && n <= smax) setting_previews[selected - kFirstSetting] = static_cast<int32_t>(n);
  }
}

int PanelEntry::Step(int step_direction) {
  direction = step_direction;
  const double s = step_direction == 1 ? -StepSizeValue(step_key) : StepSizeValue(step_key);
  // Schemes and settings move by the whole part of the step: 0.5 becomes 0, which leaves the value
  // as it is but still counts as a send.
  const int64_t k = TruncToInt32(s);
  if (selected == 1) {
    const int64_t n = scheme + k;
    if (n < 1 || n > kSchemeCount) return 0;
    scheme = static_cast<int32_t>(n);
    LoadScheme(scheme);
    return 2;
  }
  if (selected == 2) {
    const double x = frequency + s;
    // The negated test also refuses NaN and leaves the frequency unchanged.
    if (!(x >= limits_.fmin && x <= limits_.fmax)) return 0;
    frequency = x;
    return 1;
  }
  if (selected >= kFirstSetting && selected < kFirstSetting + kSettingCount) {
    const int64_t n = Setting(selected) + k;
    if (n < 0 || n > Smax(selected)) return 0;
    Setting(selected) = static_cast<int32_t>(n);
    return 1;
  }
  return 0;
}

EntryMode PanelEntry::ModeOf(int parameter) const {
  if (!active_ || parameter != selected) return EntryMode::kShown;
  return relative_ ? EntryMode::kRelative : EntryMode::kAbsolute;
}

}  // namespace models
