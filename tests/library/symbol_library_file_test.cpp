/*
 * Tests the SQLite file behind a symbol library, from its schema to stores that fail half-way.
 * Create or LoadNames opens the connection that the later calls work on; LoadNames fills only the
 * names, and ReadSymbol then fetches the drawing and the attributes of one set. Results are
 * checked through a second connection or the sqlite3 shell, so that nothing held in memory can
 * stand in for what the file lacks. The last fixture starts from a stored symbol and checks that a
 * failed store changes neither the file nor the ids in the caller's set.
 */
#include "library/symbol_library_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "library/sqlite_exception.h"
#include "library_test_support.h"

namespace {

using library_test::RunSqlite3;
using library_test::TempDir;
using NameInsert = CSymbolLibraryFile::NameInsert;

// SQLite keeps the text of a CREATE statement as it was written, so the comparison with the
// shell's schema output depends on every space and bracket here. MakeByHand appends rows to the
// same text, which is why it ends with a complete statement.
constexpr char kSchemaText[] =
    "CREATE TABLE [Name] ([NameID] INTEGER PRIMARY KEY,[Name] TEXT,[SymbolID] INTEGER,"
    "[Type] INTEGER,[Reference] TEXT,[ppp] INTEGER,[Description] TEXT,[SimType] TEXT,"
    "[SimFile] TEXT,[SimExtra] TEXT,[Reserve1] TEXT,[Reserve2] TEXT,[Reserve3] TEXT,"
    "[Reserve4] TEXT,[Reserve5] TEXT,[ShowName] INTEGER,[ShowRef] INTEGER,[DefRotate] INTEGER);\n"
    "CREATE TABLE [Symbol] ([SymbolID] INTEGER PRIMARY KEY,[Data] TEXT);\n"
    "CREATE TABLE [Attribute] ([AttributeID] INTEGER PRIMARY KEY,[NameID] INTEGER,"
    "[AttName] TEXT,[AttValue] TEXT,[AttExtra] TEXT,[AttDescription] TEXT,[AttID] INTEGER,"
    "[ShowAtt] INTEGER,[PropAtt] INTEGER);\n"
    "CREATE INDEX [idx_NameID] ON [Attribute] ( [NameID] );\n";

// The line break and the Chinese characters would show any conversion of the text on its way
// through the UTF-16 database.
constexpr char kDrawing[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kestrolin><NAME>符号</NAME></Kestrolin>";

SymbolField Field(const wchar_t* name, const wchar_t* value, int32_t id, int32_t showAtt) {
  SymbolField field;
  field.Name = name;
  field.Default = value;
  field.Id = id;
  field.ShowAtt = showAtt;
  return field;
}

LibraryNameRecord Record(const wchar_t* name, const wchar_t* description) {
  LibraryNameRecord record;
  record.Name = name;
  record.Reference = L"U?";
  record.Description = description;
  return record;
}

// A two-name symbol with every stored field set to something distinct.
CLibraryStoreNameSet TwoNameSymbol() {
  CLibraryStoreNameSet set;
  set.ppp = 4;
  set.DefRotate = 3;
  LibraryNameRecord first = Record(L"74HC00", L"四与非门 Quad NAND");
  first.ShowName = 1;
  first.ShowRef = 2;
  first.SimType = L"0";
  first.SimFile = L"Logic.dll";
  first.SimExtra = L"extra, with comma";
  // The ids 1 and 2 stay clear of 100, by which a query and a trigger further down pick out the
  // custom attribute.
  first.Attributes = {Field(L"Name", L"74HC00", 1, 0), Field(L"Ref", L"U", 2, 0)};
  SymbolField custom = Field(L"颜色", L"FF00FF", 100, 1);
  custom.Description = L"描述";
  custom.Extra = L"附加";
  custom.PropAtt = 3;
  first.Attributes.push_back(custom);
  // The second name has an empty description and no attributes, which covers the empty case. One
  // such symbol makes two Name rows and three Attribute rows, the numbers the counts below rely
  // on.
  set.Records = {first, Record(L"74LS00", L"")};
  return set;
}

// Turns a thrown error into text that can be compared. Another type of exception passes through
// and fails the test, and an action that does not throw gives a text that matches no expected
// error.
std::wstring ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const CSQLiteException& e) {
    return e.ErrorMessage();
  }
  return L"no error";
}

