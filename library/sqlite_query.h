// The rows of one SQLite statement, read forward. Columns are found by their
// exact names; NULL reads as 0 or as empty text.
#pragma once

#include <string>
#include <string_view>

#include "library/sqlite_statement_ptr.h"

struct sqlite3;

class CSQLiteQuery {
 public:
  bool Eof() const { return eof_; }
  void NextRow();

  // Index of the first column of this exact name (case included).
  int FieldIndex(std::string_view name) const;
  int GetInt(int field) const;
  std::wstring GetText(int field) const;
  // A BLOB's bytes as stored; any other value as its UTF-8 text.
  std::string GetBytes(int field) const;

 private:
  friend class CSQLiteDatabase;
  CSQLiteQuery(sqlite3* db, SQLiteStatementPtr statement);
  void Step();
  void CheckField(int field) const;

  sqlite3* db_;
  SQLiteStatementPtr statement_;
  bool eof_ = false;
};
