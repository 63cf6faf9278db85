/*
 * Reads and writes the Name, Symbol and Attribute tables of a library over one connection. Loading
 * has two stages: LoadNames groups the Name rows into sets by SymbolID, and ReadSymbol later
 * fetches one set's attributes and drawing. Changes to tables and rows go through
 * RunInTransaction, while Compact runs outside a transaction. Storing updates no row in place:
 * StoreSymbol inserts new rows and deletes the old ones, so the set gets its SymbolID and NameIDs
 * anew each time.
 */
#include "library/symbol_library_file.h"

#include <vector>

#include "platform/format.h"

namespace {

// The statements of a library, exactly as every program that shares these
// files runs them. "%d" takes a 32-bit id; every text goes in as a parameter.
constexpr const char* kSchema[] = {
    "CREATE TABLE [Name] ([NameID] INTEGER PRIMARY KEY,[Name] TEXT,[SymbolID] INTEGER,"
    "[Type] INTEGER,[Reference] TEXT,[ppp] INTEGER,[Description] TEXT,[SimType] TEXT,"
    "[SimFile] TEXT,[SimExtra] TEXT,[Reserve1] TEXT,[Reserve2] TEXT,[Reserve3] TEXT,"
    "[Reserve4] TEXT,[Reserve5] TEXT,[ShowName] INTEGER,[ShowRef] INTEGER,[DefRotate] INTEGER)",
    "CREATE TABLE [Symbol] ([SymbolID] INTEGER PRIMARY KEY,[Data] TEXT)",
    "CREATE TABLE [Attribute] ([AttributeID] INTEGER PRIMARY KEY,[NameID] INTEGER,"
    "[AttName] TEXT,[AttValue] TEXT,[AttExtra] TEXT,[AttDescription] TEXT,[AttID] INTEGER,"
    "[ShowAtt] INTEGER,[PropAtt] INTEGER)",
    "CREATE INDEX [idx_NameID] ON [Attribute] ( [NameID] )",
};
// InsertNames writes 0 as the Type of its rows; a row with another Type is not loaded.
constexpr char kSelectNames[] = "SELECT * FROM [Name] WHERE [Type]=0";
constexpr char kSelectAttributes[] = "SELECT * FROM [Attribute] WHERE [NameID]=%d";
constexpr char kSelectDrawing[] = "SELECT [Data] FROM [Symbol] WHERE [SymbolID]=%d";
constexpr char kBegin[] = "BEGIN TRANSACTION";
constexpr char kCommit[] = "COMMIT TRANSACTION";
constexpr char kRollback[] = "ROLLBACK TRANSACTION";
constexpr char kInsertSymbol[] = "INSERT INTO [Symbol] ( [Data] ) VALUES (?)";
constexpr char kSelectNameIds[] = "SELECT NameID FROM [Name] WHERE [SymbolID]=%d";
constexpr char kDeleteAttributes[] = "DELETE FROM [Attribute] WHERE [NameID]=%d";
constexpr char kDeleteNames[] = "DELETE FROM [Name] WHERE [SymbolID]=%d";
constexpr char kDeleteSymbol[] = "DELETE FROM [Symbol] WHERE [SymbolID]=%d";
// The two Name inserts differ only in the blank before [ShowName].
constexpr char kAddName[] =
    "INSERT INTO [Name] ([Name], [SymbolID], [Type], [Reference], [ppp], [Description], "
    "[SimType],[SimFile],[SimExtra],[Reserve1],[Reserve2],[Reserve3],[Reserve4],[Reserve5],"
    "[ShowName], [ShowRef], [DefRotate]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr char kReplaceName[] =
    "INSERT INTO [Name] ([Name], [SymbolID], [Type], [Reference], [ppp], [Description], "
    "[SimType],[SimFile],[SimExtra],[Reserve1],[Reserve2],[Reserve3],[Reserve4],[Reserve5], "
    "[ShowName], [ShowRef], [DefRotate]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr char kInsertAttribute[] =
    "INSERT INTO [Attribute] ([NameID], [AttName], [AttValue],[AttID],[AttDescription],"
    "[AttExtra],[PropAtt],[ShowAtt]) VALUES (?,?,?,?,?,?,?,?)";
constexpr char kVacuum[] = "VACUUM";

// Only a 32-bit number ever enters the SQL text this way, so nothing needs quoting.
std::string WithId(const char* statement, int32_t id) {
  return platform::FormatC(statement, static_cast<int>(id));
}

// Columns of a Name row, found by name once the query has a row.
struct NameColumns {
  // FieldIndex raises an error for a missing column, so a file with a different Name table fails
  // before any of its rows is taken. The order of the columns in the file does not matter.
  explicit NameColumns(const CSQLiteQuery& rows)
      : SymbolID(rows.FieldIndex("SymbolID")),
        ppp(rows.FieldIndex("ppp")),
        DefRotate(rows.FieldIndex("DefRotate")),
        Name(rows.FieldIndex("Name")),
        NameID(rows.FieldIndex("NameID")),
        Reference(rows.FieldIndex("Reference")),
        Description(rows.FieldIndex("Description")),
        SimType(rows.FieldIndex("SimType")),
        SimFile(rows.FieldIndex("SimFile")),
        SimExtra(rows.FieldIndex("SimExtra")),
        ShowName(rows.FieldIndex("ShowName")),
        ShowRef(rows.FieldIndex("ShowRef")) {}
  int SymbolID, ppp, DefRotate, Name, NameID, Reference, Description, SimType, SimFile, SimExtra,
      ShowName, ShowRef;
};

// Columns of an Attribute row.
struct AttributeColumns {
  explicit AttributeColumns(const CSQLiteQuery& rows)
      : AttName(rows.FieldIndex("AttName")),
        AttValue(rows.FieldIndex("AttValue")),
        AttID(rows.FieldIndex("AttID")),
        AttDescription(rows.FieldIndex("AttDescription")),
        AttExtra(rows.FieldIndex("AttExtra")),
        PropAtt(rows.FieldIndex("PropAtt")),
        ShowAtt(rows.FieldIndex("ShowAtt")) {}
  int AttName, AttValue, AttID, AttDescription, AttExtra, PropAtt, ShowAtt;
};

// The ids a store hands out, to give them back when the store fails.
struct StoredIds {
  // Must be built before the store changes the set, because InsertNames overwrites each NameID as
  // it goes.
  explicit StoredIds(const CLibraryStoreNameSet& set) : SymbolID(set.SymbolID) {
    for (const LibraryNameRecord& record : set.Records) NameIDs.push_back(record.NameID);
  }
  void Restore(CLibraryStoreNameSet& set) const {
    set.SymbolID = SymbolID;
    // Ids are matched to records by position, so records must not be reordered between the copy
    // and the restore.
    for (size_t i = 0; i < set.Records.size() && i < NameIDs.size(); ++i) {
      set.Records[i].NameID = NameIDs[i];
    }
  }
  int32_t SymbolID;
  std::vector<int32_t> NameIDs;
};

}  // namespace

