/*
 * Holds the key-to-command table and mirrors it in the profile. Load rebuilds it from the kept
 * text entry by entry; Assign and Remove change it and write it back whole through Save, while
 * Reset takes the defaults and deletes the kept value. Keys are compared as exact text, so lookups
 * need the written form. The table's order matters, because the front entry counts as the latest
 * key.
 */
#include "app/keyboard_map.h"

#include <algorithm>
#include <optional>

#include "app/app_profile.h"
#include "app/key_text.h"
#include "app/profile_lists.h"

namespace {

constexpr std::wstring_view kSection = L"Keyboard";
constexpr std::wstring_view kTableName = L"Accelerators";

// Finds the table's entry of `key`.
auto OfKey(std::wstring_view key) {
  // The lambda holds a view, not a copy: the text behind `key` must outlive it.
  return [key](const AcceleratorDef& accelerator) { return accelerator.keys == key; };
}

std::vector<std::wstring> KeysIn(const std::vector<AcceleratorDef>& table, int command) {
  std::vector<std::wstring> keys;
  for (const AcceleratorDef& accelerator : table)
    if (accelerator.command == command) keys.push_back(accelerator.keys);
  return keys;
}

}  // namespace

CKeyboardMap::CKeyboardMap(CAppProfile& profile) : profile_(profile), table_(MainAccelerators()) {}

void CKeyboardMap::Load(const std::set<int>& commands) {
  table_ = MainAccelerators();
  const std::optional<std::wstring> kept = profile_.FindString(kSection, kTableName);
  if (!kept) return;
  std::set<int> known = commands;
  // Default commands count as known even when `commands` lacks them, so their kept keys survive a
  // restart.
  for (const AcceleratorDef& accelerator : MainAccelerators()) known.insert(accelerator.command);
  table_.clear();
  for (std::wstring_view entry : SplitList(*kept, L',')) {
    const std::vector<std::wstring_view> fields = SplitList(entry, L'=');
    if (fields.size() != 2) continue;
    const std::optional<std::wstring> key = NormalizeKeyText(fields[0]);
    const std::optional<int> command = ParseListNumber(fields[1]);
    // CommandOf searches the table built so far, so the first entry of a key wins: after
    // "Ctrl+N=57600", a later "Ctrl+N=57601" is dropped.
    if (!key || !command || !known.contains(*command) || !IsAssignable(*key) ||
        CommandOf(*key) != 0)
      continue;
    table_.push_back({*key, *command});
  }
}

std::vector<std::wstring> CKeyboardMap::KeysOf(int command) const { return KeysIn(table_, command); }

int CKeyboardMap::CommandOf(std::wstring_view key) const {
  auto found = std::find_if(table_.begin(), table_.end(), OfKey(key));
  return found == table_.end() ? 0 : found->command;
}

bool CKeyboardMap::IsAssignable(std::wstring_view key) {
  const std::vector<AcceleratorDef>& defaults = MainAccelerators();
  return LeavesTypingAlone(key) || std::any_of(defaults.begin(), defaults.end(), OfKey(key));
}

bool CKeyboardMap::Assign(std::wstring_view key, int command) {
  if (!IsAssignable(key) || CommandOf(key) == command) return false;
  // Erasing the key's old entry first keeps one command per key. Inserting at the front makes
  // KeysOf list the new key first, and Save keeps that order.
  std::erase_if(table_, OfKey(key));
  table_.insert(table_.begin(), {std::wstring(key), command});
  Save();
  return true;
}

bool CKeyboardMap::Remove(std::wstring_view key) {
  if (std::erase_if(table_, OfKey(key)) == 0) return false;
  Save();
  return true;
}

void CKeyboardMap::Reset() {
  table_ = MainAccelerators();
  // With no kept value, the next Load takes the default table.
  profile_.DeleteValue(kSection, kTableName);
}

std::wstring CKeyboardMap::MenuShortcut(int command, std::wstring_view menu_key) const {
  if (!menu_key.empty() && CommandOf(menu_key) == command) return std::wstring(menu_key);
  const std::vector<std::wstring> keys = KeysOf(command);
  if (keys.empty() || keys == KeysIn(MainAccelerators(), command)) return {};
  return keys.front();
}

void CKeyboardMap::Save() {
  std::wstring text;
  for (const AcceleratorDef& accelerator : table_) {
    if (!text.empty()) text += L',';
    text += accelerator.keys + L'=' + std::to_wstring(accelerator.command);
  }
  profile_.WriteString(kSection, kTableName, text);
}
