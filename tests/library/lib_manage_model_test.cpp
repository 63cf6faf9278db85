/*
 * Drives CLibManageModel without a window: each test builds library files in the fixture's folder,
 * calls the model, then compares what it lists with the open libraries, the files on disk and the
 * messages the host recorded. Changes to the open libraries take effect at once, while the stored
 * list of paths is written only by Ok. Answers to questions have to be queued on the host before
 * the call that asks, and message counts accumulate through a test, so each expected size includes
 * the earlier messages.
 */
#include "library/lib_manage_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "open_library_fixture.h"

namespace {

using library_test::OpenLibraryTest;
using library_test::Wide;

TEST(LibraryPathOfFile, CutsOnlyTheFileNamesExtension) {
  // Only a dot inside the last path component counts, and only the last such dot:
  // "/my.libs/a.b.lib" loses ".lib" but keeps ".b", and the dot in "/my.libs/new" belongs to the
  // folder. A name that merely starts with a dot has no extension to cut.
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"/libs/new.txt", L"/libs/new"},
      {L"/libs/new.lib", L"/libs/new"},
      {L"/my.libs/new", L"/my.libs/new"},
      {L"/my.libs/a.b.lib", L"/my.libs/a.b"},
      {L"/libs/.hidden", L"/libs/.hidden"},
      {L"plain", L"plain"},
      {L"plain.lib", L"plain"},
  };
  for (const auto& [file, path] : cases) EXPECT_EQ(LibraryPathOfFile(file), path) << file;
}

// Copies the line texts in display order, so comparisons check the sorting as well as the content.
std::vector<std::wstring> Rows(CLibManageModel& manager) {
  std::vector<std::wstring> rows;
  for (const CListModel::Line& line : manager.List().Lines()) rows.push_back(line.text);
  return rows;
}

class LibManageModel : public OpenLibraryTest {};

TEST_F(LibManageModel, NewCreatesAndListsTheLibraryButNeverReplacesAnOpenOne) {
  CLibManageModel manager(host);
  // The typed ".txt" is dropped and ".lib" used for the file, while the dot in the folder name has
  // to survive.
  manager.New(Wide(dir.path() / "b.dotted" / "parts.txt"));
  EXPECT_TRUE(Rows(manager).empty()) << "the folder does not exist";
  EXPECT_EQ(host.Texts().size(), 1u);

  std::filesystem::create_directories(dir.path() / "b.dotted");
  manager.New(Wide(dir.path() / "b.dotted" / "parts.txt"));
  EXPECT_EQ(Rows(manager), std::vector<std::wstring>{Wide(dir.path() / "b.dotted" / "parts")});
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "b.dotted" / "parts.lib"));
  EXPECT_EQ(host.refreshes, 0);

  // Its file, under another name too, is refused without a question.
  std::filesystem::create_symlink(dir.path() / "b.dotted", dir.path() / "link");
  // Comparing the whole file's bytes shows that a refused New wrote nothing, not even an empty
  // library of the same name.
  const std::string before = library_test::ReadFileBytes(dir.path() / "b.dotted" / "parts.lib");
  // The second path reaches the same file through a linked folder, so comparing path texts would
  // not recognise it as open.
  for (const char* folder : {"b.dotted", "link"}) {
    manager.New(Wide(dir.path() / folder / "parts.lib"));
    EXPECT_EQ(host.Texts().back(), L"库文件“" + Wide(dir.path() / folder / "parts.lib") +
                                       L"”是一个已打开的库，不能用新建的空库替换它。请先在库管理中移除它。");
    EXPECT_EQ(host.messages.shown().back().style, MB_OK | MB_ICONWARNING);
  }
  EXPECT_EQ(Rows(manager).size(), 1u);
  EXPECT_EQ(library_test::ReadFileBytes(dir.path() / "b.dotted" / "parts.lib"), before);
}