std::wstring CSymbolLibraryFile::FileName(const std::wstring& path) { return path + L".lib"; }

template <typename Change>
void CSymbolLibraryFile::RunInTransaction(Change change) {
  db_.RefuseUnwritableFile();
  db_.Execute(kBegin);
  try {
    change();
    db_.Execute(kCommit);
  } catch (...) {
    // SQLite may already have ended the transaction after some failures.
    if (db_.InTransaction()) db_.Execute(kRollback);
    throw;
  }
}

void CSymbolLibraryFile::CreateFile(const std::wstring& file) {
  db_.OpenOrCreate(file);
  // All tables and the index are made in one transaction, so a failure leaves none of them behind.
  // In a file that already has these tables the first CREATE fails and the old contents stay. The
  // connection remains open either way.
  RunInTransaction([this] {
    for (const char* statement : kSchema) db_.Execute(statement);
  });
}

void CSymbolLibraryFile::LoadNames(const std::wstring& path, NameSetMap& sets,
                                   CLibraryStore* library) {
  // With a connection already open, `path` is not used and the rows come from that file.
  if (!db_.IsOpen()) db_.Open(FileName(path));
  CSQLiteQuery rows = db_.ExecQuery(kSelectNames);
  if (rows.Eof()) return;
  const NameColumns columns(rows);
  for (; !rows.Eof(); rows.NextRow()) {
    const int32_t symbolId = rows.GetInt(columns.SymbolID);
    // Rows of one symbol need not be adjacent. Rows with SymbolID 7, 9, 7 give two sets: set 7
    // with two records and set 9 with one.
    auto [entry, added] = sets.try_emplace(symbolId);
    CLibraryStoreNameSet& set = entry->second;
    if (added) {
      // The first row of a symbol gives its package data.
      set.SymbolID = symbolId;
      // Only the low byte is kept: a stored 258 becomes 2.
      set.ppp = static_cast<uint8_t>(rows.GetInt(columns.ppp) & 0xFF);
      set.DefRotate = rows.GetInt(columns.DefRotate);
      set.Library = library;
    }
    LibraryNameRecord& record = set.Records.emplace_back();
    record.Name = rows.GetText(columns.Name);
    record.NameID = rows.GetInt(columns.NameID);
    record.Reference = rows.GetText(columns.Reference);
    record.Description = rows.GetText(columns.Description);
    record.SimType = rows.GetText(columns.SimType);
    record.SimFile = rows.GetText(columns.SimFile);
    record.SimExtra = rows.GetText(columns.SimExtra);
    record.ShowName = rows.GetInt(columns.ShowName);
    record.ShowRef = rows.GetInt(columns.ShowRef);
    record.OwnerSet = &set;
    // The record's position within its set, counted from 0. The preview passes it on to choose the
    // name for which the symbol is created.
    record.Index = static_cast<int>(set.Records.size() - 1);
  }
}

