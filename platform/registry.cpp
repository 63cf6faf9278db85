/*
 * Keeps one settings store for the whole process and runs the reads and writes of the application
 * key on it. The typed getters and setters convert between C++ types and stored values and go
 * through WithOpenKey, which locks the mutex, acts on the store and reports file problems once the
 * mutex is free. OpenKey has to succeed first: before that, and after Close, reads give defaults
 * and writes do nothing. CKestrolinRegistry ties the open key to an object's life.
 */
#include "platform/registry.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/format.h"
#include "platform/settings_store.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

using platform::SettingsStore;
using platform::SettingValue;

namespace {

// The one open key of the process: the settings file holding it, and where
// problems with that file are reported.
struct OpenKeyState {
  std::mutex mutex;
  std::unique_ptr<SettingsStore> store;
  platform::IUserMessages* messages = nullptr;
};

OpenKeyState& Key() {
  static OpenKeyState state;
  return state;
}

std::wstring StoreKeyPath() { return L"HKEY_CURRENT_USER\\" + std::wstring(kApplicationKey); }

// Runs `action` on the open key's store under the lock, then reports what
// the store found wrong with the file, outside the lock (a message box may
// run a nested event loop that reads settings). Without an open key, does
// nothing.
template <typename Action>
void WithOpenKey(Action action) {
  OpenKeyState& key = Key();
  std::vector<std::wstring> problems;
  platform::IUserMessages* messages = nullptr;
  {
    std::lock_guard lock(key.mutex);
    if (!key.store) return;
    action(*key.store);
    problems = key.store->TakeProblems();
    // Copied under the lock, because Close may reset the pointer as soon as the lock is gone.
    messages = key.messages;
  }
  platform::ReportSettingsProblems(messages, problems);
}

std::optional<SettingValue> Query(std::wstring_view name) {
  std::optional<SettingValue> value;
  WithOpenKey([&](SettingsStore& store) { value = store.GetValue(StoreKeyPath(), name); });
  return value;
}

void Write(std::wstring_view name, const SettingValue& value) {
  WithOpenKey([&](SettingsStore& store) { store.SetValue(StoreKeyPath(), name, value); });
}

std::optional<uint32_t> QueryRaw32(std::wstring_view name) {
  std::optional<SettingValue> value = Query(name);
  // A value of more than 4 bytes has no raw form, so the callers fall back to their defaults for
  // it as for a missing one.
  return value ? value->AsRaw32() : std::nullopt;
}

// The C library's text-to-int conversion, kept within the range of int.
int TextToInt(std::wstring_view text) {
  long long value = platform::ParseInteger(text);
  // 3000000000 becomes INT_MAX here, where a bare cast would wrap to a negative number.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void CRegistry::SetString(std::wstring_view name, std::wstring_view text) {
  SettingValue value;
  try {
    value = SettingValue::Text(text);
  } catch (const platform::ConversionError&) {
    return;  // no UTF-16 form: the write is refused, as the registry would.
  }
  Write(name, value);
}

void CRegistry::SetInt(std::wstring_view name, int value) {
  // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and the cast in GetInt turns it
  // back into -1.
  Write(name, SettingValue::Dword(static_cast<uint32_t>(value)));
}

void CRegistry::SetDouble(std::wstring_view name, double value) {
  // "%lg" keeps six significant digits: 1234567.0 is stored as 1.23457e+06.
  SetString(name, platform::FormatW(L"%lg", value));
}

std::wstring CRegistry::GetString(std::wstring_view name, std::wstring_view default_text) {
  std::optional<SettingValue> value = Query(name);
  return value ? value->AsText() : std::wstring(default_text);
}

std::vector<std::wstring> CRegistry::GetStringList(std::wstring_view name) {
  const std::wstring text = GetString(name, L"");
  std::vector<std::wstring> list;
  std::wstring_view rest = text;
  while (!rest.empty()) {
    size_t comma = rest.find(L',');
    list.emplace_back(rest.substr(0, comma));
    // After a trailing comma the rest is empty and the loop ends, which is why no empty last entry
    // appears.
    rest = comma == std::wstring_view::npos ? std::wstring_view() : rest.substr(comma + 1);
  }
  return list;
}

int CRegistry::GetInt(std::wstring_view name, int default_value) {
  std::optional<uint32_t> raw = QueryRaw32(name);
  return raw ? static_cast<int>(*raw) : default_value;
}

uint32_t CRegistry::GetDword(std::wstring_view name, uint32_t default_value) {
  return QueryRaw32(name).value_or(default_value);
}

double CRegistry::GetDouble(std::wstring_view name, double default_value) {
  // The default takes the same way through text as a stored value, so a default of 0.12345678
  // comes back as 0.123457.
  return platform::ParseDouble(
      std::wstring_view(GetString(name, platform::FormatW(L"%lg", default_value))));
}

RegistryPoint CRegistry::GetPoint(std::wstring_view name) {
  const std::wstring text = GetString(name, L"");
  const size_t comma = text.find(L',');
  if (comma == std::wstring::npos) return {};
  const std::wstring_view view = text;
  return {TextToInt(view.substr(0, comma)), TextToInt(view.substr(comma + 1))};
}

void CRegistry::DeleteValue(std::wstring_view name) {
  WithOpenKey([&](SettingsStore& store) { store.DeleteValue(StoreKeyPath(), name); });
}

void CRegistry::Close() {
  OpenKeyState& key = Key();
  std::lock_guard lock(key.mutex);
  key.store.reset();
  key.messages = nullptr;
}

bool CRegistry::OpenKey(platform::IUserMessages* messages, std::wstring_view probe) {
  // The new store reads its file and creates the key before the lock is taken; it replaces the
  // held one only if that worked.
  auto store = std::make_unique<SettingsStore>(SettingsStore::DefaultFile());
  const bool created = store->CreateKey(StoreKeyPath());
  std::vector<std::wstring> problems = store->TakeProblems();
  OpenKeyState& key = Key();
  bool has_probe = false;
  {
    std::lock_guard lock(key.mutex);
    if (created) {
      key.store = std::move(store);
      key.messages = messages;
    }
    if (key.store) {
      // Asks whichever store is held now, the new one or the one from before. GetValue may reread
      // the file, so its problems are collected once more.
      has_probe = key.store->GetValue(StoreKeyPath(), probe).has_value();
      std::vector<std::wstring> more = key.store->TakeProblems();
      problems.insert(problems.end(), more.begin(), more.end());
    }
  }
  platform::ReportSettingsProblems(messages, problems);
  return has_probe;
}

CKestrolinRegistry::CKestrolinRegistry(const std::function<void()>& write_first_run_defaults,
                                       platform::IUserMessages* messages) {
  // The key must be held before the hook runs, or settings the hook writes through CRegistry would
  // be dropped.
  const bool first_run = !OpenKey(messages, kRegPageSize);
  if (first_run && write_first_run_defaults) write_first_run_defaults();
}

// Closes the key for the whole process, not just for this object.
CKestrolinRegistry::~CKestrolinRegistry() { Close(); }

void CKestrolinRegistry::SetPageSize(int width, int height) {
  SetString(kRegPageSize, platform::FormatW(L"%d,%d", width, height));
}

// The mask keeps only the low byte: 0x101 is stored as 1, 0x100 as 0.
void CKestrolinRegistry::SetMaximized(int flag) { SetInt(kRegMaximize, flag & 0xFF); }
