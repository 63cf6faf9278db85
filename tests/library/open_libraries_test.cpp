/*
 * Tests the global list of open libraries: writing its paths to the settings and reading them
 * back, finding and removing entries, and filling the combos and lists that show them. The
 * functions under test share OpenLibraries, so each test starts by relying on an empty list, and
 * the fixture empties it again afterwards. Most libraries here are just objects with a path; only
 * the search test creates files.
 */
#include "library/open_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_recording.h"
#include "library_test_support.h"
#include "platform/registry.h"
#include "tests/platform/config_dir.h"

namespace {

using library_test::RecordingHost;
using library_test::RecordingList;

class OpenLibraryList : public ::testing::Test {
 protected:
  void TearDown() override {
    // The list is global and outlives the fixture. Its libraries were built with host_, so they
    // are freed here, while host_ still exists.
    FreeOpenLibraries();
    CRegistry::Close();
  }

  // Appends an unopened library with the given path.
  CLibrarySQLite* Append(const std::wstring& path) {
    // The list owns the library and the returned pointer only refers to it. No file is opened, so
    // the path need not exist.
    auto& library = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(host_));
    library->Path = path;
    return library.get();
  }

  testing_support::ConfigDir config_;
  CKestrolinRegistry registry_;
  RecordingHost host_;
};

TEST_F(OpenLibraryList, SavesThePathsInListOrder) {
  SaveOpenLibraries();
  // An empty list is written as an empty value. If nothing had been written, the fallback
  // "missing" would come back.
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L"missing"), L"");
  Append(L"/lib/a");
  Append(L"/d/b");
  SaveOpenLibraries();
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""), L"/lib/a,/d/b");
}

TEST_F(OpenLibraryList, PathsWithCommasAndPercentSignsSurviveTheSettings) {
  const std::vector<std::wstring> paths = {L"/库/a,b", L"/x/100%2C,%", L"/plain", L"/x/%41"};
  for (const std::wstring& path : paths) Append(path);
  SaveOpenLibraries();
  // The comma separates paths, so a comma within a path becomes %2C and a percent sign %25. In the
  // second path the literal "%2C" turns into "%252C", the comma after it into "%2C" and the last
  // "%" into "%25".
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""),
            L"/库/a%2Cb,/x/100%252C%2C%25,/plain,/x/%2541");
  EXPECT_EQ(LoadOpenLibraryPaths(), paths);
}

TEST_F(OpenLibraryList, ListsWrittenWithoutEncodingReadAsBefore) {
  CRegistry::SetString(kRegLibraries, L"/a,,/b%41/c,/d%2c,");
  // Reading decodes %2c in lower case as well but leaves %41 alone. The empty entry between two
  // commas is kept, while the comma at the end adds none.
  EXPECT_EQ(LoadOpenLibraryPaths(), (std::vector<std::wstring>{L"/a", L"", L"/b%41/c", L"/d,"}));
}

TEST_F(OpenLibraryList, FindsTheFirstLibraryWithTheExactPath) {
  CLibrarySQLite* first = Append(L"/lib/Parts");
  // Equal paths may be listed twice; a search returns the earlier entry. Case matters, so
  // "/lib/parts" finds nothing.
  Append(L"/lib/Parts");
  EXPECT_EQ(FindOpenLibrary(L"/lib/Parts"), first);
  EXPECT_EQ(FindOpenLibrary(L"/lib/parts"), nullptr);
  EXPECT_EQ(CopyOpenLibraries(), (std::vector<CLibrarySQLite*>{first, OpenLibraries.back().get()}));
}

TEST_F(OpenLibraryList, RemoveDeletesTheLibraryAndRenumbersTheRest) {
  CLibrarySQLite* first = Append(L"/a");
  CLibrarySQLite* second = Append(L"/b");
  // Null is accepted and leaves the list as it was.
  RemoveOpenLibrary(nullptr);
  EXPECT_EQ(OpenLibraries.size(), 2u);
  // The list owns its libraries, so first must not be used after this call.
  RemoveOpenLibrary(first);
  EXPECT_EQ(CopyOpenLibraries(), (std::vector<CLibrarySQLite*>{second}));
}