class SymbolLibraryFileTest : public ::testing::Test {
 protected:
  // The library calls take path_ without an extension, while the shell and the file functions need
  // the full name.
  std::filesystem::path File() const { return dir_.path() / "parts.lib"; }

  // Every name set of the file, read by a connection of its own.
  NameSetMap Load() const {
    CSymbolLibraryFile reader;
    NameSetMap sets;
    reader.LoadNames(path_, sets, nullptr);
    return sets;
  }

  // The whole content of the file as SQL text.
  std::string Dump() const { return RunSqlite3(File(), ".dump"); }

  // A library made with the sqlite3 shell: the schema and then `rows`.
  void MakeByHand(const std::string& rows) const { RunSqlite3(File(), kSchemaText + rows); }

  TempDir dir_;
  std::wstring path_ = library_test::Wide(dir_.path() / "parts");
  CSymbolLibraryFile library_;
};

TEST_F(SymbolLibraryFileTest, CreateWritesExactlyTheSchemaInUtf16le) {
  library_.Create(path_);
  EXPECT_TRUE(library_.IsOpen());
  EXPECT_EQ(RunSqlite3(File(), ".schema"), kSchemaText);
  // The encoding is fixed when a database gets its first content, so Create has to choose it
  // before it makes the tables.
  EXPECT_EQ(RunSqlite3(File(), "PRAGMA encoding;"), "UTF-16le\n");
  EXPECT_TRUE(Load().empty());
}

// Create does not replace a library that is already there. It stops at the existing Name table,
// and the dump shows that schema and rows are untouched.
TEST_F(SymbolLibraryFileTest, CreateOverAnExistingLibraryFailsAndRollsBack) {
  library_.Create(path_);
  const std::string before = Dump();
  CSymbolLibraryFile again;
  EXPECT_EQ(ErrorOf([&] { again.Create(path_); }), L"SQLITE_ERROR[1]: table [Name] already exists");
  EXPECT_EQ(Dump(), before);
}

TEST_F(SymbolLibraryFileTest, StoredSymbolReadsBackFieldForField) {
  library_.Create(path_);
  CLibraryStoreNameSet stored = TwoNameSymbol();
  library_.StoreSymbol(stored, kDrawing, NameInsert::Add);
  // A store writes the new row ids, the OwnerSet links and the Index values back into the caller's
  // set. Ids start at 1 because the tables are empty.
  EXPECT_EQ(stored.SymbolID, 1);
  EXPECT_EQ(stored.Records[0].NameID, 1);
  EXPECT_EQ(stored.Records[1].NameID, 2);
  EXPECT_EQ(stored.Records[1].OwnerSet, &stored);
  EXPECT_EQ(stored.Records[1].Index, 1);

  // Just a distinctive address to compare with. No CLibraryStore lives there, so it must never be
  // dereferenced.
  CLibraryStore* const owner = reinterpret_cast<CLibraryStore*>(&stored);
  CSymbolLibraryFile reader;
  NameSetMap sets;
  reader.LoadNames(path_, sets, owner);
  ASSERT_EQ(sets.size(), 1u);
  // Must be a reference: the records' OwnerSet is compared with the address of the set inside the
  // map.
  CLibraryStoreNameSet& loaded = sets.at(1);
  EXPECT_EQ(loaded.SymbolID, 1);
  EXPECT_EQ(loaded.ppp, 4);
  EXPECT_EQ(loaded.DefRotate, 3);
  EXPECT_EQ(loaded.Library, owner);
  ASSERT_EQ(loaded.Records.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const LibraryNameRecord& want = stored.Records[i];
    const LibraryNameRecord& got = loaded.Records[i];
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.Reference, want.Reference);
    EXPECT_EQ(got.Description, want.Description);
    EXPECT_EQ(got.ShowName, want.ShowName);
    EXPECT_EQ(got.ShowRef, want.ShowRef);
    EXPECT_EQ(got.NameID, want.NameID);
    EXPECT_EQ(got.SimType, want.SimType);
    EXPECT_EQ(got.SimFile, want.SimFile);
    EXPECT_EQ(got.SimExtra, want.SimExtra);
    EXPECT_EQ(got.OwnerSet, &loaded);
    EXPECT_EQ(got.Index, static_cast<int>(i));
    // Attributes wait for the first read of the drawing.
    EXPECT_EQ(got.AttributesLoaded, 0);
    EXPECT_TRUE(got.Attributes.empty());
  }

  // Reading the drawing also loads the attributes of all names of the set.
  EXPECT_EQ(reader.ReadSymbol(loaded), std::string(kDrawing));
  EXPECT_EQ(loaded.Records[0].AttributesLoaded, 1);
  EXPECT_EQ(loaded.Records[0].Attributes, stored.Records[0].Attributes);
  // The flag is set even for a name without attributes, which tells "none" apart from "not read
  // yet".
  EXPECT_EQ(loaded.Records[1].AttributesLoaded, 1);
  EXPECT_TRUE(loaded.Records[1].Attributes.empty());
}

