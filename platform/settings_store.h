// The settings file that stands in for the Windows registry:
// $XDG_CONFIG_HOME/Kestrolin/settings.reg (KESTROLIN_CONFIG_HOME names the
// folder instead), a UTF-8 text in the form of a registry export:
//
//   [HKEY_CURRENT_USER\Software\Kestrolin\Kestrolin\1x10]
//   "PageSize"="1485,1050"
//   "Maximize"=dword:00000000
//
// Values keep their registry type and bytes, so readers can apply the
// registry's rules for reading a value of another type. Text that a quoted
// string cannot carry (line breaks, embedded nulls) is written as hex(1).
//
// Every operation first rereads the file when it changed on disk since it
// was last read or written here, so edits by another program or another
// instance are seen; a key that disappeared from the file is gone. Writes
// replace the file atomically. A file that cannot be read or parsed is never
// overwritten: a corrupt one is renamed aside, and both are reported as
// problems (TakeProblems) for the caller to show.
//
// Not thread-safe: CRegistry serialises its use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Registry value types.
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

namespace platform {

// A value as the registry keeps it: a type and its bytes. Text is UTF-16LE
// with its terminating null; a DWORD is 4 bytes, little-endian.
struct SettingValue {
  uint32_t type = REG_SZ;
  std::string data;

  // Throws ConversionError for wide characters that have no UTF-16 form.
  static SettingValue Text(std::wstring_view text);
  static SettingValue Dword(uint32_t value);

  // The registry's way of reading a value whatever its type. As text: the
  // bytes as UTF-16 units up to the first null (an odd last byte is no whole
  // unit). As a number: at most 4 bytes, little-endian; nothing when longer.
  std::wstring AsText() const;
  std::optional<uint32_t> AsRaw32() const;

  bool operator==(const SettingValue&) const = default;
};

class SettingsStore {
 public:
  // Reads `file` if it exists.
  explicit SettingsStore(std::filesystem::path file);

  // The settings file of this user (see the top of this header).
  static std::filesystem::path DefaultFile();

  // Key paths are full ("HKEY_CURRENT_USER\\Software\\..."). Key paths and
  // value names compare ignoring ASCII case, as registry names do.
  // The writing operations return false, changing nothing, when the key is
  // missing or the file cannot be written.
  bool CreateKey(std::wstring_view key);
  bool HasKey(std::wstring_view key);
  std::optional<SettingValue> GetValue(std::wstring_view key, std::wstring_view name);
  bool SetValue(std::wstring_view key, std::wstring_view name, const SettingValue& value);
  // Deleting a value that does not exist succeeds.
  bool DeleteValue(std::wstring_view key, std::wstring_view name);

  // Messages for the user about the file, found since the last call.
  std::vector<std::wstring> TakeProblems();

  const std::filesystem::path& file() const { return file_; }

  struct Entry {
    std::wstring name;
    SettingValue value;
  };
  struct Section {
    std::wstring key;
    std::vector<Entry> values;
  };

 private:
  // What identifies one version of the file on disk.
  struct FileVersion {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const FileVersion&) const = default;
  };

  static FileVersion VersionOnDisk(const std::filesystem::path& file);
  void Refresh();
  void Load(const FileVersion& version);
  void KeepCorruptFileAside(size_t bad_line);
  bool Save(const std::vector<Section>& sections);

  std::filesystem::path file_;
  std::vector<Section> sections_;
  std::optional<FileVersion> seen_;  // the file as last read or written here
  bool writable_ = true;             // false while the file on disk could not be read
  std::vector<std::wstring> problems_;
};

}  // namespace platform
