#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_convert.h"

namespace {

// The test programs are built into the tests/ folder beside bin/.
std::wstring TestProgramFolder() {
  const std::filesystem::path tests =
      std::filesystem::path(KESTROLIN_BIN_DIR).parent_path() / "tests";
  return platform::Utf8ToWide(std::filesystem::canonical(tests).string()) + L"/";
}

TEST(ProgramFolders, AreTheRunningProgramsFolderAndItsSubfolders) {
  EXPECT_EQ(GetProgramFolder(), TestProgramFolder());
  EXPECT_EQ(GetLibraryFolder(), TestProgramFolder() + L"library/");
  EXPECT_EQ(GetModelFolder(), TestProgramFolder() + L"model/");
  EXPECT_EQ(GetProgramSubfolder(L"doc"), TestProgramFolder() + L"doc/");
  EXPECT_EQ(GetProgramSubfolder(L"font"), TestProgramFolder() + L"font/");
}

TEST(ProgramFolders, FolderOfAProgramFileKeepsItsTrailingSlash) {
  EXPECT_EQ(platform::ProgramFolderOf(L"/opt/kestrolin/bin/kestrolin"), L"/opt/kestrolin/bin/");
  EXPECT_EQ(platform::ProgramFolderOf(L"/kestrolin"), L"/");
  EXPECT_EQ(platform::SubfolderOf(L"/opt/k/", L"model"), L"/opt/k/model/");
}

// Without a readable program file no folder is made up: the sub-folders
// must not turn into the file system's root.
TEST(ProgramFolders, UnreadableProgramFileGivesEmptyFolders) {
  EXPECT_EQ(platform::ProgramFolderOf(L""), L"");
  EXPECT_EQ(platform::ProgramFolderOf(L"kestrolin"), L"");
  EXPECT_EQ(platform::SubfolderOf(L"", L"model"), L"");
  EXPECT_EQ(platform::SubfolderOf(L"", L"library"), L"");
}

}  // namespace
