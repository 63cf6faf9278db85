// One connection to an SQLite database file, the only way the symbol
// libraries reach SQLite. Every failure raises CSQLiteException; text is the
// program's wide text, handed to SQLite as bound parameters only.
#pragma once

#include <cstdint>
#include <string>

#include "library/sqlite_query.h"
#include "library/sqlite_statement.h"

struct sqlite3;

class CSQLiteDatabase {
 public:
  // How long a statement waits for a lock another connection holds.
  static constexpr int kBusyTimeoutMs = 60000;

  CSQLiteDatabase() = default;
  ~CSQLiteDatabase();
  CSQLiteDatabase(const CSQLiteDatabase&) = delete;
  CSQLiteDatabase& operator=(const CSQLiteDatabase&) = delete;

  // Opens an existing database file for reading and writing (read-only when
  // the file cannot be written). A missing file is an error; it is never
  // created.
  void Open(const std::wstring& file);
  // Opens the file, creating it when missing. A new database stores its
  // text as UTF-16le.
  void OpenOrCreate(const std::wstring& file);
  // Closing a database that is not open does nothing.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // True between BEGIN and the COMMIT or ROLLBACK that ends it (also false
  // after SQLite rolled a failed transaction back by itself).
  bool InTransaction() const;
  // Raises SQLITE_READONLY, naming the file or folder and why, unless the
  // file and the folder it is in can both be written. A change writes a
  // journal beside the file before the file itself: one left there by a
  // change the file then refused can be rolled back by nobody, and every
  // reader of the file would fail on it.
  void RefuseUnwritableFile() const;

  // Runs a statement that returns no rows the caller wants.
  void Execute(const std::string& sql);
  // Runs a statement and stands on its first row (or at its end).
  CSQLiteQuery ExecQuery(const std::string& sql);
  // Prepares a statement with "?" parameters for binding.
  CSQLiteStatement CompileStatement(const std::string& sql);
  // Row id of the last row inserted through this connection.
  int64_t LastRowId() const;

 private:
  void Opened(int result, sqlite3* db);
  sqlite3* Handle() const;
  SQLiteStatementPtr Prepare(const std::string& sql) const;

  sqlite3* db_ = nullptr;
};
