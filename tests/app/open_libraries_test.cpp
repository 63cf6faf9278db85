/*
 * Checks which libraries are opened at startup and how the list of open ones is stored. The list
 * goes from the global OpenLibraries through SaveOpenLibraries into the registry, and
 * StartupLibraryEntries reads it back. As OpenLibraries outlives a test, each test that fills it
 * must free it again.
 */
#include "app/open_libraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/library_host.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

// Message boxes are recorded; the libraries of these tests never store.
class TestHost final : public ILibraryHost {
 public:
  explicit TestHost(platform::IUserMessages& messages) : messages_(messages) {}
  platform::IUserMessages& Messages() override { return messages_; }
  void ShowWaitCursor(bool) override {}
  void RefreshFinder() override {}

 private:
  platform::IUserMessages& messages_;
};

// Declared before the host, which keeps a reference to it. Both last for the whole run, so
// messages add up, and the count of one further down relies on no earlier test having shown any.
platform::RecordingUserMessages messages;
TestHost host(messages);

TEST(StartupLibraries, EntriesWhoseFileExistsInListOrder) {
  ConfigDir config;
  CKestrolinRegistry registry;
  const std::filesystem::path folder = config.path() / "libs";
  std::filesystem::create_directory(folder);
  // Created with b first and listed below in that order too, so a sorted result would fail. The
  // list's entries leave out the ".lib".
  for (const char* name : {"b.lib", "a.lib"}) std::ofstream(folder / name) << "x";
  const std::wstring base = platform::Utf8ToWide(folder.string()) + L"/";
  // Two commas in a row give an empty entry, whose ".lib" is not found; a
  // trailing comma adds no entry.
  CRegistry::SetString(kRegLibraries, base + L"b," + base + L"deleted,," + base + L"a,");
  EXPECT_EQ(StartupLibraryEntries(), (std::vector<std::wstring>{base + L"b", base + L"a"}));
  CRegistry::Close();
}

TEST(StartupLibraries, PathWithACommaComesBackWhole) {
  ConfigDir config;
  CKestrolinRegistry registry;
  const std::filesystem::path folder = config.path() / "a,b";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "parts.lib") << "x";
  const std::wstring path = platform::Utf8ToWide((folder / "parts").string());
  auto& library = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(host));
  library->Path = path;
  // Must come before the freeing, which empties the list that is saved. The comma in the folder's
  // name must not split the path into two entries.
  SaveOpenLibraries();
  FreeOpenLibraries();
  EXPECT_EQ(StartupLibraryEntries(), (std::vector<std::wstring>{path}));
  CRegistry::Close();
}

TEST(StartupLibraries, LibraryThatFailsToOpenIsStillListed) {
  ConfigDir config;
  const std::filesystem::path file = config.path() / "broken.lib";
  std::ofstream(file) << "not a database, and long enough to be read as a header";
  const std::wstring path = platform::Utf8ToWide((config.path() / "broken").string());
  OpenStartupLibrary(path, host);
  ASSERT_EQ(OpenLibraries.size(), 1u);
  EXPECT_EQ(OpenLibraries.front()->Path, path);
  EXPECT_TRUE(OpenLibraries.front()->NameSets.empty());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(messages.shown()[0].text.starts_with(L"Cannot open library " + path + L".\r\n"));
  // The idle step must also cope with a library that never opened.
  IdleOpenLibraries();
  FreeOpenLibraries();
}

TEST(StartupLibraries, NoLibrariesValueOpensNone) {
  ConfigDir config;
  CKestrolinRegistry registry;
  EXPECT_TRUE(StartupLibraryEntries().empty());
  CRegistry::Close();
}

}  // namespace
