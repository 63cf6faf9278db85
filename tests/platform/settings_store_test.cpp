/*
 * Checks the store that reads and rewrites a settings file in registry-export form. A file is
 * taken whole or not at all: an unparsable line moves the content to a copy beside it and leaves
 * the store without keys, while a file that cannot be read is left alone. Problems collect inside
 * the store until TakeProblems() hands them over and clears them. Values can be written only under
 * a key that exists, so CreateKey comes first for a new file.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/config_dir.h"

namespace {

using platform::SettingsStore;
using platform::SettingValue;
using testing_support::ConfigDir;

const std::wstring kKey = L"HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10";

TEST(SettingsStore, ReadsWhatARegistryExportMayHold) {
  ConfigDir config;
  // The sample mixes what the reader must accept: a byte order mark, CRLF line ends, a comment,
  // escaped quotes in a name, short numbers and blanks between bytes.
  config.Write(config.settings(),
               "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
               "\r\n"
               "; written by hand\r\n"
               "[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10]\r\n"
               "@=\"unnamed\"\r\n"
               "\"Quote\\\"Slash\\\\\"=\"\xE4\xB8\xAD\"\r\n"
               "\"Short\"=dword:a\r\n"
               "\"Bytes\"=hex:01, 02,ff\r\n"
               "\"Expand\"=hex(2):25,00,00,00\r\n"
               "\"Empty\"=hex:\r\n"
               "[hkey_current_user\\software\\kestrolin\\kestrolin\\1X10]\r\n"
               "\"short\"=dword:0000000b\r\n");
  SettingsStore store(config.settings());
  EXPECT_TRUE(store.TakeProblems().empty());
  // The line starting with @ holds the key's unnamed value, which is read under an empty name.
  EXPECT_EQ(store.GetValue(kKey, L""), SettingValue::Text(L"unnamed"));
  EXPECT_EQ(store.GetValue(kKey, L"Quote\"Slash\\"), SettingValue::Text(L"中"));
  // The second section is the same key in other letter case, so its 0000000b replaces the earlier
  // a and the result is 11.
  EXPECT_EQ(store.GetValue(kKey, L"Short"), SettingValue::Dword(11));
  EXPECT_EQ(store.GetValue(kKey, L"Bytes"), (SettingValue{REG_BINARY, "\x01\x02\xff"}));
  // The number in parentheses is the value's type, kept even though the store has no special form
  // for it.
  EXPECT_EQ(store.GetValue(kKey, L"Expand"), (SettingValue{2, std::string("%\0\0\0", 4)}));
  EXPECT_EQ(store.GetValue(kKey, L"Empty"), (SettingValue{REG_BINARY, ""}));
  EXPECT_FALSE(store.GetValue(kKey, L"Missing"));
  EXPECT_FALSE(store.GetValue(L"HKEY_CURRENT_USER\\Other", L"Short"));

  // Rewritten, every value keeps its type and bytes.
  ASSERT_TRUE(store.SetValue(kKey, L"New", SettingValue::Dword(1)));
  // The mark, the comment and the CRLF ends are gone, and the two sections are merged under the
  // spelling first seen. Values keep their order, with the new one last.
  EXPECT_EQ(config.Read(config.settings()),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10]\n"
            "@=\"unnamed\"\n"
            "\"Quote\\\"Slash\\\\\"=\"\xE4\xB8\xAD\"\n"
            "\"Short\"=dword:0000000b\n"
            "\"Bytes\"=hex:01,02,ff\n"
            "\"Expand\"=hex(2):25,00,00,00\n"
            "\"Empty\"=hex:\n"
            "\"New\"=dword:00000001\n");
}

TEST(SettingsStore, AnUnparsableLineMakesTheFileCorrupt) {
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"value before any key", "\"A\"=dword:00000001"},
      {"unterminated text", "[K]\n\"A\"=\"abc"},
      {"unknown escape", "[K]\n\"A\"=\"a\\nb\""},
      {"text after the closing quote", "[K]\n\"A\"=\"a\" x"},
      {"nine hex digits", "[K]\n\"A\"=dword:000000001"},
      {"no hex digits", "[K]\n\"A\"=dword:"},
      {"three-digit byte", "[K]\n\"A\"=hex:001"},
      {"unknown type", "[K]\n\"A\"=qword:1"},
      {"key deletion", "[-K]"},
      {"unclosed key", "[K"},
      {"invalid UTF-8", "[K]\n\"A\"=\"\xC0\xAF\""},
      {"bare word", "[K]\nA=1"},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case, so that the copy set aside has the plain name without a
    // number.
    ConfigDir config;
    config.Write(config.settings(), std::string(c.line) + "\n");
    SettingsStore store(config.settings());
    std::vector<std::wstring> problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1u) << c.name;
    // A key read before the bad line is dropped too.
    EXPECT_FALSE(store.HasKey(L"K")) << c.name;
    EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt"), std::string(c.line) + "\n")
        << c.name;
  }
}

TEST(SettingsStore, CorruptFilesKeptAsideNeverReplaceEachOther) {
  ConfigDir config;
  config.Write(config.settings(), "first bad\n");
  { SettingsStore store(config.settings()); }
  config.Write(config.settings(), "second bad\n");
  SettingsStore store(config.settings());
  // The first copy keeps its name and content; the later one gets the suffix -2, and the message
  // names the file really used.
  EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt"), "first bad\n");
  EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt-2"), "second bad\n");
  EXPECT_NE(store.TakeProblems().at(0).find(L"settings.reg.corrupt-2"), std::wstring::npos);
}

TEST(SettingsStore, UnreadableFileIsReportedAndNeverOverwritten) {
  ConfigDir config;
  // A folder in the file's place makes reading fail for any user, root included.
  std::filesystem::create_directory(config.settings());
  SettingsStore store(config.settings());
  EXPECT_EQ(store.TakeProblems().size(), 1u);
  EXPECT_FALSE(store.CreateKey(kKey));
  EXPECT_TRUE(std::filesystem::is_directory(config.settings()));
  EXPECT_TRUE(store.TakeProblems().empty()) << "reported once, not at every operation";
}

TEST(SettingsStore, WritesOnlyKeysThatExist) {
  ConfigDir config;
  SettingsStore store(config.settings());
  // Without the key both calls fail, and neither creates the file.
  EXPECT_FALSE(store.SetValue(kKey, L"A", SettingValue::Dword(1)));
  EXPECT_FALSE(store.DeleteValue(kKey, L"A"));
  EXPECT_FALSE(std::filesystem::exists(config.settings()));
  EXPECT_TRUE(store.CreateKey(kKey));
  // Deleting a value that is not there succeeds as long as its key exists.
  EXPECT_TRUE(store.DeleteValue(kKey, L"A"));
  // A value name with a line break is refused, since each entry of the file starts on a line of
  // its own.
  EXPECT_FALSE(store.SetValue(kKey, L"Two\nLines", SettingValue::Dword(1)));
  EXPECT_TRUE(store.SetValue(kKey, L"A", SettingValue::Dword(1)));
  EXPECT_TRUE(store.DeleteValue(kKey, L"a"));
  EXPECT_FALSE(store.GetValue(kKey, L"A"));
}

TEST(SettingsStore, FileLocationFollowsTheEnvironment) {
  const struct {
    const char* own;
    const char* xdg;
    const char* home;
    const char* file;
  } cases[] = {
      {"/tmp/own", "/xdg", "/home/u", "/tmp/own/settings.reg"},
      {nullptr, "/xdg", "/home/u", "/xdg/Kestrolin/settings.reg"},
      {nullptr, "relative", "/home/u", "/home/u/.config/Kestrolin/settings.reg"},
      {"", nullptr, "/home/u", "/home/u/.config/Kestrolin/settings.reg"},
  };
  auto put = [](const char* name, const char* value) {
    // Null removes the variable, which is a different case from setting it to empty text.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  };
  // The program's own settings folder comes back after the cases.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // The text is copied because later changes to the environment may invalidate the pointer from
    // getenv.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const char* const names[] = {"KESTROLIN_CONFIG_HOME", "XDG_CONFIG_HOME", "HOME"};
  std::optional<std::string> before[3];
  for (int i = 0; i < 3; ++i) before[i] = saved(names[i]);
  for (const auto& c : cases) {
    put("KESTROLIN_CONFIG_HOME", c.own);
    put("XDG_CONFIG_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(SettingsStore::DefaultFile(), std::filesystem::path(c.file));
  }
  for (int i = 0; i < 3; ++i) put(names[i], before[i] ? before[i]->c_str() : nullptr);
}

}  // namespace
