/*
 * Checks what the program writes to its settings on a first run and when a start counts as one.
 * The fixture starts the registry object with a callback that writes the defaults for a temporary
 * library folder, then reads the values back through CRegistry or from the settings file. A stored
 * page size is what makes the next start an ordinary one. The last tests call the function that
 * builds the library list directly, without any settings.
 */
#include "app/first_run_defaults.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

// A library folder of the test's own, with a trailing '/' as the program's
// folders have.
class LibraryFolder {
 public:
  // mkdtemp replaces the X characters in the pattern's own buffer and creates the folder, so the
  // pattern has to be a writable string. The destructor removes the folder with everything in it.
  LibraryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrolin-lib-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~LibraryFolder() { std::filesystem::remove_all(path_); }
  void AddFile(const std::string& name) const { std::ofstream(path_ / name) << "x"; }
  void AddFolder(const std::string& name) const { std::filesystem::create_directory(path_ / name); }
  std::wstring Text() const { return platform::Utf8ToWide(path_.string()) + L"/"; }
  // The names in the order the file system lists them.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path_.c_str());
    while (dirent* entry = ::readdir(dir)) names.push_back(entry->d_name);
    ::closedir(dir);
    return names;
  }

 private:
  std::filesystem::path path_;
};

class FirstRun : public ::testing::Test {
 protected:
  void TearDown() override { CRegistry::Close(); }

  // Starts the program's settings as start-up does and tells whether the
  // first-run defaults were written.
  bool Start() {
    // The flag is captured by reference and read right after construction, so the callback has to
    // run inside the registry's constructor to be noticed.
    bool first_run = false;
    // Destroys the previous registry object before the next is built, so that two never exist at
    // once, as between two runs of the program.
    registry_.reset();
    registry_ = std::make_unique<CKestrolinRegistry>([&] {
      first_run = true;
      WriteFirstRunDefaults(libraries.Text());
    });
    return first_run;
  }

  ConfigDir config;
  LibraryFolder libraries;
  std::unique_ptr<CKestrolinRegistry> registry_;
};

TEST_F(FirstRun, EmptySettingsGetTheDefaultsAndTheNextStartReadsThem) {
  libraries.AddFile("basic.lib");
  ASSERT_TRUE(Start());
  EXPECT_EQ(CRegistry::GetPoint(kRegPageSize), (RegistryPoint{1485, 1050}));
  // The fallback 7 tells a stored 0 from a missing value.
  EXPECT_EQ(CRegistry::GetInt(kRegMaximize, 7), 0);
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""), libraries.Text() + L"basic");
  const std::string file = config.Read(config.settings());
  EXPECT_NE(file.find("\"PageSize\"=\"1485,1050\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"Maximize\"=dword:00000000"), std::string::npos) << file;

  // A second start is no first run: what the user changed stays.
  CKestrolinRegistry::SetPageSize(100, 200);
  // A second writing of the defaults would list this file too, so the unchanged list below shows
  // that none took place.
  libraries.AddFile("more.lib");
  EXPECT_FALSE(Start());
  EXPECT_EQ(CRegistry::GetPoint(kRegPageSize), (RegistryPoint{100, 200}));
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""), libraries.Text() + L"basic");
}

TEST_F(FirstRun, EmptyLibraryFolderLeavesLibrariesUnwritten) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L"absent"), L"absent");
  EXPECT_EQ(CRegistry::GetPoint(kRegPageSize), (RegistryPoint{1485, 1050}));
  // The missing library list does not make this a first run again, since the page size was
  // written.
  EXPECT_FALSE(Start());
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L"absent"), L"absent");
}

TEST_F(FirstRun, MissingPageSizeMakesTheNextStartAFirstRunAgain) {
  ASSERT_TRUE(Start());
  libraries.AddFile("later.lib");
  // Removing the page size alone is enough: the next start writes the defaults again and replaces
  // the library list with the folder's present contents.
  CRegistry::DeleteValue(kRegPageSize);
  EXPECT_TRUE(Start());
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""), libraries.Text() + L"later");
}

TEST(FirstRunLibraryList, ListsLibraryFilesInFileSystemOrderWithoutExtension) {
  LibraryFolder folder;
  folder.AddFile("alpha.lib");
  folder.AddFile("beta.v2.lib");
  folder.AddFolder("folder.lib");  // a folder is no library
  folder.AddFile("notes.txt");
  folder.AddFile("gamma.library");
  folder.AddFile("a,b.lib");  // a comma cannot be carried by the list
  std::wstring expected;
  for (const std::string& name : folder.Listing()) {
    // Keeps the two names that qualify, in listing order. Cutting four characters removes just the
    // last extension, so beta.v2.lib becomes beta.v2.
    if (name != "alpha.lib" && name != "beta.v2.lib") continue;
    if (!expected.empty()) expected += L',';
    expected += folder.Text() + platform::Utf8ToWide(name.substr(0, name.size() - 4));
  }
  EXPECT_EQ(FirstRunLibraryList(folder.Text()), expected);
}

TEST(FirstRunLibraryList, NoFolderGivesNoList) {
  EXPECT_EQ(FirstRunLibraryList(L""), L"");
  EXPECT_EQ(FirstRunLibraryList(L"/nonexistent-kestrolin-folder/"), L"");
}

}  // namespace
