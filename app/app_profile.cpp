/*
 * Reads and writes the shell's settings through a SettingsStore. Each public call turns its
 * section into a full key with KeyOf, works on the store, and then reports the problems the store
 * has gathered. Both write methods build a SettingValue first and meet in Write, which creates the
 * key before setting the value.
 */
#include "app/app_profile.h"

#include <optional>

#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

// An empty section adds no trailing backslash. L"Panes" gives the profile key followed by
// "\Panes".
std::wstring KeyOf(std::wstring_view section) {
  std::wstring key = L"HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin";
  if (!section.empty()) {
    key += L'\\';
    key += section;
  }
  return key;
}

}  // namespace

CAppProfile::CAppProfile(platform::IUserMessages* messages)
    : store_(platform::SettingsStore::DefaultFile()), messages_(messages) {
  // Problems met while the store was being set up are shown now, not at the first read.
  ReportProblems();
}

int CAppProfile::GetInt(std::wstring_view section, std::wstring_view name, int default_value) {
  std::optional<platform::SettingValue> value = store_.GetValue(KeyOf(section), name);
  ReportProblems();
  std::optional<uint32_t> number = value ? value->AsRaw32() : std::nullopt;
  // The 32 bits are reinterpreted, the reverse of WriteInt: -1 is stored as 0xFFFFFFFF and read
  // back as -1.
  return number ? static_cast<int>(*number) : default_value;
}

std::wstring CAppProfile::GetString(std::wstring_view section, std::wstring_view name,
                                    std::wstring_view default_text) {
  // The default replaces only a missing or unreadable value; a stored empty text is returned as it
  // is.
  return FindString(section, name).value_or(std::wstring(default_text));
}

std::optional<std::wstring> CAppProfile::FindString(std::wstring_view section,
                                                    std::wstring_view name) {
  std::optional<platform::SettingValue> value = store_.GetValue(KeyOf(section), name);
  // Reported before the test below, so a failed read is shown even when it yields no value.
  ReportProblems();
  if (!value) return std::nullopt;
  return value->AsText();
}

void CAppProfile::WriteInt(std::wstring_view section, std::wstring_view name, int value) {
  Write(section, name, platform::SettingValue::Dword(static_cast<uint32_t>(value)));
}

void CAppProfile::WriteString(std::wstring_view section, std::wstring_view name,
                              std::wstring_view text) {
  platform::SettingValue value;
  try {
    value = platform::SettingValue::Text(text);
  } catch (const platform::ConversionError&) {
    return;  // no UTF-16 form: not stored, as the registry refuses it
  }
  Write(section, name, value);
}

void CAppProfile::DeleteValue(std::wstring_view section, std::wstring_view name) {
  store_.DeleteValue(KeyOf(section), name);
  ReportProblems();
}

void CAppProfile::Write(std::wstring_view section, std::wstring_view name,
                        const platform::SettingValue& value) {
  const std::wstring key = KeyOf(section);
  // A value is set only once its key exists; if the key cannot be created, the value is skipped
  // and the report below still runs.
  if (store_.CreateKey(key)) store_.SetValue(key, name, value);
  ReportProblems();
}

void CAppProfile::ReportProblems() {
  platform::ReportSettingsProblems(messages_, store_.TakeProblems());
}
