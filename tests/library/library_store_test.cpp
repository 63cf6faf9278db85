/*
 * Drives the SQLite symbol library through its public calls and checks three things after each:
 * the records held in memory, the rows in the file and the messages sent to the host. The fixture
 * gives each test a new folder, a recording host and a library that is not yet open. File contents
 * are read by a separate sqlite3 process, so the checks do not lean on the code under test. Stores
 * and deletes are followed by a reload, so pointers into NameSets must be fetched again after
 * them. The write-protection tests also read the library from other processes and other users.
 */
#include "library/library_sqlite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "platform/text_convert.h"
#include "tests/common/run_program.h"

namespace {

using library_test::RecordingHost;
using library_test::RecordingList;
using library_test::RunSqlite3;
using library_test::TempDir;
using library_test::Wide;
using NameInsert = CSymbolLibraryFile::NameInsert;

// Drawings and exported files both begin with these bytes, line end included.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The reference is the same for each record, which lets the match-list test show that a filter of
// "U?" finds nothing.
LibraryNameRecord Record(const wchar_t* name, const wchar_t* description,
                         const wchar_t* simFile = L"") {
  LibraryNameRecord record;
  record.Name = name;
  record.Reference = L"U?";
  record.Description = description;
  record.SimFile = simFile;
  return record;
}

// Leaves SymbolID at its default of -1, which marks the set as not yet stored.
CLibraryStoreNameSet Symbol(std::vector<LibraryNameRecord> records) {
  CLibraryStoreNameSet set;
  set.Records = std::move(records);
  return set;
}

// Writes one empty element of the given name as the drawing.
auto Drawing(const wchar_t* root) {
  // Captures the pointer, not the text, so root has to outlive the returned function; string
  // literals do.
  return [root](CXMLWriter& writer) {
    writer.OpenTag(root);
    writer.CloseTag();
  };
}

// Takes the whole buffer from its start, wherever the stream's position is.
std::string Bytes(const CStreamMemory& stream) {
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

class LibraryStore : public ::testing::Test {
 protected:
  // The tests hand over path_ without an extension; the library itself adds ".lib", which gives
  // this file.
  std::filesystem::path File() const { return dir_.path() / "parts.lib"; }
  std::string Sql(const std::string& query) const { return RunSqlite3(File(), query); }

  // A new library holding the given symbols, stored in this order.
  void CreateWith(std::vector<CLibraryStoreNameSet> symbols) {
    // A failed ASSERT here leaves this helper but not the test that called it, which then runs on.
    ASSERT_TRUE(library_.Create(path_));
    for (CLibraryStoreNameSet& symbol : symbols)
      ASSERT_TRUE(library_.StoreSymbol(symbol, Drawing(L"Kestrolin"), NameInsert::Add));
  }

  // The order of these members matters. path_ is built from dir_, and library_ is handed host_, so
  // each must come after what it uses. Destruction runs backwards: the library goes first, then
  // the host, and the folder is removed last.
  TempDir dir_;
  std::wstring path_ = Wide(dir_.path() / "parts");
  RecordingHost host_;
  CLibrarySQLite library_{host_};
};

TEST_F(LibraryStore, NewLibraryIsEmptyUnderTheDefaultPath) {
  // The path an unopened library reports; the messages of the closed-library tests contain it.
  EXPECT_EQ(library_.Path, L"默认");
  EXPECT_TRUE(library_.NameSets.empty());
  EXPECT_EQ(library_.SpareA(), 0);
  EXPECT_EQ(library_.SpareB(), 0);
}

TEST_F(LibraryStore, OpeningAMissingLibraryReportsAndCreatesNoFile) {
  EXPECT_FALSE(library_.Open(path_));
  EXPECT_FALSE(std::filesystem::exists(File()));
  // The path is taken over even though the open failed.
  EXPECT_EQ(library_.Path, path_);
  ASSERT_EQ(host_.messages.shown().size(), 1u);
  const auto shown = host_.messages.shown()[0];
  EXPECT_EQ(shown.text, L"Cannot open library " + path_ +
                            L".\r\nSQLITE_CANTOPEN[14]: unable to open database file");
  EXPECT_EQ(shown.caption, L"Kestrolin");
  EXPECT_EQ(shown.style, MB_OK);
}

// A pipe named as a library is refused at once rather than waited on.
TEST_F(LibraryStore, OpeningAPipeReportsWithoutWaiting) {
  // Nobody has the pipe open for writing, so a plain blocking open for reading would hang the test
  // here.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  EXPECT_FALSE(library_.Open(path_));
  EXPECT_EQ(host_.Texts().back(),
            L"Cannot open library " + path_ + L".\r\nSQLITE_CANTOPEN[14]: not a regular file");
  EXPECT_FALSE(library_.Create(path_));
  EXPECT_EQ(host_.Texts().back(),
            L"未能创建库“" + path_ + L"”：库文件不是普通文件（而是文件夹、管道或设备）。\r\n\r\n"
            L"Cannot create library " + path_ + L".\r\nSQLITE_CANTOPEN[14]: not a regular file");
  // Neither the refused open nor the refused create may replace the pipe with a regular file.
  EXPECT_EQ(std::filesystem::status(File()).type(), std::filesystem::file_type::fifo);
}

TEST_F(LibraryStore, CreatingOverAnExistingLibraryReportsAndKeepsIt) {
  CreateWith({Symbol({Record(L"74HC00", L"Quad NAND")})});
  // A second library object, so the refusal comes from the tables already in the file and not from
  // library_ being open.
  CLibrarySQLite again(host_);
  EXPECT_FALSE(again.Create(path_));
  EXPECT_EQ(host_.Texts().back(), L"未能创建库“" + path_ +
                                      L"”：数据库出错。\r\n\r\nCannot create library " + path_ +
                                      L".\r\nSQLITE_ERROR[1]: table [Name] already exists");
  // The row stored by the first library is still there after the failed create.
  EXPECT_EQ(Sql("SELECT count(*) FROM Name;"), "1\n");
}

TEST_F(LibraryStore, StoreReloadsRefreshesTheFinderAndShowsTheWaitCursor) {
  // Creates the library without storing, so the cursor and refresh counts below belong to the
  // single store that follows.
  CreateWith({});
  CLibraryStoreNameSet symbol = Symbol({Record(L"74HC00", L"Quad NAND"), Record(L"74LS00", L"")});
  EXPECT_TRUE(library_.StoreSymbol(symbol, Drawing(L"Kestrolin"), NameInsert::Add));
  // One pair per store: the wait cursor goes on and then off again.
  EXPECT_EQ(host_.cursor, (std::vector<bool>{true, false}));
  EXPECT_EQ(host_.refreshes, 1);
  // The store writes the new ID back into the caller's set; the first symbol of a library gets 1.
  EXPECT_EQ(symbol.SymbolID, 1);
  ASSERT_EQ(library_.NameSets.size(), 1u);
  const CLibraryStoreNameSet& loaded = library_.NameSets.at(1);
  // Each loaded set points back to the library that holds it.
  EXPECT_EQ(loaded.Library, &library_);
  ASSERT_EQ(loaded.Records.size(), 2u);
  EXPECT_EQ(loaded.Records[1].Name, L"74LS00");
  EXPECT_TRUE(host_.Texts().empty());
}

TEST_F(LibraryStore, DrawingIsTheDeclarationAndTheWrittenXml) {
  CreateWith({Symbol({Record(L"R", L"电阻")})});
  std::unique_ptr<CStreamMemory> stream = library_.ReadSymbolStream(&library_.NameSets.at(1));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(Bytes(*stream), std::string(kDeclaration) + "<Kestrolin/>\r\n");
  // The stream comes back rewound, so a reader can start without seeking.
  EXPECT_EQ(stream->GetPosition(), 0);
}

TEST_F(LibraryStore, StoringAgainKeepsOneSymbolAndOneDrawing) {
  CreateWith({Symbol({Record(L"74HC00", L"Quad NAND")})});
  // A copy is edited because the store reloads NameSets. It carries the stored SymbolID and
  // NameID, which tie the Replace to the existing rows.
  CLibraryStoreNameSet copy = library_.NameSets.at(1);
  copy.Records[0].Description = L"Quad NAND gate";
  ASSERT_TRUE(library_.StoreSymbol(copy, Drawing(L"KestrolinSheets"), NameInsert::Replace));
  // One row in each table: with an Add in place of the Replace there would be a second symbol.
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbol; SELECT count(*) FROM Name;"), "1\n1\n");
  ASSERT_EQ(library_.NameSets.size(), 1u);
  // Taken with begin() and compared with copy.SymbolID, so the test does not rely on the symbol
  // keeping ID 1.
  CLibraryStoreNameSet& stored = library_.NameSets.begin()->second;
  EXPECT_EQ(stored.SymbolID, copy.SymbolID);
  EXPECT_EQ(stored.Records[0].Description, L"Quad NAND gate");
  EXPECT_EQ(Bytes(*library_.ReadSymbolStream(&stored)),
            std::string(kDeclaration) + "<KestrolinSheets/>\r\n");
}

TEST_F(LibraryStore, FailedStoreReportsRollsBackAndKeepsTheCallersIds) {
  CreateWith({Symbol({Record(L"74HC00", L"Quad NAND")})});
  CLibraryStoreNameSet copy = library_.NameSets.at(1);
  // Done by another process while library_ has the file open, so the library meets the missing
  // table in the middle of its work.
  Sql("DROP TABLE Attribute;");
  // Gives the store an attribute row to write, for which there is no longer a table.
  copy.Records[0].Attributes.emplace_back().Name = L"Val";
  EXPECT_FALSE(library_.StoreSymbol(copy, Drawing(L"Kestrolin"), NameInsert::Replace));
  EXPECT_EQ(host_.Texts().back(), L"元件未能保存到库“" + path_ + L"”中：数据库出错。\r\n\r\n" +
                                      L"Error storing symbol into library " + path_ +
                                      L".\r\nSQLITE_ERROR[1]: no such table: Attribute");
  // The IDs are back at the values passed in, so the caller can try again with the same set.
  EXPECT_EQ(copy.SymbolID, 1);
  EXPECT_EQ(copy.Records[0].NameID, 1);
  // The first line is the SymbolID, the second NameID|SymbolID: the rows are those from before the
  // failed store.
  EXPECT_EQ(Sql("SELECT SymbolID FROM Symbol; SELECT NameID, SymbolID FROM Name;"), "1\n1|1\n");
  // The failure path has to switch the wait cursor off as well.
  EXPECT_EQ(host_.cursor.back(), false);
  EXPECT_EQ(library_.NameSets.size(), 1u);
}

// A store or a delete the file refuses says which library refused and why,
// before the database's own words.
TEST_F(LibraryStore, RefusedWritesNameTheLibraryAndTheCause) {
  // One way to make a library refuse writes, with the cause both messages must give.
  struct Case {
    const char* spoiling;
    std::function<void(const std::filesystem::path&)> spoil;
    // Spoilt after the library was opened, else before.
    bool whileOpen;
    const wchar_t* cause;
  };
  const Case cases[] = {
      {"read-only",
       [](const std::filesystem::path& file) {
         // A write version SQLite does not know: it reads the file but will
         // not write it, whoever runs the test.
         std::string bytes = library_test::ReadFileBytes(file);
         // Offset 18 of the SQLite header is the write version; the read version in the next byte
         // is left alone, so reading goes on working.
         bytes[18] = 3;
         library_test::WriteFileBytes(file, bytes);
       },
       false, L"库文件是只读的，或它所在的文件夹不允许写入"},
      {"deleted while open", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
       true, L"库文件已不存在（被删除或移走了）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoiling);
    // A folder for each case, so a spoilt file cannot affect the next one.
    const std::filesystem::path folder = dir_.path() / c.spoiling;
    std::filesystem::create_directory(folder);
    const std::wstring path = Wide(folder / "parts");
    {
      // The inner scope destroys maker before the file is changed, so no open connection is left
      // on it.
      CLibrarySQLite maker(host_);
      ASSERT_TRUE(maker.Create(path));
      CLibraryStoreNameSet stored = Symbol({Record(L"A", L"")});
      ASSERT_TRUE(maker.StoreSymbol(stored, Drawing(L"Kestrolin"), NameInsert::Add));
    }
    if (!c.whileOpen) c.spoil(folder / "parts.lib");
    // A new host, so the messages counted below leave out those of maker.
    RecordingHost host;
    CLibrarySQLite library(host);
    // Must succeed in both cases: the read-only file is already changed here, the other is deleted
    // just afterwards.
    ASSERT_TRUE(library.Open(path));
    if (c.whileOpen) c.spoil(folder / "parts.lib");
    CLibraryStoreNameSet added = Symbol({Record(L"B", L"")});
    EXPECT_FALSE(library.StoreSymbol(added, Drawing(L"Kestrolin"), NameInsert::Add));
    // A copy, so the argument stays valid when the delete reloads NameSets.
    CLibraryStoreNameSet deleted = library.NameSets.at(1);
    library.DeleteSymbol(&deleted);
    const std::vector<std::wstring> texts = host.Texts();
    // One message for the store and one for the delete. A reload that failed would add its own and
    // make the count larger.
    ASSERT_EQ(texts.size(), 2u) << "the reloads read the library";
    EXPECT_TRUE(texts[0].starts_with(L"元件未能保存到库“" + path + L"”中：" + c.cause + L"。\r\n\r\n"
                                     L"Error storing symbol into library " + path))
        << platform::WideToUtf8(texts[0]);
    EXPECT_TRUE(texts[1].starts_with(L"元件未能从库“" + path + L"”中删除：" + c.cause + L"。\r\n\r\n"
                                     L"Error deleting symbol from library " + path))
        << platform::WideToUtf8(texts[1]);
    EXPECT_EQ(host.messages.shown()[0].style, MB_OK | MB_ICONERROR);
    // The set with ID 1 is still listed and "B" has not joined it.
    ASSERT_EQ(library.NameSets.size(), 1u) << "nothing was added or deleted";
  }
}

// A library whose file or folder refuses writes after it was opened: the
// store and the delete are refused with the cause, the library stays open
// with every name listed, and the same edit stores once writes are allowed
// again.
TEST_F(LibraryStore, AFailedChangeKeepsTheLibraryOpenAndListed) {
  // What gets protected: the library file itself or the folder around it. The cause in the message
  // differs between the two.
  struct Case {
    const char* protecting;
    bool folder;
    const wchar_t* cause;
  };
  const Case cases[] = {
      {"file", false, L"库文件是只读的"},
      {"folder", true, L"库文件所在的文件夹不允许写入"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protecting);
    const std::filesystem::path folder = dir_.path() / c.protecting;
    std::filesystem::create_directory(folder);
    const std::wstring path = Wide(folder / "parts");
    RecordingHost host;
    CLibrarySQLite library(host);
    ASSERT_TRUE(library.Create(path));
    CLibraryStoreNameSet first = Symbol({Record(L"A", L"")});
    CLibraryStoreNameSet second = Symbol({Record(L"B", L"")});
    ASSERT_TRUE(library.StoreSymbol(first, Drawing(L"Kestrolin"), NameInsert::Add));
    ASSERT_TRUE(library.StoreSymbol(second, Drawing(L"Kestrolin"), NameInsert::Add));
    // An edited copy of the first symbol, used twice: refused below, then stored once the
    // protection is gone.
    CLibraryStoreNameSet edited = library.NameSets.at(first.SymbolID);
    edited.Records[0].Description = L"edited";
    {
      // Lives until the end of this block; the retry after the block depends on its destructor
      // allowing writes again.
      const library_test::WriteProtection protection(c.folder ? folder : folder / "parts.lib");
      if (!protection.Effective()) {
        std::cout << "skipped: cannot protect the " << c.protecting << " here\n";
        // Leaves the block as well, so the protection is lifted before the next case begins.
        continue;
      }
      EXPECT_FALSE(library.StoreSymbol(edited, Drawing(L"Kestrolin"), NameInsert::Replace));
      CLibraryStoreNameSet deleted = library.NameSets.at(second.SymbolID);
      library.DeleteSymbol(&deleted);
      const std::vector<std::wstring> texts = host.Texts();
      // A reload that could not open the library would have shown a third message.
      ASSERT_EQ(texts.size(), 2u) << "the library is not read again";
      EXPECT_TRUE(texts[0].starts_with(L"元件未能保存到库“" + path + L"”中：" + c.cause + L"。\r\n"))
          << platform::WideToUtf8(texts[0]);
      EXPECT_TRUE(texts[1].starts_with(L"元件未能从库“" + path + L"”中删除：" + c.cause + L"。\r\n"))
          << platform::WideToUtf8(texts[1]);
      ASSERT_EQ(library.NameSets.size(), 2u);
      // The refused edit must not show up in memory: the listed record still has its empty
      // description.
      EXPECT_EQ(library.NameSets.at(first.SymbolID).Records[0].Description, L"");
      EXPECT_EQ(edited.SymbolID, first.SymbolID);
    }
    // The same object as in the refused store. It works because the refusal left its SymbolID
    // untouched.
    ASSERT_TRUE(library.StoreSymbol(edited, Drawing(L"Kestrolin"), NameInsert::Replace));
    EXPECT_EQ(host.Texts().size(), 2u);
    ASSERT_EQ(library.NameSets.size(), 2u);
    // Looked up by the ID now in edited, which the store may have changed.
    EXPECT_EQ(library.NameSets.at(edited.SymbolID).Records[0].Description, L"edited");
  }
}

// The window's library, then the refused store and delete, then the
// readers: the library itself, libtool in a second process and the library
// opened anew as after a restart, all while the file still refuses writes.
// `userMode` protects the file and its folder by their modes, as a user
// does; otherwise the file is made immutable, as only root can.
void RefuseWritesMidSessionThenRead(const std::filesystem::path& folder, bool userMode) {
  const std::wstring path = Wide(folder / "Clock");
  const std::filesystem::path file = folder / "Clock.lib";
  RecordingHost host;
  CLibrarySQLite library(host);
  ASSERT_TRUE(library.Create(path));
  CLibraryStoreNameSet stored = Symbol({Record(L"CLK", L"")});
  ASSERT_TRUE(library.StoreSymbol(stored, Drawing(L"Kestrolin"), NameInsert::Add));

  // Taken after the store above, which still needs to write.
  const library_test::WriteProtection fileProtection(file);
  // Filled in user mode only. It is declared after fileProtection and so destroyed before it: the
  // folder is writable again before the file is.
  std::optional<library_test::WriteProtection> folderProtection;
  if (userMode) folderProtection.emplace(folder);
  // User mode needs protection that really holds for this user; the other mode insists on the
  // immutable flag. Without it the function returns early and the case counts as passed.
  if (userMode ? !fileProtection.Effective() : !fileProtection.Immutable()) {
    std::cout << "skipped: cannot protect the library here\n";
    return;
  }
  CLibraryStoreNameSet added = Symbol({Record(L"NEW", L"")});
  EXPECT_FALSE(library.StoreSymbol(added, Drawing(L"Kestrolin"), NameInsert::Add));
  CLibraryStoreNameSet deleted = library.NameSets.at(stored.SymbolID);
  library.DeleteSymbol(&deleted);
  const std::vector<std::wstring> texts = host.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].starts_with(L"元件未能保存到库“" + path + L"”中：库文件是只读的。"))
      << platform::WideToUtf8(texts[0]);
  EXPECT_TRUE(texts[1].starts_with(L"元件未能从库“" + path + L"”中删除：库文件是只读的。"))
      << platform::WideToUtf8(texts[1]);
  // SQLite keeps its rollback journal under this name. One left behind would have to be rolled
  // back before the next read, and that needs the very writes that are refused.
  EXPECT_FALSE(std::filesystem::exists(folder / "Clock.lib-journal"));

  const std::string drawing = std::string(kDeclaration) + "<Kestrolin/>\r\n";
  ASSERT_EQ(library.NameSets.size(), 1u);
  // First reader: the same library object, still open after both refusals.
  const std::unique_ptr<CStreamMemory> shown =
      library.ReadSymbolStream(&library.NameSets.begin()->second);
  ASSERT_NE(shown, nullptr) << platform::WideToUtf8(library.LastReadError());
  EXPECT_EQ(Bytes(*shown), drawing);

  // The output goes to a sibling of the library's folder, because that folder may be protected.
  // The caller must have created "out" beforehand.
  const std::filesystem::path listed = folder.parent_path() / "out" / "listed";
  // Second reader: another process, which must finish with status 0.
  EXPECT_EQ(testing_support::RunProgram(std::string(KESTROLIN_BIN_DIR) + "/libtool",
                                        {"list", file.string()}, listed.string()),
            0);
  // The name in brackets, a space, then the description, which is empty here.
  EXPECT_EQ(library_test::ReadFileBytes(listed), "[CLK] \n");

  // Third reader: a new host and library, holding nothing over from the session above.
  RecordingHost later;
  CLibrarySQLite reopened(later);
  ASSERT_TRUE(reopened.Open(path)) << platform::WideToUtf8(later.Texts().back());
  ASSERT_EQ(reopened.NameSets.size(), 1u);
  const std::unique_ptr<CStreamMemory> read =
      reopened.ReadSymbolStream(&reopened.NameSets.begin()->second);
  ASSERT_NE(read, nullptr) << platform::WideToUtf8(reopened.LastReadError());
  EXPECT_EQ(Bytes(*read), drawing);
}

// A library made unwritable while it is open (the file made immutable, or
// the file and its folder made read-only by a user, chmod a-w): a store or a
// delete is refused with the cause and leaves no journal beside the file, so
// that every reader, now and after a restart, still reads the library.
TEST_F(LibraryStore, AWriteRefusedMidSessionLeavesTheLibraryReadableByEveryReader) {
  // Root is not bound by file modes: the user's case runs as nobody.
  constexpr uid_t kNobody = 65534;
  // One kind of protection; userMode is handed on to the shared session function.
  struct Case {
    const char* name;
    bool userMode;
  };
  for (const Case& c : {Case{"immutable", false}, Case{"read-only", true}}) {
    SCOPED_TRACE(c.name);
    // "library" is what gets protected, while "out" beside it stays writable for the listing.
    const std::filesystem::path root = dir_.path() / c.name;
    const std::filesystem::path folder = root / "library";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory(root / "out");
    // Run in this process unless root asks for the user's case: file modes do not stop root, so
    // that one needs another identity.
    if (!c.userMode || geteuid() != 0) {
      RefuseWritesMidSessionThenRead(folder, c.userMode);
      continue;
    }
    // mkdtemp creates the folder with mode 0700, through which nobody could not reach the library;
    // 0755 lets it pass.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    // As owner, nobody can create the library in this folder and change its mode.
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((root / "out").c_str(), kNobody, kNobody), 0);
    // The child gives up root for good, while the parent keeps it and can still clean up the
    // folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first: after setuid the process would no longer have the right to change
      // it.
      const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      EXPECT_TRUE(dropped);
      if (dropped) RefuseWritesMidSessionThenRead(folder, true);
      ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child's failures are counted in its own memory, so only its exit status reaches this
    // process. WIFEXITED also turns a crash of the child into a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session as nobody failed";
  }
}

