// The application shell's own profile: what the shell keeps about itself
// (the visual look, the main window's placement, the layout of toolbars and
// panes) under HKEY_CURRENT_USER "Software\Kestrolin\Kestrolin" of the
// settings file, beside the program's own key "...\1x10". A section names a
// sub-key; the empty section is the profile key itself.
//
// Reads give the default when a value is missing or unreadable; writes that
// fail change nothing. Problems with the settings file are shown through the
// given messages. For the user-interface thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace platform {
class IUserMessages;
}

class CAppProfile {
 public:
  explicit CAppProfile(platform::IUserMessages* messages = nullptr);

  int GetInt(std::wstring_view section, std::wstring_view name, int default_value);
  std::wstring GetString(std::wstring_view section, std::wstring_view name,
                         std::wstring_view default_text);
  // The text of a value, nothing when the value is missing or unreadable.
  std::optional<std::wstring> FindString(std::wstring_view section, std::wstring_view name);
  void WriteInt(std::wstring_view section, std::wstring_view name, int value);
  void WriteString(std::wstring_view section, std::wstring_view name, std::wstring_view text);
  // Removing a value that is not there changes nothing.
  void DeleteValue(std::wstring_view section, std::wstring_view name);

 private:
  void Write(std::wstring_view section, std::wstring_view name,
             const platform::SettingValue& value);
  void ReportProblems();

  platform::SettingsStore store_;
  platform::IUserMessages* messages_;
};

// The profile's value names.
inline constexpr std::wstring_view kProfileApplicationLook = L"ApplicationLook";
inline constexpr std::wstring_view kProfileWorkspace = L"Workspace";
