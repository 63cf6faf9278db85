/*
 * Keeps registry-style keys and values in memory, backed by a text file in the form of a registry
 * export. Key and value operations first call Refresh, which rereads the file when its identity,
 * size or time has changed. A change is made on a copy of the sections, saved as a whole file, and
 * taken into memory only once the save worked. A file that does not parse is renamed aside; one
 * that cannot be read or renamed blocks saving until a later load succeeds. Nothing here locks, so
 * callers must take turns.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace platform {
namespace {

using Section = SettingsStore::Section;
using Entry = SettingsStore::Entry;

// Files are written with this header, and read with either header or with none.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only ASCII letters fold, as in FoldedName. The two must agree, or ParseText could keep two
// entries that FindNamed takes for one.
bool SameName(std::wstring_view a, std::wstring_view b) {
  auto fold = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The pointer returned points into `items` and is good only until that vector grows or is
// replaced.
template <typename T, typename Field>
T* FindNamed(std::vector<T>& items, std::wstring_view name, Field field) {
  for (T& item : items)
    if (SameName(item.*field, name)) return &item;
  return nullptr;
}

Section* FindSection(std::vector<Section>& sections, std::wstring_view key) {
  return FindNamed(sections, key, &Section::key);
}

Entry* FindEntry(Section& section, std::wstring_view name) {
  return FindNamed(section.values, name, &Entry::name);
}

// An entry that exists keeps its place and the spelling of its name; only its value changes.
void PutEntry(Section& section, std::wstring_view name, SettingValue value) {
  if (Entry* entry = FindEntry(section, name))
    entry->value = std::move(value);
  else
    section.values.push_back({std::wstring(name), std::move(value)});
}

std::wstring ShownPath(const std::filesystem::path& path) {
  return Utf8ToWideLenient(path.string());
}

std::wstring SystemError(int error) { return Utf8ToWideLenient(std::strerror(error)); }

// ---- Reading the text form ----

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A quoted string starting at s[pos], with \\ and \" as its only escapes;
// `pos` ends after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, size_t& pos) {
  if (pos >= s.size() || s[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      // A backslash at the end of the line or before any other character makes the whole string
      // invalid.
      if (++pos == s.size() || (s[pos] != '\\' && s[pos] != '"')) return std::nullopt;
      c = s[pos];
    }
    out += c;
  }
  return std::nullopt;
}

std::optional<uint32_t> ParseHex(std::string_view digits, size_t max_digits) {
  // Only bare digits pass, so a sign or a 0x prefix is refused. Callers allow at most 8 digits,
  // which fit 32 bits.
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return static_cast<uint32_t>(ParseInteger(digits, 16));
}

// "xx,xx,..." (possibly empty) into bytes.
std::optional<std::string> ParseHexBytes(std::string_view list) {
  std::string bytes;
  if (Trim(list).empty()) return bytes;
  for (;;) {
    size_t comma = list.find(',');
    // Past the empty list handled above, each item needs one or two digits: "01,,02" and "01," are
    // both refused.
    std::optional<uint32_t> byte = ParseHex(Trim(list.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    if (comma == std::string_view::npos) return bytes;
    list.remove_prefix(comma + 1);
  }
}

// The prefix decides the type: a quote gives REG_SZ, "dword:" REG_DWORD, "hex:" REG_BINARY, and
// "hex(n):" the type n. Utf8ToWide may throw ConversionError, which ParseText catches.
std::optional<SettingValue> ParseData(std::string_view s) {
  if (s.starts_with('"')) {
    size_t pos = 0;
    std::optional<std::string> text = ParseQuoted(s, pos);
    if (!text || pos != s.size()) return std::nullopt;
    return SettingValue::Text(Utf8ToWide(*text));
  }
  if (s.starts_with("dword:")) {
    std::optional<uint32_t> value = ParseHex(s.substr(6), 8);
    if (!value) return std::nullopt;
    return SettingValue::Dword(*value);
  }
  uint32_t type = REG_BINARY;
  if (s.starts_with("hex(")) {
    size_t close = s.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    // In "hex(7):61,00" the ")" is at index 5, so one digit, "7", is the type, and the 7
    // characters up to the colon are then removed.
    std::optional<uint32_t> number = ParseHex(s.substr(4, close - 4), 8);
    if (!number) return std::nullopt;
    type = *number;
    s.remove_prefix(close + 2);
  } else if (s.starts_with("hex:")) {
    s.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  std::optional<std::string> bytes = ParseHexBytes(s);
  if (!bytes) return std::nullopt;
  return SettingValue{type, std::move(*bytes)};
}

// `"name"=data` or `@=data` (the key's unnamed value).
std::optional<Entry> ParseValueLine(std::string_view line) {
  size_t pos = 0;
  std::string name;
  if (line.starts_with('@')) {
    // The name stays empty for '@', the same name that a quoted empty string gives; WriteText
    // writes it back as '@'.
    pos = 1;
  } else {
    std::optional<std::string> quoted = ParseQuoted(line, pos);
    if (!quoted) return std::nullopt;
    name = std::move(*quoted);
  }
  // ParseQuoted left `pos` just after the closing quote; the '=' must follow directly, without a
  // space.
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  std::optional<SettingValue> value = ParseData(line.substr(pos + 1));
  if (!value) return std::nullopt;
  return Entry{Utf8ToWide(name), std::move(*value)};
}

// A registry name as it compares: ASCII letters in upper case.
std::wstring FoldedName(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  return folded;
}

// The sections of a settings text, or nothing with `bad_line` set to the
// number of the first line that is not understood. Sections and values are
// found by their folded names, so reading takes time in proportion to the
// text.
std::optional<std::vector<Section>> ParseText(std::string_view text, size_t& bad_line) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<Section> sections;
  std::unordered_map<std::wstring, size_t> section_index;
  // value_index[i] belongs to sections[i], so both must grow together. The maps hold positions,
  // not pointers, because the vectors they refer to may move when they grow.
  std::vector<std::unordered_map<std::wstring, size_t>> value_index;
  size_t current = 0;
  bool in_section = false;
  bool first = true;
  for (size_t number = 1; !text.empty(); ++number) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = Trim(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    if (line.empty()) continue;
    // The header is accepted only as the first line that is not empty; anywhere later, even after
    // a comment, it counts as a line not understood.
    const bool header = first && (line == kHeader || line == kOldHeader);
    first = false;
    if (header || line.starts_with(';')) continue;
    try {
      if (line.starts_with('[')) {
        // Refuses "[]" and the "[-key]" form, with which a registry file asks for a key to be
        // deleted.
        if (line.size() < 3 || !line.ends_with(']') || line[1] == '-') {
          bad_line = number;
          return std::nullopt;
        }
        std::wstring key = Utf8ToWide(line.substr(1, line.size() - 2));
        // A key that appears again, in whatever ASCII case, adds no section: the lines below it go
        // on filling the first one.
        const auto [found, added] = section_index.try_emplace(FoldedName(key), sections.size());
        if (added) {
          sections.push_back(Section{std::move(key), {}});
          value_index.emplace_back();
        }
        current = found->second;
        in_section = true;
        continue;
      }
      // A value line before the first section has no key to belong to and is refused.
      std::optional<Entry> entry = in_section ? ParseValueLine(line) : std::nullopt;
      if (!entry) {
        bad_line = number;
        return std::nullopt;
      }
      std::vector<Entry>& values = sections[current].values;
      const auto [found, added] =
          value_index[current].try_emplace(FoldedName(entry->name), values.size());
      // When a name is repeated the last value wins, under the spelling and at the place of the
      // first.
      if (added)
        values.push_back(std::move(*entry));
      else
        values[found->second].value = std::move(entry->value);
    } catch (const ConversionError&) {
      // Text that cannot be converted spoils the line like a syntax error, so the file is treated
      // as corrupt.
      bad_line = number;
      return std::nullopt;
    }
  }
  return sections;
}

// ---- Writing the text form ----

std::string Quoted(std::wstring_view text) {
  std::string out = "\"";
  for (char c : WideToUtf8(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

// A key path or value name that a line of the file can hold.
bool Storable(std::wstring_view name) {
  // A line break would split the entry over two lines, and the file could not be parsed again.
  if (name.find_first_of(L"\r\n") != std::wstring_view::npos) return false;
  try {
    // The result is not needed, only whether the conversion throws: WriteText converts key paths
    // and names without a catch.
    WideToUtf8(name);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// The text of a REG_SZ value when a quoted string can carry it exactly:
// valid UTF-16 with one terminating null and no line break.
std::optional<std::wstring> QuotableText(const std::string& data) {
  const size_t units = data.size() / 2;
  if (data.size() % 2 != 0 || units == 0 || data[data.size() - 2] != 0 || data.back() != 0)
    return std::nullopt;
  // A null before the terminator would be kept in the quoted text, so such data goes out as hex.
  // For "a", stored as 61 00 00 00, there are 2 units and only the first is checked.
  for (size_t i = 0; i + 1 < units; ++i)
    if (data[2 * i] == 0 && data[2 * i + 1] == 0) return std::nullopt;
  std::wstring text;
  try {
    text = Utf16LeToWide(std::string_view(data).substr(0, data.size() - 2));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  if (text.find_first_of(L"\r\n") != std::wstring::npos) return std::nullopt;
  return text;
}

std::string DataText(const SettingValue& value) {
  if (value.type == REG_SZ) {
    if (std::optional<std::wstring> text = QuotableText(value.data)) return Quoted(*text);
  }
  // A REG_DWORD of any other length cannot take the "dword:" form and is written as hex bytes,
  // which keeps its length.
  if (value.type == REG_DWORD && value.data.size() == 4) {
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i)
      number |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    return FormatC("dword:%08x", number);
  }
  std::string out = value.type == REG_BINARY ? "hex:" : FormatC("hex(%x):", value.type);
  for (size_t i = 0; i < value.data.size(); ++i)
    out += FormatC(i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(value.data[i]));
  return out;
}

std::string WriteText(const std::vector<Section>& sections) {
  std::string out(kHeader);
  out += '\n';
  for (const Section& section : sections) {
    out += "\n[" + WideToUtf8(section.key) + "]\n";
    for (const Entry& entry : section.values)
      out += (entry.name.empty() ? std::string("@") : Quoted(entry.name)) + "=" +
             DataText(entry.value) + "\n";
  }
  return out;
}

// ---- Files ----

// The whole file, or the error number of the failure.
int ReadFile(const std::filesystem::path& file, std::string& contents) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  contents.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close, which may overwrite it. A read of 0 bytes is the end of the
      // file and gives 0, success.
      int error = n < 0 ? errno : 0;
      ::close(fd);
      return error;
    }
    contents.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only a part of the data; the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `contents` to a new file in the folder of `file`, flushes it to the
// disk and renames it over `file`: readers see the old or the new file,
// never a part of one, and a failure leaves the old file as it was.
bool ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
  // The temporary file sits beside the target because rename cannot move a file across file
  // systems. mkostemp puts the real name in place of the X's, and the rename and unlink below use
  // it.
  std::string temporary = file.string() + ".XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Without the flush before the rename, a system crash could leave the new name on a file whose
  // contents never reached the disk.
  bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is closed even when writing failed; its own failure
  // counts too.
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  // A folder that could not be opened or flushed is no failure, as the new contents are already in
  // place.
  return true;
}

}  // namespace

SettingValue SettingValue::Text(std::wstring_view text) {
  // The data includes the terminating null, as registry text does: "a" becomes 61 00 00 00. Text
  // without a UTF-16 form throws ConversionError.
  return {REG_SZ, WideToUtf16Le(text) + std::string(2, '\0')};
}

SettingValue SettingValue::Dword(uint32_t value) {
  std::string bytes(4, '\0');
  // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return {REG_DWORD, bytes};
}

std::wstring SettingValue::AsText() const {
  std::string_view bytes = data;
  // Counts 16-bit units up to the first null one; an odd last byte is left out. A DWORD of
  // 0x00410042 has the bytes 42 00 41 00 and reads as "BA".
  size_t units = 0;
  while (units < bytes.size() / 2 && (bytes[2 * units] != 0 || bytes[2 * units + 1] != 0)) ++units;
  return Utf16LeToWideLenient(bytes.substr(0, 2 * units));
}

std::optional<uint32_t> SettingValue::AsRaw32() const {
  // Shorter data is filled up with zero bits, so no data at all gives 0. The text "1", stored as
  // 31 00 00 00, gives 49, not 1.
  if (data.size() > 4) return std::nullopt;
  uint32_t number = 0;
  for (size_t i = 0; i < data.size(); ++i)
    number |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
  return number;
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Refresh(); }

std::filesystem::path SettingsStore::DefaultFile() {
  const char* own = std::getenv("KESTROLIN_CONFIG_HOME");
  // The program's own variable wins over the XDG folders and names the folder itself, with no
  // "Kestrolin" below it.
  if (own && *own) return std::filesystem::path(own) / "settings.reg";
  std::filesystem::path config;
  // XDG: a relative XDG_CONFIG_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    config = std::filesystem::path(home && *home ? home : "/") / ".config";
  }
  return config / "Kestrolin" / "settings.reg";
}

bool SettingsStore::CreateKey(std::wstring_view key) {
  Refresh();
  if (FindSection(sections_, key)) return true;
  if (!Storable(key)) return false;
  // The change goes into a copy, so that a failed save leaves the settings in memory as they were,
  // in step with the file.
  std::vector<Section> next = sections_;
  next.push_back({std::wstring(key), {}});
  if (!Save(next)) return false;
  sections_ = std::move(next);
  return true;
}

bool SettingsStore::HasKey(std::wstring_view key) {
  Refresh();
  return FindSection(sections_, key) != nullptr;
}

std::optional<SettingValue> SettingsStore::GetValue(std::wstring_view key, std::wstring_view name) {
  Refresh();
  Section* section = FindSection(sections_, key);
  Entry* entry = section ? FindEntry(*section, name) : nullptr;
  if (!entry) return std::nullopt;
  // Returned as a copy, because the next Refresh may replace the sections that `entry` points
  // into.
  return entry->value;
}

bool SettingsStore::SetValue(std::wstring_view key, std::wstring_view name,
                             const SettingValue& value) {
  Refresh();
  Section* section = FindSection(sections_, key);
  if (!section || !Storable(name)) return false;
  // Setting the value already held writes nothing, and therefore succeeds even while saving is
  // blocked.
  if (Entry* entry = FindEntry(*section, name); entry && entry->value == value) return true;
  std::vector<Section> next = sections_;
  // `section` points into sections_, so the key is looked up again in the copy, where it is sure
  // to be found.
  PutEntry(*FindSection(next, key), name, value);
  if (!Save(next)) return false;
  sections_ = std::move(next);
  return true;
}

bool SettingsStore::DeleteValue(std::wstring_view key, std::wstring_view name) {
  Refresh();
  Section* section = FindSection(sections_, key);
  if (!section) return false;
  // A value that is not there counts as deleted, without a write.
  if (!FindEntry(*section, name)) return true;
  std::vector<Section> next = sections_;
  std::erase_if(FindSection(next, key)->values,
                [&](const Entry& entry) { return SameName(entry.name, name); });
  if (!Save(next)) return false;
  sections_ = std::move(next);
  return true;
}

std::vector<std::wstring> SettingsStore::TakeProblems() { return std::exchange(problems_, {}); }

SettingsStore::FileVersion SettingsStore::VersionOnDisk(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0)
    // Any other failure leaves the file "existing", so that reading it
    // reports the error.
    return errno == ENOENT || errno == ENOTDIR ? FileVersion{} : FileVersion{.exists = true};
  // Device and inode tell a file renamed into place from the old one, even when size and time are
  // equal.
  return {true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void SettingsStore::Refresh() {
  // The version is taken before the file is read: a change made between the two shows up as a new
  // version at the next call and is read then.
  FileVersion now = VersionOnDisk(file_);
  if (seen_ && *seen_ == now) return;
  Load(now);
}

void SettingsStore::Load(const FileVersion& version) {
  // Set before the outcome is known, so that a file that cannot be read is reported once for each
  // version and not at every access.
  seen_ = version;
  if (!version.exists) {
    // No file means no settings, and the first save creates it.
    sections_.clear();
    writable_ = true;
    return;
  }
  std::string text;
  if (int error = ReadFile(file_, text); error != 0) {
    problems_.push_back(FormatW(L"无法读取设置文件 \"%s\"：%s。本次运行中的设置更改不会保存。",
                                ShownPath(file_).c_str(), SystemError(error).c_str()));
    // The sections read before stay in use; only saving is blocked, so that the unread file is not
    // overwritten.
    writable_ = false;
    return;
  }
  size_t bad_line = 0;
  std::optional<std::vector<Section>> sections = ParseText(text, bad_line);
  if (!sections) {
    KeepCorruptFileAside(bad_line);
    return;
  }
  sections_ = std::move(*sections);
  writable_ = true;
}

// The settings read before stay in use: nothing at start-up, the last good
// contents when the file was spoiled while the program runs.
void SettingsStore::KeepCorruptFileAside(size_t bad_line) {
  std::filesystem::path aside;
  for (int n = 1; n <= 100; ++n) {
    std::filesystem::path candidate = file_;
    candidate += n == 1 ? std::string(".corrupt") : FormatC(".corrupt-%d", n);
    struct stat info {};
    // rename would replace a file of that name, so only a name that is certainly free will do.
    // lstat also counts a link that leads nowhere as taken.
    if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) {
      aside = candidate;
      break;
    }
  }
  if (!aside.empty() && ::rename(file_.c_str(), aside.c_str()) == 0) {
    problems_.push_back(FormatW(L"设置文件 \"%s\" 第 %zu 行无法识别，原文件已另存为 \"%s\"。",
                                ShownPath(file_).c_str(), bad_line, ShownPath(aside).c_str()));
    // Records that the file is now gone. Otherwise the next Refresh would see a change and Load
    // would clear the settings kept in memory; so they stay, and the next save writes them to a
    // new file.
    seen_ = VersionOnDisk(file_);
    writable_ = true;
    return;
  }
  // An empty `aside` means that no free name was found among the 100 tried; otherwise errno still
  // holds the reason the rename failed.
  const int error = aside.empty() ? EEXIST : errno;
  problems_.push_back(FormatW(
      L"设置文件 \"%s\" 第 %zu 行无法识别，且无法另存该文件：%s。本次运行中的设置更改不会保存。",
      ShownPath(file_).c_str(), bad_line, SystemError(error).c_str()));
  writable_ = false;
}

bool SettingsStore::Save(const std::vector<Section>& sections) {
  if (!writable_) return false;
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error || !ReplaceFile(file_, WriteText(sections))) return false;
  // Notes the version just written, so that the next Refresh does not reread the program's own
  // change; the caller then has to take the saved sections into sections_.
  seen_ = VersionOnDisk(file_);
  return true;
}

}  // namespace platform
