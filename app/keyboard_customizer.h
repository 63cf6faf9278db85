// What the customise dialog's keyboard page shows and does, without a
// window: the menu commands by top menu, a command's keys, which command a
// key runs, and giving, removing and resetting keys. The frame applies the
// changed keys through IKeyboardHost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard_map.h"
#include "app/toolbar_customizer.h"

class IKeyboardHost {
 public:
  virtual ~IKeyboardHost() = default;
  // The keys changed: the frame takes the map's table and menu shortcuts.
  virtual void KeysChanged() = 0;
};

class CKeyboardCustomizer {
 public:
  CKeyboardCustomizer(std::vector<CommandGroup> commands, CKeyboardMap& keys, IKeyboardHost& host);

  const std::vector<CommandGroup>& Commands() const { return commands_; }
  std::vector<std::wstring> KeysOf(int command) const { return keys_.KeysOf(command); }
  // The written form of a key the page can give ("Ctrl+Shift+A"); empty
  // for any other key.
  static std::wstring AssignableKey(std::wstring_view key);
  // What the key runs now: the command's text, the number of a command
  // outside the menus, or empty when it runs none.
  std::wstring AssignedTo(std::wstring_view key) const;

  // Only menu commands take keys.
  bool Assign(std::wstring_view key, int command);
  bool Remove(std::wstring_view key);
  void Reset();

 private:
  std::vector<CommandGroup> commands_;
  CKeyboardMap& keys_;
  IKeyboardHost& host_;
};
