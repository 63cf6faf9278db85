#include "app/open_libraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

TEST(StartupLibraries, EntriesWhoseFileExistsInListOrder) {
  ConfigDir config;
  CKestrolinRegistry registry;
  const std::filesystem::path folder = config.path() / "libs";
  std::filesystem::create_directory(folder);
  for (const char* name : {"b.lib", "a.lib"}) std::ofstream(folder / name) << "x";
  const std::wstring base = platform::Utf8ToWide(folder.string()) + L"/";
  // Two commas in a row give an empty entry, whose ".lib" is not found; a
  // trailing comma adds no entry.
  CRegistry::SetString(kRegLibraries, base + L"b," + base + L"deleted,," + base + L"a,");
  EXPECT_EQ(StartupLibraryEntries(), (std::vector<std::wstring>{base + L"b", base + L"a"}));
  CRegistry::Close();
}

TEST(StartupLibraries, NoLibrariesValueOpensNone) {
  ConfigDir config;
  CKestrolinRegistry registry;
  EXPECT_TRUE(StartupLibraryEntries().empty());
  CRegistry::Close();
}

}  // namespace