TEST_F(LibraryStore, StoreOnAClosedLibraryReportsDatabaseNotOpen) {
  // library_ is neither created nor opened here, so the message names it by its default path.
  CLibraryStoreNameSet symbol = Symbol({Record(L"R", L"")});
  EXPECT_FALSE(library_.StoreSymbol(symbol, Drawing(L"Kestrolin"), NameInsert::Add));
  ASSERT_FALSE(host_.Texts().empty());
  // Compares the first message only; the test leaves open whether the reload adds others.
  EXPECT_EQ(host_.Texts()[0],
            L"元件未能保存到库“默认”中：库没有打开。\r\n\r\n"
            L"Error storing symbol into library 默认.\r\nCPPSQLITE_ERROR[1000]: Database not open");
  // The set still counts as not stored.
  EXPECT_EQ(symbol.SymbolID, -1);
}

TEST_F(LibraryStore, OpeningAgainDoesNotRepeatTheNames) {
  CreateWith({Symbol({Record(L"A", L""), Record(L"B", L"")})});
  ASSERT_TRUE(library_.Open(path_));
  ASSERT_TRUE(library_.Open(path_));
  // One set with two names after a create and two opens: each open replaces what was loaded
  // before.
  ASSERT_EQ(library_.NameSets.size(), 1u);
  EXPECT_EQ(library_.NameSets.at(1).Records.size(), 2u);
}

