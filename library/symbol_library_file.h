// The SQLite file of one symbol library: its tables, the statements that read
// and write them and the transactions around every change. A symbol has one
// drawing (a Symbol row), one or more component names (Name rows) and each
// name's attributes (Attribute rows). The drawing is handed in and out as the
// bytes stored, UTF-8 symbol text that the document code writes and reads.
//
// Every operation raises CSQLiteException on failure; a failed change is
// rolled back and leaves the file as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/library_store_name_set.h"
#include "library/sqlite_database.h"

class CSymbolLibraryFile {
 public:
  // Which Name insert a store runs: one from a design's selection (Add) or
  // from a symbol document (Replace).
  enum class NameInsert { Add, Replace };

  // The file of a library known by its path without extension.
  static std::wstring FileName(const std::wstring& path);

  // Creates the tables of a new library in path + ".lib" (the file is made
  // when missing) and keeps the connection open.
  void Create(const std::wstring& path) { CreateFile(FileName(path)); }
  // The same in `file`, whatever its name.
  void CreateFile(const std::wstring& file);
  // Opens the connection to the library file `file`; a missing file is an
  // error and is not created.
  void OpenFile(const std::wstring& file) { db_.Open(file); }
  // Reads every Name row of type 0 into `sets`, opening path + ".lib" when no
  // connection is open. Rows of a SymbolID already in `sets` are appended to
  // that set; a new set gets `library` as its library. A missing file is an
  // error and is not created.
  void LoadNames(const std::wstring& path, NameSetMap& sets, CLibraryStore* library);
  // Reads the attributes of the set's records not loaded yet, then the
  // drawing: nullopt for an unstored set, empty bytes when its Symbol row is
  // missing.
  std::optional<std::string> ReadSymbol(CLibraryStoreNameSet& set);
  // Stores the set with `drawing` as a new symbol: new Symbol, Name and
  // Attribute rows, replacing the rows of the set's previous SymbolID. The set
  // receives the new SymbolID and NameIDs; after a failure it keeps its old
  // ones.
  void StoreSymbol(CLibraryStoreNameSet& set, std::string_view drawing, NameInsert insert);
  // Removes the symbol's drawing, names and their attributes.
  void DeleteSymbol(int32_t symbolId);
  // Rebuilds the file without its free pages.
  void Compact();

  void Close() { db_.Close(); }
  bool IsOpen() const { return db_.IsOpen(); }

 private:
  void ReadAttributes(LibraryNameRecord& record);
  void DeleteSymbolRows(int32_t symbolId);
  void InsertNames(CLibraryStoreNameSet& set, NameInsert insert);
  template <typename Change>
  void RunInTransaction(Change change);

  CSQLiteDatabase db_;
};