TEST_F(OpenLibraryList, FinderComboNumbersEveryLibraryAndListsItsMatches) {
  RecordingList combo;
  RecordingList list;
  // Old contents of the list and the map must be gone after filling, even with no library open.
  std::map<std::wstring, std::wstring> display{{L"stale", L"x"}};
  list.AddString(L"stale");
  FillFinderLibraryCombo(combo, list, L"", display, 0);
  EXPECT_EQ(combo.Texts(), (std::vector<std::wstring>{L"所有库"}));
  EXPECT_EQ(combo.selection, 0);
  EXPECT_TRUE(list.lines.empty());
  EXPECT_TRUE(display.empty());

  for (int i = 0; i < 101; ++i) Append(i == 0 ? L"bare" : L"/lib/part" + std::to_wstring(i));
  FillFinderLibraryCombo(combo, list, L"", display, 0);
  ASSERT_EQ(combo.lines.size(), 102u);
  EXPECT_EQ(combo.lines[0].data, 0u);
  EXPECT_EQ(combo.lines[1].text, L"00 - bare");
  EXPECT_EQ(combo.lines[2].text, L"01 - part1");
  EXPECT_EQ(combo.lines[11].text, L"10 - part10");
  EXPECT_EQ(combo.lines[11].data, 10u);
  EXPECT_EQ(combo.lines[101].text, L"100 - part100");
  EXPECT_EQ(combo.selection, 0);
  // The map leads from the label back to the full path, which the label leaves out.
  EXPECT_EQ(display.at(L"10 - part10"), L"/lib/part10");
}

TEST_F(OpenLibraryList, FinderListHoldsEveryLibrarysMatchesInListOrder) {
  library_test::TempDir dir;
  for (const char* name : {"one", "two"}) {
    const std::wstring path = library_test::Wide(dir.path() / name);
    CLibrarySQLite* library = Append(L"");
    ASSERT_TRUE(library->Create(path));
    CLibraryStoreNameSet set;
    set.Records.emplace_back().Name = platform::Utf8ToWide(name);
    // The callback writes no drawing, since the search only needs the stored name.
    ASSERT_TRUE(library->StoreSymbol(set, [](CXMLWriter&) {}, CSymbolLibraryFile::NameInsert::Add));
  }
  RecordingList combo;
  RecordingList list;
  std::map<std::wstring, std::wstring> display;
  // "o" occurs in both "one" and "two", so each library adds one line and their order can be
  // checked.
  FillFinderLibraryCombo(combo, list, L"o", display, 0);
  EXPECT_EQ(list.Texts(), (std::vector<std::wstring>{L"[one] ", L"[two] "}));
}

TEST_F(OpenLibraryList, LibraryCombosListEveryPathAndSelectTheFirst) {
  RecordingList a;
  RecordingList b;
  RecordingList list;
  list.AddString(L"stale");
  FillLibraryCombos(a, b, list);
  EXPECT_TRUE(a.lines.empty());
  EXPECT_EQ(a.selection, -1);
  EXPECT_EQ(b.selection, -1);
  EXPECT_TRUE(list.lines.empty());

  Append(L"/lib/a");
  Append(L"/lib/b");
  FillLibraryCombos(a, b, list);
  EXPECT_EQ(a.Texts(), (std::vector<std::wstring>{L"/lib/a", L"/lib/b"}));
  EXPECT_EQ(b.Texts(), a.Texts());
  EXPECT_EQ(b.lines[1].data, 1u);
  EXPECT_EQ(a.selection, 0);
  EXPECT_EQ(b.selection, 0);
}

}  // namespace
