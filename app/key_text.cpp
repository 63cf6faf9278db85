/*
 * Defines the one written form of a key combination and answers questions about it.
 * NormalizeKeyText reads text in any case and modifier order and writes the fixed form. The
 * functions after it compare exactly, so they expect a text that has been through it.
 */
#include "app/key_text.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "library/same_text.h"

namespace {

// The order here is the order in the written form, and the index is the one used in
// NormalizeKeyText's table of held modifiers.
constexpr std::array<std::wstring_view, 3> kModifiers = {L"Alt", L"Ctrl", L"Shift"};
constexpr std::array<std::wstring_view, 15> kNamedKeys = {
    L"Enter", L"Backspace", L"Tab",  L"Space", L"Esc",   L"Insert", L"Delete", L"Home",
    L"End",   L"Page Up",   L"Page Down", L"Left", L"Right", L"Up",  L"Down"};

bool IsFunctionKey(std::wstring_view key) {
  if (key.size() < 2 || key.size() > 3 || (key[0] != L'F' && key[0] != L'f')) return false;
  int number = 0;
  for (wchar_t c : key.substr(1)) {
    if (c < L'0' || c > L'9') return false;
    number = number * 10 + (c - L'0');
  }
  // "F12" gives 12 and passes. "F05" is refused for its leading zero, so that each key has one
  // spelling, and "F25" for its range.
  return key[1] != L'0' && number >= 1 && number <= 24;
}

// The key's written name; empty for no key.
std::wstring KeyName(std::wstring_view key) {
  if (key.size() == 1) {
    const wchar_t c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key[0])));
    // Only the plain letters and digits count; another single character, such as "+" or "é", is no
    // key.
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return std::wstring(1, c);
    return {};
  }
  if (IsFunctionKey(key)) return L"F" + std::wstring(key.substr(1));
  for (std::wstring_view name : kNamedKeys)
    if (SameTextIgnoringCase(name, key)) return std::wstring(name);
  return {};
}

}  // namespace

// Traced for "shift+ctrl+a": the loop marks Shift and then Ctrl, "a" is left and becomes "A", and
// the result is "Ctrl+Shift+A". Blanks are not trimmed, so "Ctrl + A" is refused.
std::optional<std::wstring> NormalizeKeyText(std::wstring_view text) {
  std::array<bool, kModifiers.size()> held{};
  // Every part before the last '+' is a modifier; the rest is the key.
  size_t plus;
  // A '+' at the very end does not split the text: "Ctrl+" goes to KeyName whole and is refused
  // there.
  while ((plus = text.find(L'+')) != std::wstring_view::npos && plus + 1 < text.size()) {
    const std::wstring_view part = text.substr(0, plus);
    const auto modifier = std::find_if(kModifiers.begin(), kModifiers.end(),
                                       [part](std::wstring_view m) { return SameTextIgnoringCase(m, part); });
    // An empty part matches no modifier, so "+A" is refused here too.
    if (modifier == kModifiers.end()) return std::nullopt;
    bool& seen = held[static_cast<size_t>(modifier - kModifiers.begin())];
    // A modifier named twice is refused rather than merged.
    if (seen) return std::nullopt;
    seen = true;
    text.remove_prefix(plus + 1);
  }
  std::wstring key = KeyName(text);
  if (key.empty()) return std::nullopt;
  std::wstring written;
  for (size_t i = 0; i < kModifiers.size(); ++i)
    if (held[i]) written += std::wstring(kModifiers[i]) + L"+";
  return written + key;
}

// Tells whether a combination types no character: "Ctrl+A" and "Shift+F3" give true, "Shift+A" and
// "Delete" false. Shift alone does not count, since it still types.
bool LeavesTypingAlone(std::wstring_view key) {
  const size_t plus = key.rfind(L'+');
  // Splits at the last '+', keeping it with the modifiers, so that the search for "Ctrl+" also
  // works when Ctrl is the only one.
  const std::wstring_view modifiers = plus == std::wstring_view::npos ? L"" : key.substr(0, plus + 1);
  const std::wstring_view name = plus == std::wstring_view::npos ? key : key.substr(plus + 1);
  return modifiers.find(L"Ctrl+") != std::wstring_view::npos ||
         modifiers.find(L"Alt+") != std::wstring_view::npos || IsFunctionKey(name);
}

// The entries must be in the written form, with modifiers in the order Alt, Ctrl, Shift:
// "Shift+Ctrl+Z" would never match.
bool IsTextFieldKey(std::wstring_view key) {
  static constexpr std::array<std::wstring_view, 18> kTextFieldKeys = {
      L"Ctrl+A",      L"Ctrl+C",          L"Ctrl+V",           L"Ctrl+X",      L"Ctrl+Z",
      L"Ctrl+Shift+Z", L"Ctrl+Y",         L"Ctrl+Insert",      L"Shift+Insert", L"Shift+Delete",
      L"Delete",      L"Backspace",       L"Ctrl+Delete",      L"Ctrl+Backspace", L"Ctrl+Left",
      L"Ctrl+Right",  L"Ctrl+Shift+Left", L"Ctrl+Shift+Right"};
  return std::find(kTextFieldKeys.begin(), kTextFieldKeys.end(), key) != kTextFieldKeys.end();
}

// The three combinations named here are in IsTextFieldKey's table too; a change to one belongs in
// both.
TextUndoKey TextUndoKeyOf(std::wstring_view key) {
  if (key == L"Ctrl+Z") return TextUndoKey::kUndo;
  if (key == L"Ctrl+Shift+Z" || key == L"Ctrl+Y") return TextUndoKey::kRedo;
  return TextUndoKey::kNone;
}
