// The main frame's keyboard shortcuts as the user has them: the default
// table (accelerator_table.h) until a key is changed in the customise
// dialog, then the user's table, kept in the shell's profile under
// "Keyboard" ("Accelerators" = "Ctrl+N=57600,...") at every change and
// read back at the next start. A key runs one command; a command may have
// several keys.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/accelerator_table.h"

class CAppProfile;

class CKeyboardMap {
 public:
  explicit CKeyboardMap(CAppProfile& profile);

  // Reads the kept table, or takes the defaults when none is kept. Entries
  // that are not sound are left out: a key that is no key or may not be
  // given (IsAssignable), a key twice, a command neither in `commands` nor
  // in the default table.
  void Load(const std::set<int>& commands);

  const std::vector<AcceleratorDef>& Accelerators() const { return table_; }
  // The command's keys, the latest given first.
  std::vector<std::wstring> KeysOf(int command) const;
  // The command the key runs, or 0. `key` in its written form.
  int CommandOf(std::wstring_view key) const;
  // Keys that leave typing alone (Ctrl, Alt, function keys), and the keys
  // of the default table.
  static bool IsAssignable(std::wstring_view key);

  // The key runs `command` from now on and leaves the command it ran.
  // False, changing nothing, for a key that is not assignable or already
  // the command's.
  bool Assign(std::wstring_view key, int command);
  // False for a key no command has.
  bool Remove(std::wstring_view key);
  // Back to the default table; the kept table goes.
  void Reset();

  // The key a menu item of `command` shows beside its text, given the key
  // its menu names: that key while it still runs the command; otherwise,
  // once the command's keys are not the default ones, its latest key.
  std::wstring MenuShortcut(int command, std::wstring_view menu_key) const;

 private:
  void Save();

  CAppProfile& profile_;
  std::vector<AcceleratorDef> table_;
};
