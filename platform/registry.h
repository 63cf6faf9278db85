// The program's own settings: the values of one key,
// HKEY_CURRENT_USER "Software\Kestrolin\Kestrolin\1x10", kept in the
// settings file (platform/settings_store.h).
//
// CRegistry is a set of static operations over the one process-wide open
// key. Reads never fail: a missing or unreadable value gives the caller's
// default. Writes report nothing: on a key that is not open, or when the
// file cannot be written, they change nothing. Values keep the registry's
// types, and a value of another type is read by the registry's rules (a
// DWORD read as text gives its bytes up to the first null; a text of at
// most 4 bytes, terminator included, read as an integer gives those bytes).
// Numbers are written and parsed in the C locale. All operations may be
// called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IUserMessages;
}

// The application key and the value names shared across the program.
inline constexpr std::wstring_view kApplicationKey = L"Software\\Kestrolin\\Kestrolin\\1x10";
inline constexpr std::wstring_view kRegPageSize = L"PageSize";
inline constexpr std::wstring_view kRegPrintScaleFactor = L"PrintScaleFactor";
inline constexpr std::wstring_view kRegPrintBandW = L"PrintBandW";
inline constexpr std::wstring_view kRegMdiMaximize = L"MdiMaximize";
inline constexpr std::wstring_view kRegMaximize = L"Maximize";
inline constexpr std::wstring_view kRegLibraries = L"Libraries";

struct RegistryPoint {
  int x = 0;
  int y = 0;
  bool operator==(const RegistryPoint&) const = default;
};

class CRegistry {
 public:
  static void SetString(std::wstring_view name, std::wstring_view text);
  static void SetInt(std::wstring_view name, int value);
  // Stored as text, "%lg".
  static void SetDouble(std::wstring_view name, double value);

  static std::wstring GetString(std::wstring_view name, std::wstring_view default_text);
  // The text split at commas: "a,,b" gives a, "", b; a leading comma gives
  // an empty first entry; a trailing comma adds none. Empty when missing.
  static std::vector<std::wstring> GetStringList(std::wstring_view name);
  static int GetInt(std::wstring_view name, int default_value);
  static uint32_t GetDword(std::wstring_view name, uint32_t default_value);
  // The text (default: the default as "%lg") read as a number; 0.0 when it
  // is none.
  static double GetDouble(std::wstring_view name, double default_value);
  // "x,y"; (0, 0) when missing or without a comma.
  static RegistryPoint GetPoint(std::wstring_view name);

  // Removes the value; a value that does not exist is no error.
  static void DeleteValue(std::wstring_view name);
  // Closes the key if open and forgets it.
  static void Close();

 protected:
  // Opens or creates the application key in this user's settings file and
  // holds it; when that fails, the key held before stays. Problems with the
  // file are shown through `messages` (or written to standard error without
  // one), now and whenever the file is reread. Returns whether a key is
  // held that has the value `probe`.
  static bool OpenKey(platform::IUserMessages* messages, std::wstring_view probe);
};

// Opens the application key for the life of the object. On the first run
// of the program, recognised by a missing "PageSize", it calls the given
// first-run hook, which writes the defaults.
class CKestrolinRegistry : public CRegistry {
 public:
  explicit CKestrolinRegistry(const std::function<void()>& write_first_run_defaults = {},
                              platform::IUserMessages* messages = nullptr);
  ~CKestrolinRegistry();
  CKestrolinRegistry(const CKestrolinRegistry&) = delete;
  CKestrolinRegistry& operator=(const CKestrolinRegistry&) = delete;

  // "PageSize" = "%d,%d".
  static void SetPageSize(int width, int height);
  // "Maximize" = the low byte of the flag, as a DWORD.
  static void SetMaximized(int flag);
};