void CSymbolLibraryFile::ReadAttributes(LibraryNameRecord& record) {
  // The fields are gathered apart from the record, so an error halfway leaves its attributes and
  // its loaded mark untouched.
  std::vector<SymbolField> fields;
  CSQLiteQuery rows = db_.ExecQuery(WithId(kSelectAttributes, record.NameID));
  if (!rows.Eof()) {
    const AttributeColumns columns(rows);
    for (; !rows.Eof(); rows.NextRow()) {
      SymbolField& field = fields.emplace_back();
      field.Name = rows.GetText(columns.AttName);
      field.Default = rows.GetText(columns.AttValue);
      field.Id = rows.GetInt(columns.AttID);
      field.Description = rows.GetText(columns.AttDescription);
      field.Extra = rows.GetText(columns.AttExtra);
      field.PropAtt = rows.GetInt(columns.PropAtt);
      field.ShowAtt = rows.GetInt(columns.ShowAtt);
    }
  }
  record.Attributes = std::move(fields);
  // Set even when no row was found, so a name without attributes is not queried again.
  record.AttributesLoaded = 1;
}

std::optional<std::string> CSymbolLibraryFile::ReadSymbol(CLibraryStoreNameSet& set) {
  // -1 marks a set that has no rows in the file yet.
  if (set.SymbolID == -1) return std::nullopt;
  set.LinkRecords();
  for (LibraryNameRecord& record : set.Records) {
    // Attributes already in memory are left alone, so changes made to them there survive this
    // call.
    if (record.AttributesLoaded == 0) ReadAttributes(record);
  }
  CSQLiteQuery drawing = db_.ExecQuery(WithId(kSelectDrawing, set.SymbolID));
  if (drawing.Eof()) return std::string();
  return drawing.GetBytes(drawing.FieldIndex("Data"));
}