TEST_F(LibraryStore, OpeningAnotherPathReadsThatLibrary) {
  CreateWith({Symbol({Record(L"A", L"")})});
  const std::wstring other = Wide(dir_.path() / "other");
  CLibrarySQLite second(host_);
  ASSERT_TRUE(second.Create(other));
  ASSERT_TRUE(library_.Open(other));
  // The other library is empty, so the set read from the first one must be gone.
  EXPECT_TRUE(library_.NameSets.empty());
}

TEST_F(LibraryStore, MatchListsWalkTheSetsInTheirOrders) {
  // Symbol 1 has two names, only the first with a model; symbol 2 has one name, with a model. That
  // is enough to tell the order of sets from the order of names within a set.
  CreateWith({Symbol({Record(L"74HC00", L"Quad NAND", L"Logic.dll"), Record(L"74LS00", L"")}),
              Symbol({Record(L"LED", L"发光二极管 nand-free", L"Led.dll")})});
  struct Case {
    const wchar_t* text;
    // An int, not a flag: 1 leaves out names without a model, while 0 and 2 both list them.
    int onlyWithModel;
    std::vector<std::wstring> lines;
  };
  // Sets come last stored first, the names inside a set in stored order. Filters ignore case and
  // look in name and description: "NAND" finds "nand-free" and "74hc" finds 74HC00, but "U?" does
  // not find the reference.
  const Case cases[] = {
      {L"", 0, {L"[LED] 发光二极管 nand-free", L"[74HC00] Quad NAND", L"[74LS00] "}},
      {L"", 1, {L"[LED] 发光二极管 nand-free", L"[74HC00] Quad NAND"}},
      {L"", 2, {L"[LED] 发光二极管 nand-free", L"[74HC00] Quad NAND", L"[74LS00] "}},
      {L"NAND", 0, {L"[LED] 发光二极管 nand-free", L"[74HC00] Quad NAND"}},
      {L"74hc", 0, {L"[74HC00] Quad NAND"}},
      {L"U?", 0, {}},
  };
  for (const Case& c : cases) {
    RecordingList list;
    // A line already in the list must stay in front: filling adds lines and does not clear the
    // list.
    list.AddString(L"kept");
    // No record contains "ignored", so the expected lines show that the first argument does not
    // filter.
    library_.FillMatchList(L"ignored", c.text, list, c.onlyWithModel);
    std::vector<std::wstring> expected{L"kept"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(list.Texts(), expected) << c.text << " " << c.onlyWithModel;
    // Counting looks at every record, with or without a model.
    if (c.onlyWithModel == 0) {
      // Compared for 0 only, since the count takes no such argument: with an empty text it is 3,
      // where mode 1 lists 2.
      EXPECT_EQ(library_.CountMatches(c.text), static_cast<int>(c.lines.size()));
    }
  }
  RecordingList all;
  library_.FillMatchList(L"", L"", all, 0);
  const LibraryNameRecord& led = library_.NameSets.at(2).Records[0];
  // Each line carries the address of its record as item data, so it is valid only until the
  // library reloads.
  EXPECT_EQ(all.lines[0].data, reinterpret_cast<uintptr_t>(&led));
  EXPECT_EQ(led.OwnerSet, &library_.NameSets.at(2));

  RecordingList box;
  library_.FillMatchListBox(L"nand", box);
  // This list shows bare descriptions, and the sets run in ascending order, the reverse of
  // FillMatchList.
  EXPECT_EQ(box.Texts(), (std::vector<std::wstring>{L"Quad NAND", L"发光二极管 nand-free"}));
  RecordingList combo;
  library_.FillMatchCombo(L"", combo);
  // The name without a description still gets a line, an empty one.
  EXPECT_EQ(combo.Texts(), (std::vector<std::wstring>{L"Quad NAND", L"", L"发光二极管 nand-free"}));
  // The empty line can be told apart by its data alone, which points to the second name of symbol
  // 1.
  EXPECT_EQ(combo.lines[1].data, reinterpret_cast<uintptr_t>(&library_.NameSets.at(1).Records[1]));
}

TEST_F(LibraryStore, OwnsOnlyItsOwnSets) {
  CreateWith({Symbol({Record(L"A", L"")})});
  const CLibraryStoreNameSet copy = library_.NameSets.at(1);
  EXPECT_EQ(library_.OwnsNameSet(&library_.NameSets.at(1)), 1);
  // Equal contents are not enough: a set is owned by its address in NameSets, and a copy has
  // another one.
  EXPECT_EQ(library_.OwnsNameSet(&copy), 0);
  EXPECT_EQ(library_.OwnsNameSet(nullptr), 0);
}

TEST_F(LibraryStore, DeleteRemovesTheSymbolAndReloads) {
  CreateWith({Symbol({Record(L"A", L"")}), Symbol({Record(L"B", L"")})});
  // The two stores above have already refreshed the finder, so the checks count from here.
  const int refreshes = host_.refreshes;
  // The argument is an element of NameSets itself, which the reload removes; the pointer must not
  // be used afterwards.
  library_.DeleteSymbol(&library_.NameSets.at(1));
  EXPECT_EQ(host_.refreshes, refreshes + 1);
  ASSERT_EQ(library_.NameSets.size(), 1u);
  // The remaining symbol keeps its ID 2; nothing is renumbered.
  EXPECT_EQ(library_.NameSets.begin()->first, 2);
  EXPECT_EQ(Sql("SELECT SymbolID FROM Symbol; SELECT Name FROM Name;"), "2\nB\n");

  CLibraryStoreNameSet unstored = Symbol({Record(L"C", L"")});
  library_.DeleteSymbol(&unstored);
  // Deleting a set that was not stored removes nothing and shows no message, yet the finder is
  // refreshed once more.
  EXPECT_EQ(host_.refreshes, refreshes + 2);
  EXPECT_EQ(library_.NameSets.size(), 1u);
  EXPECT_TRUE(host_.Texts().empty());
  EXPECT_TRUE(host_.cursor.size() == 4u);  // only the two stores changed it
}

TEST_F(LibraryStore, DeleteOnAClosedLibraryReportsAndStillReloads) {
  CLibraryStoreNameSet set = Symbol({Record(L"A", L"")});
  // An ID as a stored set has it, so the delete reaches the database instead of passing silently
  // like an unstored set.
  set.SymbolID = 3;
  library_.DeleteSymbol(&set);
  // The first message is from the delete, the second from the reload, which cannot open the
  // library either.
  ASSERT_EQ(host_.Texts().size(), 2u);
  EXPECT_EQ(host_.Texts()[0],
            L"元件未能从库“默认”中删除：库没有打开。\r\n\r\n"
            L"Error deleting symbol from library 默认.\r\nCPPSQLITE_ERROR[1000]: Database not open");
  EXPECT_TRUE(host_.Texts()[1].starts_with(L"Cannot open library 默认.\r\n"));
  EXPECT_EQ(host_.refreshes, 1);
}

TEST_F(LibraryStore, ReadSymbolStreamOfUnstoredAndOfMissingDrawings) {
  CreateWith({Symbol({Record(L"A", L"")})});
  CLibraryStoreNameSet unstored = Symbol({Record(L"B", L"")});
  // Null for a set that has no ID to look up.
  EXPECT_EQ(library_.ReadSymbolStream(&unstored), nullptr);
  // Removes the row behind the library's back, while the set is still listed in memory.
  Sql("DELETE FROM Symbol;");
  std::unique_ptr<CStreamMemory> empty = library_.ReadSymbolStream(&library_.NameSets.at(1));
  // A missing row gives an empty stream, not null; null is left for sets not stored and for failed
  // reads.
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->GetBuffer().empty());
}