TEST_F(SymbolLibraryFileTest, AttributeColumnsHoldTheirOwnFields) {
  library_.Create(path_);
  CLibraryStoreNameSet set = TwoNameSymbol();
  library_.StoreSymbol(set, kDrawing, NameInsert::Replace);
  EXPECT_EQ(
      RunSqlite3(File(),
                 "SELECT NameID, AttName, AttValue, AttExtra, AttDescription, AttID, ShowAtt, "
                 "PropAtt FROM Attribute WHERE AttID = 100;"),
      "1|颜色|FF00FF|附加|描述|100|1|3\n");
  // The join without a condition pairs two names with one symbol, hence two rows. Data is declared
  // TEXT but holds a blob, since SQLite does not convert blobs to the type of the column; the
  // bytes stay as they were given.
  EXPECT_EQ(
      RunSqlite3(File(), "SELECT Type, Reserve1 || Reserve5, typeof(Data) FROM Name, Symbol;"),
      "0||blob\n0||blob\n");
}

TEST_F(SymbolLibraryFileTest, UnstoredSetHasNoDrawing) {
  library_.Create(path_);
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  // An unstored set gives nullopt. That differs from a stored id whose Symbol row is missing,
  // which gives an empty string.
  EXPECT_EQ(library_.ReadSymbol(set), std::nullopt);
}

TEST_F(SymbolLibraryFileTest, StoringAgainReplacesEveryRowOfTheSymbol) {
  library_.Create(path_);
  CLibraryStoreNameSet set = TwoNameSymbol();
  library_.StoreSymbol(set, kDrawing, NameInsert::Add);
  set.Records.pop_back();
  library_.StoreSymbol(set, "<Kestrolin/>", NameInsert::Replace);
  // Without AUTOINCREMENT, SQLite picks the largest existing row id plus one. Getting 2 therefore
  // means that the new row went in while row 1 was still there, and a caller must not hold on to
  // the old id.
  EXPECT_EQ(set.SymbolID, 2);
  // The remaining name owns three attributes. The last column counts attributes that belong to any
  // other NameID, so 0 means that the replaced names left no orphans.
  EXPECT_EQ(RunSqlite3(File(),
                       "SELECT (SELECT group_concat(SymbolID) FROM Symbol), "
                       "(SELECT group_concat(NameID) FROM Name), "
                       "(SELECT count(*) FROM Attribute), "
                       "(SELECT count(*) FROM Attribute WHERE NameID <> " +
                           std::to_string(set.Records[0].NameID) + ");"),
            "2|" + std::to_string(set.Records[0].NameID) + "|3|0\n");
  NameSetMap sets = Load();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(library_.ReadSymbol(sets.at(2)), "<Kestrolin/>");
}

TEST_F(SymbolLibraryFileTest, DeleteRemovesDrawingNamesAndAttributes) {
  library_.Create(path_);
  CLibraryStoreNameSet keep = TwoNameSymbol();
  library_.StoreSymbol(keep, "keep", NameInsert::Add);
  CLibraryStoreNameSet gone = TwoNameSymbol();
  library_.StoreSymbol(gone, "gone", NameInsert::Add);

  // The schema has no foreign keys, so nothing is removed by cascade; names and attributes have to
  // be deleted along with the drawing. What is left is one drawing, two names and three
  // attributes, all from the symbol that was kept.
  library_.DeleteSymbol(gone.SymbolID);
  EXPECT_EQ(RunSqlite3(File(),
                       "SELECT (SELECT count(*) FROM Symbol), (SELECT count(*) FROM Name), "
                       "(SELECT count(*) FROM Attribute);"),
            "1|2|3\n");
  EXPECT_EQ(Load().count(keep.SymbolID), 1u);
  // Deleting a symbol that is not stored changes nothing.
  const std::string before = Dump();
  library_.DeleteSymbol(-1);
  EXPECT_EQ(Dump(), before);
}

