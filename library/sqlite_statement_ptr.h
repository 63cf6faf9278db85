// Ownership of a prepared SQLite statement: finalized when its owner goes.
#pragma once

#include <memory>

struct sqlite3_stmt;

struct SQLiteStatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SQLiteStatementPtr = std::unique_ptr<sqlite3_stmt, SQLiteStatementFinalizer>;
