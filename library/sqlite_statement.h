// A prepared SQLite statement with "?" parameters: bind, then execute once.
// After Execute the statement may be bound and executed again.
#pragma once

#include <string_view>

#include "library/sqlite_statement_ptr.h"

struct sqlite3;

class CSQLiteStatement {
 public:
  // Parameters are numbered from 1; every value is copied by SQLite.
  void Bind(int param, std::wstring_view text);
  void Bind(int param, int value);
  void BindBlob(int param, std::string_view bytes);
  void Execute();

 private:
  friend class CSQLiteDatabase;
  CSQLiteStatement(sqlite3* db, SQLiteStatementPtr statement);

  sqlite3* db_;
  SQLiteStatementPtr statement_;
};