TEST_F(SymbolLibraryFileTest, CompactKeepsTheSymbols) {
  library_.Create(path_);
  CLibraryStoreNameSet set = TwoNameSymbol();
  library_.StoreSymbol(set, kDrawing, NameInsert::Add);
  library_.Compact();
  // Looking the set up under 1 also requires that compacting leaves the row ids alone.
  EXPECT_EQ(Load().at(1).Records.size(), 2u);
}

TEST_F(SymbolLibraryFileTest, OpeningAMissingLibraryFailsWithoutCreatingIt) {
  // SQLite can create a missing file on opening, so a mistyped path could leave an empty library
  // behind. Loading must fail instead, and the file must still not exist.
  EXPECT_EQ(ErrorOf([&] { Load(); }), L"SQLITE_CANTOPEN[14]: unable to open database file");
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SymbolLibraryFileTest, FilesThatAreNoLibraryFailToOpenWithTheirError) {
  // A fixed seed gives the same bytes in every run.
  std::mt19937 random(13);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  const struct {
    const char* name;
    std::string content;
    const wchar_t* error;
  } cases[] = {
      {"random bytes", noise, L"UNKNOWN_ERROR[26]: file is not a database"},
      {"empty file", "", L"SQLITE_ERROR[1]: no such table: Name"},
  };
  for (const auto& c : cases) {
    library_test::WriteFileBytes(File(), c.content);
    EXPECT_EQ(ErrorOf([&] { Load(); }), c.error) << c.name;
    // A failed load must not write to a file that belongs to something else.
    EXPECT_EQ(library_test::ReadFileBytes(File()), c.content) << c.name;
  }
}

