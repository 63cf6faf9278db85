#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/library_sqlite.h"
#include "library_recording.h"
#include "library_test_support.h"

namespace {

using library_test::ReadFileBytes;
using library_test::RunSqlite3;
using library_test::TempDir;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Libtool(const TempDir& dir, const std::string& args) {
  const std::filesystem::path out = dir.path() / "stdout";
  const std::filesystem::path err = dir.path() / "stderr";
  const std::string command = std::string(KESTROLIN_BIN_DIR) + "/libtool " + args + " > '" +
                              out.string() + "' 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  return {WEXITSTATUS(status), ReadFileBytes(out), ReadFileBytes(err)};
}

TEST(Libtool, CreateWritesTheSchemaInUtf16le) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "new.lib";
  EXPECT_EQ(Libtool(dir, "create '" + file.string() + "'").status, 0);
  EXPECT_EQ(RunSqlite3(file, "PRAGMA encoding;"), "UTF-16le\n");
  EXPECT_EQ(RunSqlite3(file, "SELECT name FROM sqlite_master ORDER BY name;"),
            "Attribute\nName\nSymbol\nidx_NameID\n");
  const Outcome again = Libtool(dir, "create '" + file.string() + "'");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "Cannot create library " + (dir.path() / "new").string() +
                           ".\r\nSQLITE_ERROR[1]: table [Name] already exists\n");
}

TEST(Libtool, ListShowsTheFinderLinesForAFilter) {
  TempDir dir;
  library_test::RecordingHost host;
  CLibrarySQLite library(host);
  ASSERT_TRUE(library.Create(library_test::Wide(dir.path() / "parts")));
  for (const wchar_t* name : {L"74HC00", L"数码管"}) {
    CLibraryStoreNameSet set;
    LibraryNameRecord& record = set.Records.emplace_back();
    record.Name = name;
    record.Description = L"Quad NAND";
    ASSERT_TRUE(library.StoreSymbol(set, [](CXMLWriter&) {}, CSymbolLibraryFile::NameInsert::Add));
  }
  const std::string file = "'" + (dir.path() / "parts.lib").string() + "'";
  EXPECT_EQ(Libtool(dir, "list " + file).out, "[数码管] Quad NAND\n[74HC00] Quad NAND\n");
  EXPECT_EQ(Libtool(dir, "list " + file + " 74hc").out, "[74HC00] Quad NAND\n");
  EXPECT_EQ(Libtool(dir, "list " + file + " absent").out, "");
}

TEST(Libtool, ListOfAMissingLibraryFailsWithoutCreatingIt) {
  TempDir dir;
  const Outcome outcome = Libtool(dir, "list '" + (dir.path() / "none.lib").string() + "'");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("Cannot open library ")) << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.lib"));
  EXPECT_EQ(Libtool(dir, "bogus").status, 2);
}

}  // namespace