TEST_F(LibraryStore, ReadSymbolStreamOfADamagedLibraryIsNull) {
  CreateWith({Symbol({Record(L"A", L"")})});
  // The drawing itself is still in Symbol, but reading it also needs the attributes, so the whole
  // read fails.
  Sql("DROP TABLE Attribute;");
  EXPECT_EQ(library_.ReadSymbolStream(&library_.NameSets.at(1)), nullptr);
}

TEST_F(LibraryStore, CompactSucceedsOpenAndReportsClosed) {
  CreateWith({Symbol({Record(L"A", L"")})});
  EXPECT_TRUE(library_.Compact());
  // Not opened, so its message carries the default path.
  CLibrarySQLite closed(host_);
  EXPECT_FALSE(closed.Compact());
  EXPECT_EQ(host_.Texts().back(),
            L"Error cleanup library 默认.\r\nCPPSQLITE_ERROR[1000]: Database not open");
}

TEST_F(LibraryStore, ExportWritesAnEmptyLibraryElementAndImportStoresNothing) {
  CreateWith({Symbol({Record(L"A", L"")})});
  const std::filesystem::path xml = dir_.path() / "export.xml";
  library_.ExportXml(Wide(xml));
  const std::string text = library_test::ReadFileBytes(xml);
  // Only the fixed parts around the version text are compared.
  EXPECT_TRUE(text.starts_with(std::string(kDeclaration) +
                               "\r\n<!--This file was written by Kestrolin "))
      << text;
  EXPECT_TRUE(text.ends_with(
      " Production Release\nIf you wish to view this file \ndownload the Kestrolin "
      "executable.-->\r\n<Library/>\r\n"))
      << text;
  // Importing the exported file leaves the library as it is; the single set counted at the end
  // confirms it.
  library_.ImportXml(Wide(xml));
  // An export into a folder that does not exist and an import of a missing file both pass without
  // a message.
  library_.ExportXml(Wide(dir_.path() / "no-folder" / "x.xml"));
  library_.ImportXml(Wide(dir_.path() / "missing.xml"));
  // A pipe is not waited on.
  ASSERT_EQ(::mkfifo((dir_.path() / "pipe.xml").c_str(), 0600), 0);
  library_.ImportXml(Wide(dir_.path() / "pipe.xml"));
  EXPECT_EQ(library_.NameSets.size(), 1u);
  EXPECT_TRUE(host_.Texts().empty());
}

}  // namespace