TEST_F(SymbolLibraryFileTest, LibraryMadeByHandOpensAndLists) {
  MakeByHand(
      "INSERT INTO Symbol VALUES (7, '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolin/>');\n"
      "INSERT INTO Name (NameID, Name, SymbolID, Type, Reference, ppp, Description, SimFile, "
      "ShowName, ShowRef, DefRotate) VALUES (5, '按键', 7, 0, 'K?', 1, 'Push key', 'Key.dll', 1, "
      "0, 2);\n");
  // Makes sure the premise holds: the shell made a UTF-8 file, unlike the UTF-16 ones from Create,
  // and the text must read the same from both.
  ASSERT_EQ(RunSqlite3(File(), "PRAGMA encoding;"), "UTF-8\n");
  NameSetMap sets;
  library_.LoadNames(path_, sets, nullptr);
  ASSERT_EQ(sets.size(), 1u);
  CLibraryStoreNameSet& set = sets.at(7);
  ASSERT_EQ(set.Records.size(), 1u);
  EXPECT_EQ(set.Records[0].Name, L"按键");
  EXPECT_EQ(set.Records[0].Reference, L"K?");
  EXPECT_EQ(set.Records[0].SimFile, L"Key.dll");
  EXPECT_EQ(set.Records[0].NameID, 5);
  EXPECT_EQ(set.DefRotate, 2);
  // A drawing stored as text comes back as its UTF-8 bytes.
  EXPECT_EQ(library_.ReadSymbol(set), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kestrolin/>");

  // And the program writes into such a file as well.
  set.Records[0].Description = L"轻触开关";
  library_.StoreSymbol(set, kDrawing, NameInsert::Replace);
  // The store gave the set a new SymbolID, so the lookup uses the set's own value and not 7.
  EXPECT_EQ(Load().at(set.SymbolID).Records[0].Description, L"轻触开关");
}

TEST_F(SymbolLibraryFileTest, RowsMapToSetsAsTheFileHoldsThem) {
  MakeByHand(
      "INSERT INTO Name (NameID, Name, SymbolID, Type, ppp, DefRotate) VALUES (1, 'a', 1, 0, 300, "
      "1);\n"
      "INSERT INTO Name (NameID, Name, SymbolID, Type, ppp, DefRotate) VALUES (2, 'b', 1, 0, 9, "
      "2);\n"
      "INSERT INTO Name (NameID, Name, SymbolID, Type) VALUES (3, 'hidden', 1, 1);\n"
      "INSERT INTO Name (NameID, Type) VALUES (4, 0);\n"
      "INSERT INTO Attribute (NameID, AttName) VALUES (1, 'second');\n"
      "INSERT INTO Attribute (NameID, AttName) VALUES (2, 'other');\n"
      "INSERT INTO Attribute (AttributeID, NameID, AttName) VALUES (0, 1, 'first');\n");
  NameSetMap sets;
  library_.LoadNames(path_, sets, nullptr);
  // Four rows give two sets: rows 1 and 2 share symbol 1, row 3 has another Type and is not
  // listed, and row 4 has no SymbolID.
  ASSERT_EQ(sets.size(), 2u);
  CLibraryStoreNameSet& set = sets.at(1);
  // The first row of a symbol gives ppp (low 8 bits) and DefRotate.
  EXPECT_EQ(set.ppp, 300 & 0xFF);
  EXPECT_EQ(set.DefRotate, 1);
  ASSERT_EQ(set.Records.size(), 2u);
  EXPECT_EQ(set.Records[1].Name, L"b");

  // NULL reads as 0 or empty text; a NULL SymbolID files the row under 0.
  const CLibraryStoreNameSet& nulls = sets.at(0);
  EXPECT_EQ(nulls.ppp, 0);
  EXPECT_EQ(nulls.Records[0].Name, L"");
  EXPECT_EQ(nulls.Records[0].ShowName, 0);

  // Attributes come in row-id order; a missing Symbol row is an empty drawing.
  EXPECT_EQ(library_.ReadSymbol(set), "");
  // The row named first was inserted last but has AttributeID 0, so it comes before the row with
  // id 1.
  ASSERT_EQ(set.Records[0].Attributes.size(), 2u);
  EXPECT_EQ(set.Records[0].Attributes[0].Name, L"first");
  EXPECT_EQ(set.Records[0].Attributes[1].Name, L"second");

  // Storing the symbol again also removes its names of another type.
  library_.StoreSymbol(set, kDrawing, NameInsert::Replace);
  // Row 4 belongs to no symbol and stays, but its Name is NULL and group_concat skips it, so the
  // line is blank. The new names get ids from 5 upward, outside this query.
  EXPECT_EQ(RunSqlite3(File(), "SELECT group_concat(Name) FROM Name WHERE NameID < 5;"), "\n");
  // These survive only because ReadSymbol loaded them into the set before the store deleted the
  // old rows.
  EXPECT_EQ(RunSqlite3(File(), "SELECT group_concat(AttName) FROM Attribute;"),
            "first,second,other\n");
}

TEST_F(SymbolLibraryFileTest, ColumnNamesMustMatchExactlyOnceARowIsRead) {
  RunSqlite3(File(),
             "CREATE TABLE Name (NameID, name, SymbolID, Type, Reference, ppp, Description, "
             "SimType, SimFile, SimExtra, ShowName, ShowRef, DefRotate);\n");
  // SQLite ignores case in column names, so the query itself runs, and an empty table loads
  // without complaint. The lookup of a column by its exact name happens once a row is read, and
  // there the lower-case name does not match.
  EXPECT_TRUE(Load().empty());
  RunSqlite3(File(), "INSERT INTO Name (Type) VALUES (0);\n");
  EXPECT_EQ(ErrorOf([&] { Load(); }), L"CPPSQLITE_ERROR[1000]: Invalid field name requested");
}

TEST_F(SymbolLibraryFileTest, EveryCallWithoutConnectionFailsAsNotOpen) {
  CLibraryStoreNameSet set = TwoNameSymbol();
  // An id that looks stored, so that ReadSymbol has to go to the database. It also lets the last
  // line check that the failed store did not change it.
  set.SymbolID = 1;
  const std::wstring notOpen = L"CPPSQLITE_ERROR[1000]: Database not open";
  EXPECT_EQ(ErrorOf([&] { library_.StoreSymbol(set, kDrawing, NameInsert::Add); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { library_.DeleteSymbol(1); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { library_.ReadSymbol(set); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { library_.Compact(); }), notOpen);
  EXPECT_EQ(set.SymbolID, 1);
}

// A store that fails half-way leaves the file and the caller's set as they
// were, and storing the set again afterwards stores it once.
class FailedStoreTest : public SymbolLibraryFileTest {
 protected:
  void SetUp() override {
    library_.Create(path_);
    symbol_ = TwoNameSymbol();
    // In a new library this store gets SymbolID 1 and NameIDs 1 and 2, the values the check below
    // expects to find unchanged.
    library_.StoreSymbol(symbol_, kDrawing, NameInsert::Add);
  }

  void ExpectStoreFailsUnchanged(const std::wstring& error) {
    const std::string before = Dump();
    // The edit is made only in memory and stays there after the failure, so a later retry can be
    // recognised by it.
    symbol_.Records[0].Description = L"edited";
    EXPECT_EQ(ErrorOf([&] { library_.StoreSymbol(symbol_, "new drawing", NameInsert::Replace); }),
              error);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(symbol_.SymbolID, 1);
    EXPECT_EQ(symbol_.Records[0].NameID, 1);
    EXPECT_EQ(symbol_.Records[1].NameID, 2);
  }

  CLibraryStoreNameSet symbol_;
};

TEST_F(FailedStoreTest, TriggerErrorHalfWayLeavesTheLibraryAsItWas) {
  // The attribute with id 100 is the third of the first name, so the store has already written
  // rows when the trigger stops it. The trigger must exist before the first dump is taken, because
  // a dump includes it.
  RunSqlite3(File(),
             "CREATE TRIGGER fail BEFORE INSERT ON Attribute WHEN NEW.AttID = 100 "
             "BEGIN SELECT RAISE(ABORT, 'injected'); END;\n");
  ExpectStoreFailsUnchanged(L"SQLITE_CONSTRAINT[19]: injected");
  EXPECT_FALSE(symbol_.Records.empty());

  // Another symbol now gets the row ids the failed store had used.
  CLibraryStoreNameSet other;
  other.Records = {Record(L"other", L"")};
  library_.StoreSymbol(other, "other", NameInsert::Add);
  // The rollback frees the id the failed store had used, and this symbol receives it. Had symbol_
  // kept that id, the retry below would replace this symbol instead of its own old version.
  EXPECT_EQ(other.SymbolID, 2);

  RunSqlite3(File(), "DROP TRIGGER fail;\n");
  library_.StoreSymbol(symbol_, "new drawing", NameInsert::Replace);
  NameSetMap sets = Load();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets.at(other.SymbolID).Records[0].Name, L"other");
  EXPECT_EQ(sets.at(symbol_.SymbolID).Records[0].Description, L"edited");
  // Two drawings in all: the retry removed the old version and added the new one once.
  EXPECT_EQ(RunSqlite3(File(), "SELECT count(*) FROM Symbol;"), "2\n");
}

TEST_F(FailedStoreTest, ReadOnlyFileLeavesTheLibraryAsItWas) {
  // A connection opened before the file is protected could still write to it, so it is closed here
  // and opened again afterwards.
  library_.Close();
  const library_test::WriteProtection readOnly(File());
  // Root may write despite the file's permissions, and then there would be no error to test.
  if (!readOnly.Effective()) GTEST_SKIP() << "cannot make a file read-only for root here";
  NameSetMap sets;
  // Called for the connection only; the sets are not used. SQLite falls back to reading when a
  // file cannot be opened for writing, so loading works and the error waits for the first write.
  library_.LoadNames(path_, sets, nullptr);
  ExpectStoreFailsUnchanged(L"SQLITE_READONLY[8]: attempt to write a readonly database");
  const std::string before = Dump();
  EXPECT_EQ(ErrorOf([&] { library_.DeleteSymbol(1); }),
            L"SQLITE_READONLY[8]: attempt to write a readonly database");
  EXPECT_EQ(Dump(), before);
}

}  // namespace
