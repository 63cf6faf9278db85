/*
 * Turns the key texts and commands of the dialog's keyboard page into questions to, or changes of,
 * the shared keyboard map. A key text first goes through AssignableKey, which gives an empty
 * string for a key that cannot be assigned. The host is told only after the map has carried out
 * the change.
 */
#include "app/keyboard_customizer.h"

#include <optional>
#include <utility>

#include "app/key_text.h"

CKeyboardCustomizer::CKeyboardCustomizer(std::vector<CommandGroup> commands, CKeyboardMap& keys,
                                         IKeyboardHost& host)
    : commands_(std::move(commands)), keys_(keys), host_(host) {}

std::wstring CKeyboardCustomizer::AssignableKey(std::wstring_view key) {
  const std::optional<std::wstring> written = NormalizeKeyText(key);
  return written && CKeyboardMap::IsAssignable(*written) ? *written : std::wstring();
}

std::wstring CKeyboardCustomizer::AssignedTo(std::wstring_view key) const {
  const int command = keys_.CommandOf(AssignableKey(key));
  if (command == 0) return {};
  const std::wstring text = CommandText(commands_, command);
  return text.empty() ? std::to_wstring(command) : text;
}

bool CKeyboardCustomizer::Assign(std::wstring_view key, int command) {
  const std::wstring written = AssignableKey(key);
  // A command without menu text is refused before the map is touched. The map itself refuses a key
  // the command already has.
  if (written.empty() || CommandText(commands_, command).empty() ||
      !keys_.Assign(written, command))
    return false;
  host_.KeysChanged();
  return true;
}

bool CKeyboardCustomizer::Remove(std::wstring_view key) {
  if (!keys_.Remove(AssignableKey(key))) return false;
  host_.KeysChanged();
  return true;
}

void CKeyboardCustomizer::Reset() {
  keys_.Reset();
  host_.KeysChanged();
}