// New over a library file that is not open asks first, 否 being the default;
// 是 replaces it with an empty library once that is whole. Something that
// is no regular file is refused without a question.
TEST_F(LibManageModel, NewOverAnExistingFileAsksBeforeReplacingIt) {
  CLibrarySQLite* old = AddLibrary("old", {{"LAMP", "Lamp", ""}});
  // The file stays on disk after its library is closed, which leads New to the question instead of
  // the refusal for open libraries.
  RemoveOpenLibrary(old);
  const std::filesystem::path file = dir.path() / "old.lib";
  const std::string before = library_test::ReadFileBytes(file);
  CLibManageModel manager(host);
  host.messages.Answer(IDNO);
  // The question names old.lib although old.txt was given: the existence check is made on the
  // final file name.
  manager.New(Wide(dir.path() / "old.txt"));
  ASSERT_EQ(host.Texts().size(), 1u);
  EXPECT_EQ(host.Texts()[0], L"库文件“" + Wide(file) + L"”已经存在。要用新建的空库替换它吗？它里面的元件都将丢失。");
  EXPECT_EQ(host.messages.shown()[0].caption, L"提示");
  EXPECT_EQ(host.messages.shown()[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_TRUE(Rows(manager).empty());
  EXPECT_EQ(library_test::ReadFileBytes(file), before);

  host.messages.Answer(IDYES);
  manager.New(Wide(file));
  EXPECT_EQ(host.Texts().size(), 2u);
  EXPECT_EQ(Rows(manager), std::vector<std::wstring>{Wide(dir.path() / "old")});
  ASSERT_EQ(OpenLibraries.size(), 1u);
  EXPECT_TRUE(OpenLibraries.front()->NameSets.empty());
  // Reads the file from outside the model, so the emptiness is proved on disk and not just in
  // memory.
  EXPECT_EQ(library_test::RunSqlite3(file, "SELECT count(*) FROM Name;"), "0\n");

  const std::filesystem::path folder = dir.path() / "folder.lib";
  std::filesystem::create_directory(folder);
  manager.New(Wide(folder));
  // Two questions came before, so the third text is the refusal itself.
  EXPECT_EQ(host.Texts().size(), 3u);
  EXPECT_TRUE(host.Texts().back().starts_with(L"未能创建库“" + Wide(dir.path() / "folder") +
                                             L"”：库文件不是普通文件（而是文件夹、管道或设备）。\r\n\r\n"
                                             L"Cannot create library " + Wide(dir.path() / "folder")))
      << platform::WideToUtf8(host.Texts().back());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Rows(manager).size(), 1u);
}

TEST_F(LibManageModel, AddListsNewLibrariesInTheirOrderAndRefreshesOnce) {
  AddLibrary("b", {});
  const std::filesystem::path a = dir.path() / "a.lib";
  const std::filesystem::path c = dir.path() / "c.lib";
  std::filesystem::copy_file(dir.path() / "b.lib", a);
  std::filesystem::copy_file(dir.path() / "b.lib", c);
  CLibManageModel manager(host);
  // Opening the first library may already have counted, so only the difference is checked.
  const int before = host.refreshes;
  // b is already open and keeps its place; c and a follow in the order given. The open order is
  // therefore b, c, a, while the list shows a, b, c.
  manager.Add({Wide(c), Wide(dir.path() / "b.lib"), Wide(a)});
  EXPECT_EQ(host.refreshes, before + 1);
  std::vector<std::wstring> paths;
  for (const auto& library : OpenLibraries) paths.push_back(library->Path);
  EXPECT_EQ(paths, (std::vector<std::wstring>{Wide(dir.path() / "b"), Wide(dir.path() / "c"),
                                              Wide(dir.path() / "a")}));
  EXPECT_EQ(Rows(manager), (std::vector<std::wstring>{Wide(dir.path() / "a"), Wide(dir.path() / "b"),
                                                     Wide(dir.path() / "c")}))
      << "the list is sorted";
}

TEST_F(LibManageModel, RemoveAndRemoveAllActAtOnceAndOkKeepsTheList) {
  AddLibrary("a", {});
  AddLibrary("b", {});
  AddLibrary("c", {});
  CLibManageModel manager(host);
  EXPECT_FALSE(manager.RemoveEnabled());
  // Rows count from zero, so row 1 is b.
  manager.SelectRow(1);
  ASSERT_TRUE(manager.RemoveEnabled());
  manager.Remove();
  // Removing drops the selection too, so a second Remove cannot hit the row that moved up.
  EXPECT_FALSE(manager.RemoveEnabled());
  EXPECT_EQ(Rows(manager), (std::vector<std::wstring>{Wide(dir.path() / "a"), Wide(dir.path() / "c")}));
  EXPECT_EQ(OpenLibraries.size(), 2u);
  // Getting the fallback back means that nothing has been stored yet, although b is already
  // closed.
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L"unset"), L"unset");
  manager.Ok();
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""),
            Wide(dir.path() / "a") + L"," + Wide(dir.path() / "c"));

  // This answer serves the first RemoveAll only; the second gets the recorder's reply for an empty
  // queue, which lets the removal go ahead.
  host.messages.Answer(IDCANCEL);
  manager.RemoveAll();
  EXPECT_EQ(OpenLibraries.size(), 2u);
  manager.RemoveAll();
  EXPECT_TRUE(OpenLibraries.empty());
  EXPECT_TRUE(Rows(manager).empty());
  ASSERT_EQ(host.Texts().size(), 2u);
  EXPECT_EQ(host.messages.shown().back().caption, L"提示");
  EXPECT_EQ(host.Texts().back(), L"确定要移除所有加载的库?");
  manager.RemoveAll();
  EXPECT_EQ(host.Texts().size(), 2u) << "nothing to ask about";
}

}  // namespace
