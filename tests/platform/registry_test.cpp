/*
 * Checks the settings calls that keep their values in a registry-export text file. Constructing a
 * CKestrolinRegistry opens the key that the static CRegistry calls work on, and the end of its
 * scope closes it; without an open key reads give the default and writes are dropped. The fixture
 * supplies the settings folder, and tests look at the result through CRegistry, through the raw
 * file text, or through a separate SettingsStore that plays another program. Tests that change
 * process-wide state, such as the locale or the file-size limit, put it back themselves.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <clocale>
#include <csignal>
#include <thread>

#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

const std::wstring kStoreKey = L"HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10";

class Registry : public ::testing::Test {
 protected:
  // The open key is static state, so one left open would carry over into the next test.
  void TearDown() override { CRegistry::Close(); }

  // Puts a value of any type into the settings file, as another program could.
  void Store(const std::wstring& name, const platform::SettingValue& value) {
    platform::SettingsStore store(config.settings());
    // SetValue refuses a key that does not exist, so the key is created first.
    ASSERT_TRUE(store.CreateKey(kStoreKey));
    ASSERT_TRUE(store.SetValue(kStoreKey, name, value));
  }

  ConfigDir config;
};

TEST_F(Registry, TextIntsDoublesAndPointsRoundTrip) {
  CKestrolinRegistry registry;
  // The texts cover quotes and backslashes, which the file must escape, line breaks, empty text,
  // and a character that takes two UTF-16 units.
  const std::wstring texts[] = {L"仿真模型 \"引号\" C:\\路径\\", L"", L"两行\r\n文字",
                                L"\U0001F600"};
  for (const std::wstring& text : texts) {
    CRegistry::SetString(L"Text", text);
    EXPECT_EQ(CRegistry::GetString(L"Text", L"default"), text);
  }
  for (int value : {0, 1, -1, 1485, INT_MIN, INT_MAX}) {
    CRegistry::SetInt(L"Int", value);
    EXPECT_EQ(CRegistry::GetInt(L"Int", 7), value);
    // The same 32 bits read as unsigned: -1 comes back as 0xFFFFFFFF.
    EXPECT_EQ(CRegistry::GetDword(L"Int", 7), static_cast<uint32_t>(value));
  }
  // Doubles are stored as text, which is why GetString can read them back.
  CRegistry::SetDouble(L"Double", 12.5);
  EXPECT_EQ(CRegistry::GetString(L"Double", L""), L"12.5");
  EXPECT_EQ(CRegistry::GetDouble(L"Double", 0), 12.5);
  // "%lg" keeps six significant digits.
  CRegistry::SetDouble(L"Double", 1234567.0);
  EXPECT_EQ(CRegistry::GetString(L"Double", L""), L"1.23457e+06");
  EXPECT_EQ(CRegistry::GetDouble(L"Double", 0), 1234570.0);
  CKestrolinRegistry::SetPageSize(1485, -1050);
  EXPECT_EQ(CRegistry::GetString(L"PageSize", L""), L"1485,-1050");
  EXPECT_EQ(CRegistry::GetPoint(L"PageSize"), (RegistryPoint{1485, -1050}));
  // 0x101 reads back as 1, so the argument is not stored as it stands.
  CKestrolinRegistry::SetMaximized(0x101);
  EXPECT_EQ(CRegistry::GetInt(L"Maximize", 7), 1);
  CRegistry::DeleteValue(L"Int");
  // Deleting a value that was never written must do no harm.
  CRegistry::DeleteValue(L"NeverWritten");
  EXPECT_EQ(CRegistry::GetInt(L"Int", 7), 7);
}

TEST_F(Registry, FileHoldsTheValuesAsARegistryExport) {
  {
    CKestrolinRegistry registry;
    CRegistry::SetString(L"Path", L"C:\\lib \"x\"");
    CRegistry::SetInt(L"Count", 10);
    CRegistry::SetInt(L"Negative", -2);
    CRegistry::SetDouble(L"Scale", 0.5);
    CRegistry::SetString(L"Name", L"水平");
    CRegistry::SetString(L"Lines", L"a\nb");
  }
  // Negative numbers appear as their 32-bit pattern, so -2 is fffffffe. A quoted text cannot span
  // lines, so "a\nb" is written as type 1 bytes instead: each character as two bytes, low byte
  // first, then a two-byte null.
  EXPECT_EQ(config.Read(config.settings()),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10]\n"
            "\"Path\"=\"C:\\\\lib \\\"x\\\"\"\n"
            "\"Count\"=dword:0000000a\n"
            "\"Negative\"=dword:fffffffe\n"
            "\"Scale\"=\"0.5\"\n"
            "\"Name\"=\"\xE6\xB0\xB4\xE5\xB9\xB3\"\n"
            "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n");
}

// Each comma ends an entry, and what follows the last comma counts only when it is not empty. So
// "a," gives one entry, ",," gives two empty ones and an empty text gives none.
TEST_F(Registry, ListsSplitAtEveryComma) {
  CKestrolinRegistry registry;
  const struct {
    const wchar_t* text;
    std::vector<std::wstring> entries;
  } cases[] = {
      {L"a,,b", {L"a", L"", L"b"}},
      {L",a", {L"", L"a"}},
      {L"a,", {L"a"}},
      {L"", {}},
      {L",,", {L"", L""}},
      {L"/lib/one,/lib/two", {L"/lib/one", L"/lib/two"}},
  };
  for (const auto& c : cases) {
    CRegistry::SetString(L"Libraries", c.text);
    EXPECT_EQ(CRegistry::GetStringList(L"Libraries"), c.entries) << c.text;
  }
  EXPECT_TRUE(CRegistry::GetStringList(L"Missing").empty());
}

// Without a comma both halves are 0, even for "1485". Otherwise each half is read like a C
// integer: blanks are skipped, reading stops at the first character that does not fit, no digits
// give 0, and a number too large is held at INT_MAX.
TEST_F(Registry, PointsNeedAComma) {
  CKestrolinRegistry registry;
  const struct {
    const wchar_t* text;
    RegistryPoint point;
  } cases[] = {
      {L"1485,1050", {1485, 1050}},     {L"1485", {0, 0}},  {L"ab,12", {0, 12}},
      {L" -3, +4mm", {-3, 4}},          {L"1,2,3", {1, 2}}, {L",", {0, 0}},
      {L"99999999999,1", {INT_MAX, 1}},
  };
  for (const auto& c : cases) {
    CRegistry::SetString(L"PageSize", c.text);
    EXPECT_EQ(CRegistry::GetPoint(L"PageSize"), c.point) << c.text;
  }
  EXPECT_EQ(CRegistry::GetPoint(L"Missing"), (RegistryPoint{0, 0}));
}

TEST_F(Registry, MissingValuesGiveTheDefaults) {
  CKestrolinRegistry registry;
  EXPECT_EQ(CRegistry::GetString(L"Missing", L"A4"), L"A4");
  EXPECT_EQ(CRegistry::GetInt(L"Missing", 30), 30);
  EXPECT_EQ(CRegistry::GetDword(L"Missing", 0xFFFFFFFFu), 0xFFFFFFFFu);
  // The default passes through "%lg" text.
  EXPECT_EQ(CRegistry::GetDouble(L"Missing", 100), 100.0);
  // Six significant digits survive the trip through text, so even a default that was never stored
  // comes back shortened.
  EXPECT_EQ(CRegistry::GetDouble(L"Missing", 3.14159265), 3.14159);
}

// A value is not rejected for having the wrong type. Its stored bytes are read as the type asked
// for, and the default is returned only when they do not fit.
TEST_F(Registry, ValuesOfAnotherTypeAreReadByTheirBytes) {
  CKestrolinRegistry registry;
  CRegistry::SetString(L"OneChar", L"A");  // 41 00 00 00
  CRegistry::SetString(L"Empty", L"");     // 00 00
  CRegistry::SetString(L"TwoChars", L"AB");
  CRegistry::SetInt(L"Ten", 10);
  // In memory this is 41 00 42 00, the two characters of "AB" with no terminator after them.
  CRegistry::SetInt(L"TwoUnits", 0x00420041);
  CRegistry::SetInt(L"Zero", 0);
  CRegistry::SetString(L"NoNumber", L"abc");
  EXPECT_EQ(CRegistry::GetInt(L"OneChar", -1), 0x41);
  EXPECT_EQ(CRegistry::GetInt(L"Empty", -1), 0);
  // "AB" with its terminator takes six bytes, more than the four of an int, so the default is
  // returned.
  EXPECT_EQ(CRegistry::GetInt(L"TwoChars", -1), -1);
  // The number 10 is stored as 0a 00 00 00, which as text is a line feed followed by the null.
  EXPECT_EQ(CRegistry::GetString(L"Ten", L"x"), L"\n");
  EXPECT_EQ(CRegistry::GetString(L"TwoUnits", L"x"), L"AB");
  EXPECT_EQ(CRegistry::GetString(L"Zero", L"x"), L"");
  // Text without a number parses to 0; the default 5 is for values that are missing.
  EXPECT_EQ(CRegistry::GetDouble(L"Ten", 5), 0.0);
  EXPECT_EQ(CRegistry::GetDouble(L"NoNumber", 5), 0.0);
  EXPECT_TRUE(CRegistry::GetStringList(L"Zero").empty());
}

TEST_F(Registry, TextIsReadUpToItsFirstNull) {
  // The byte counts are passed explicitly below because the texts contain nulls, at which a plain
  // literal would be cut short.
  auto utf16 = [](std::string bytes) { return platform::SettingValue{REG_SZ, bytes}; };
  Store(L"NoTerminator", utf16(std::string("A\0B\0", 4)));
  Store(L"AfterNull", utf16(std::string("A\0\0\0B\0\0\0", 8)));
  // Three bytes make one whole character, and the odd byte left over is ignored.
  Store(L"OddLength", utf16(std::string("A\0B", 3)));
  Store(L"Binary", {REG_BINARY, std::string("\x01\x00", 2)});
  CKestrolinRegistry registry;
  EXPECT_EQ(CRegistry::GetString(L"NoTerminator", L""), L"AB");
  EXPECT_EQ(CRegistry::GetString(L"AfterNull", L""), L"A");
  EXPECT_EQ(CRegistry::GetString(L"OddLength", L""), L"A");
  // Two bytes are enough for an int: 01 00 gives 1, with the upper bytes taken as zero.
  EXPECT_EQ(CRegistry::GetInt(L"Binary", -1), 1);
}

TEST_F(Registry, ValueNamesIgnoreCase) {
  CKestrolinRegistry registry;
  CRegistry::SetInt(L"ShowGrid", 1);
  CRegistry::SetInt(L"SHOWGRID", 0);
  EXPECT_EQ(CRegistry::GetInt(L"showgrid", 7), 0);
  // The second write replaced the value but kept the name as first spelled.
  EXPECT_EQ(config.Read(config.settings()).find("SHOWGRID"), std::string::npos);
}

TEST_F(Registry, NothingIsReadOrWrittenWhileTheKeyIsClosed) {
  CRegistry::SetInt(L"Early", 1);
  EXPECT_EQ(CRegistry::GetInt(L"Early", 7), 7);
  EXPECT_FALSE(std::filesystem::exists(config.settings()));
  {
    CKestrolinRegistry registry;
    EXPECT_EQ(CRegistry::GetInt(L"Early", 7), 7);
  }
  // The scope above has closed the key again, so this write goes nowhere, as opening it once more
  // shows.
  CRegistry::SetInt(L"Late", 1);
  CKestrolinRegistry again;
  EXPECT_EQ(CRegistry::GetInt(L"Late", 7), 7);
}

TEST_F(Registry, FirstRunHookRunsWhilePageSizeIsMissing) {
  int runs = 0;
  // The hook stores PageSize itself, and that is what stops it from running at the next open.
  // Deleting PageSize before the second close makes the third open run it again.
  auto first_run = [&] {
    ++runs;
    CKestrolinRegistry::SetPageSize(1485, 1050);
    CKestrolinRegistry::SetMaximized(0);
  };
  { CKestrolinRegistry registry(first_run); }
  EXPECT_EQ(runs, 1);
  {
    CKestrolinRegistry registry(first_run);
    EXPECT_EQ(CRegistry::GetPoint(L"PageSize"), (RegistryPoint{1485, 1050}));
    EXPECT_EQ(CRegistry::GetInt(L"Maximize", 7), 0);
    CRegistry::DeleteValue(L"PageSize");
  }
  EXPECT_EQ(runs, 1);
  { CKestrolinRegistry registry(first_run); }
  EXPECT_EQ(runs, 2);
}

TEST_F(Registry, AnotherProcessReadsWhatWasWritten) {
  {
    CKestrolinRegistry registry;
    CRegistry::SetString(L"Libraries", L"/opt/库/one,/opt/two");
    CRegistry::SetInt(L"Units", 2);
    CRegistry::SetDouble(L"Grid", 2.5);
  }
  // The death-test child is a separate process with its own open key.
  auto read_back = [] {
    CKestrolinRegistry registry;
    const std::vector<std::wstring> libraries{L"/opt/库/one", L"/opt/two"};
    return CRegistry::GetStringList(L"Libraries") == libraries &&
           CRegistry::GetInt(L"Units", 0) == 2 && CRegistry::GetDouble(L"Grid", 0) == 2.5;
  };
  // The child can hand back only its exit code, so the comparison is made there and reported as 0
  // or 1.
  EXPECT_EXIT(std::exit(read_back() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(Registry, ChangesByAnotherInstanceAreSeenAndKept) {
  CKestrolinRegistry registry;
  CRegistry::SetInt(L"Mine", 1);
  Store(L"Theirs", platform::SettingValue::Text(L"written elsewhere"));
  EXPECT_EQ(CRegistry::GetString(L"Theirs", L""), L"written elsewhere");
  // This write must start from the file as it now is; saving only what was known at opening would
  // wipe out "Theirs".
  CRegistry::SetInt(L"Mine", 2);
  platform::SettingsStore other(config.settings());
  EXPECT_EQ(other.GetValue(kStoreKey, L"Theirs"),
            platform::SettingValue::Text(L"written elsewhere"));
  EXPECT_EQ(other.GetValue(kStoreKey, L"Mine"), platform::SettingValue::Dword(2));
}

TEST_F(Registry, RemovedKeyLosesLaterWritesUntilTheNextOpen) {
  CKestrolinRegistry registry;
  CRegistry::SetInt(L"Units", 2);
  // The key disappears with the file. Later writes do not bring it back, because only opening
  // creates it.
  std::filesystem::remove(config.settings());
  EXPECT_EQ(CRegistry::GetInt(L"Units", 0), 0);
  CRegistry::SetInt(L"Units", 3);
  EXPECT_FALSE(std::filesystem::exists(config.settings()));
  EXPECT_EQ(CRegistry::GetInt(L"Units", 0), 0);
}

TEST_F(Registry, FailedWriteLeavesTheOldFileWhole) {
  CKestrolinRegistry registry;
  CRegistry::SetString(L"Keep", L"old");
  const std::string before = config.Read(config.settings());
  // A file-size limit below the new file's size makes writing it fail, for
  // root as for anyone else.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. Both writes below need a
  // file longer than the old one and so run into it.
  tight.rlim_cur = before.size();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  CRegistry::SetString(L"Keep", L"a longer new text");
  CRegistry::SetInt(L"Added", 1);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(config.Read(config.settings()), before);
  // Reads agree with the file: a value that could not be saved is not kept in memory either.
  EXPECT_EQ(CRegistry::GetString(L"Keep", L""), L"old");
  EXPECT_EQ(CRegistry::GetInt(L"Added", 7), 7);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path()), {}), 1);
}

TEST_F(Registry, CorruptFileIsReportedAndKeptAside) {
  // The first four lines are valid. The fifth has a bare number, which is no known value form, and
  // that spoils the whole file, so "Units" is lost as well.
  const std::string corrupt =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\1x10]\n"
      "\"Units\"=dword:00000002\n"
      "\"Grid\"=50\n";
  config.Write(config.settings(), corrupt);
  platform::RecordingUserMessages messages;
  bool first_run = false;
  CKestrolinRegistry registry([&] { first_run = true; }, &messages);
  ASSERT_EQ(messages.shown().size(), 1u);
  const auto shown = messages.shown().at(0);
  EXPECT_NE(shown.text.find(L"第 5 行"), std::wstring::npos) << shown.text;
  EXPECT_NE(shown.text.find(L"settings.reg.corrupt"), std::wstring::npos) << shown.text;
  EXPECT_EQ(shown.style, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt"), corrupt);
  // Nothing was taken from the file, so PageSize is missing and the first-run hook is called.
  EXPECT_TRUE(first_run);
  EXPECT_EQ(CRegistry::GetInt(L"Units", 0), 0);
  CRegistry::SetInt(L"Units", 3);
  EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt"), corrupt);
}

TEST_F(Registry, FileSpoiledWhileRunningKeepsTheLastGoodValues) {
  platform::RecordingUserMessages messages;
  CKestrolinRegistry registry({}, &messages);
  CRegistry::SetInt(L"Units", 2);
  config.Write(config.settings(), "garbage that is longer than the file was\n");
  // The value read before the file was spoiled still answers, and the user is told once.
  EXPECT_EQ(CRegistry::GetInt(L"Units", 0), 2);
  EXPECT_EQ(messages.shown().size(), 1u);
  CRegistry::SetInt(L"ShowGrid", 1);
  platform::SettingsStore reread(config.settings());
  // The write put the remembered values back into a good file together with the new one.
  EXPECT_EQ(reread.GetValue(kStoreKey, L"Units"), platform::SettingValue::Dword(2));
  EXPECT_EQ(config.Read(config.path() / "settings.reg.corrupt"),
            "garbage that is longer than the file was\n");
}

TEST_F(Registry, NumbersKeepTheCFormUnderADecimalCommaLocale) {
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "scripts/install-deps provides it";
  CKestrolinRegistry registry;
  // Formatted by the process locale this would be "87,5", and reading it back would depend on the
  // locale too.
  CRegistry::SetDouble(L"PrintScaleFactor", 87.5);
  CRegistry::SetString(L"Typed", L"2.25");
  const double scale = CRegistry::GetDouble(L"PrintScaleFactor", 100);
  const double typed = CRegistry::GetDouble(L"Typed", 0);
  const double fallback = CRegistry::GetDouble(L"Missing", 0.5);
  CKestrolinRegistry::SetPageSize(1485, 1050);
  // The results are collected first and compared after this line, so the locale is restored before
  // any check can report.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(scale, 87.5);
  EXPECT_EQ(typed, 2.25);
  EXPECT_EQ(fallback, 0.5);
  const std::string file = config.Read(config.settings());
  EXPECT_NE(file.find("\"PrintScaleFactor\"=\"87.5\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"PageSize\"=\"1485,1050\""), std::string::npos) << file;
}

TEST_F(Registry, SeveralThreadsReadAndWriteTogether) {
  CKestrolinRegistry registry;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 5; ++i) {
        // Every thread writes names of its own, such as T3_4 with the value 304. A save made from
        // an outdated copy of the file would drop another thread's value, which the final loop
        // would notice.
        const std::wstring name = L"T" + std::to_wstring(t) + L"_" + std::to_wstring(i);
        CRegistry::SetInt(name, t * 100 + i);
        CRegistry::GetInt(name, -1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(CRegistry::GetInt(L"T" + std::to_wstring(t) + L"_" + std::to_wstring(i), -1),
                t * 100 + i);
}

}  // namespace