// Runs inside the caller's transaction. Attribute rows know only their NameID, so the ids are
// collected and the attributes deleted while the Name rows still exist. An id without rows deletes
// nothing and raises no error.
void CSymbolLibraryFile::DeleteSymbolRows(int32_t symbolId) {
  std::vector<int32_t> nameIds;
  for (CSQLiteQuery rows = db_.ExecQuery(WithId(kSelectNameIds, symbolId)); !rows.Eof();
       rows.NextRow()) {
    nameIds.push_back(rows.GetInt(rows.FieldIndex("NameID")));
  }
  for (const int32_t nameId : nameIds) db_.Execute(WithId(kDeleteAttributes, nameId));
  db_.Execute(WithId(kDeleteNames, symbolId));
  db_.Execute(WithId(kDeleteSymbol, symbolId));
}

// Writes one Name row per record and the Attribute rows below it, reusing two prepared statements.
// The set must already carry its new SymbolID. Attributes are taken from memory alone, so they
// must have been read before a stored set is stored again.
void CSymbolLibraryFile::InsertNames(CLibraryStoreNameSet& set, NameInsert insert) {
  CSQLiteStatement name = db_.CompileStatement(insert == NameInsert::Add ? kAddName : kReplaceName);
  CSQLiteStatement attribute = db_.CompileStatement(kInsertAttribute);
  set.LinkRecords();
  for (LibraryNameRecord& record : set.Records) {
    name.Bind(1, record.Name);
    name.Bind(2, set.SymbolID);
    name.Bind(3, 0);
    name.Bind(4, record.Reference);
    name.Bind(5, set.ppp);
    name.Bind(6, record.Description);
    name.Bind(7, record.SimType);
    name.Bind(8, record.SimFile);
    name.Bind(9, record.SimExtra);
    // Parameters 10 to 14 are the columns Reserve1 to Reserve5.
    for (int reserve = 10; reserve <= 14; ++reserve) name.Bind(reserve, std::wstring_view());
    name.Bind(15, record.ShowName);
    name.Bind(16, record.ShowRef);
    name.Bind(17, set.DefRotate);
    name.Execute();
    // Must be read before the attributes are inserted, since each insert changes the last row id.
    record.NameID = static_cast<int32_t>(db_.LastRowId());
    for (const SymbolField& field : record.Attributes) {
      attribute.Bind(1, record.NameID);
      attribute.Bind(2, field.Name);
      attribute.Bind(3, field.Default);
      attribute.Bind(4, field.Id);
      attribute.Bind(5, field.Description);
      attribute.Bind(6, field.Extra);
      attribute.Bind(7, field.PropAtt);
      attribute.Bind(8, field.ShowAtt);
      attribute.Execute();
    }
  }
}

void CSymbolLibraryFile::StoreSymbol(CLibraryStoreNameSet& set, std::string_view drawing,
                                     NameInsert insert) {
  const StoredIds previous(set);
  try {
    RunInTransaction([&] {
      // The new drawing goes in before the old one is deleted. SQLite normally gives a new row the
      // highest id plus one: if the set holds 12 and that is the highest, the new row gets 13.
      // Deleting first would hand out 12 again.
      CSQLiteStatement symbol = db_.CompileStatement(kInsertSymbol);
      symbol.BindBlob(1, drawing);
      symbol.Execute();
      const auto symbolId = static_cast<int32_t>(db_.LastRowId());
      // The old drawing goes with its names, so no Symbol row is left unused.
      if (set.SymbolID != -1) DeleteSymbolRows(set.SymbolID);
      // InsertNames writes this id into each Name row, so it has to be set first.
      set.SymbolID = symbolId;
      InsertNames(set, insert);
    });
  } catch (...) {
    // The file kept the old rows; so must the set, or a retry would store the
    // symbol twice or delete rows that now belong to another symbol.
    previous.Restore(set);
    throw;
  }
}

void CSymbolLibraryFile::DeleteSymbol(int32_t symbolId) {
  RunInTransaction([&] { DeleteSymbolRows(symbolId); });
}

// VACUUM fails inside a transaction, so it cannot go through RunInTransaction and the check for a
// writable file is made here.
void CSymbolLibraryFile::Compact() {
  db_.RefuseUnwritableFile();
  db_.Execute(kVacuum);
}
