/*
 * Steps a prepared statement through its rows and converts the current row's columns to the
 * program's types. The constructor already takes the first step, so a caller tests Eof before
 * reading and calls NextRow to go on. A failed step raises SQLite's own message; a wrong column
 * name or index raises the wrapper's error.
 */
#include "library/sqlite_query.h"

#include <sqlite3.h>

#include "library/sqlite_exception.h"
#include "platform/text_convert.h"

CSQLiteQuery::CSQLiteQuery(sqlite3* db, SQLiteStatementPtr statement)
    : db_(db), statement_(std::move(statement)) {
  Step();
}

void CSQLiteQuery::NextRow() {
  // Stepping a finished statement again would make SQLite run it from the start, so the end is
  // final here.
  if (!eof_) Step();
}

void CSQLiteQuery::Step() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return;
  if (result != SQLITE_DONE) throw CSQLiteException::FromDatabase(result, db_);
  eof_ = true;
}

int CSQLiteQuery::FieldIndex(std::string_view name) const {
  const int count = sqlite3_column_count(statement_.get());
  for (int field = 0; field < count; ++field) {
    const char* column = sqlite3_column_name(statement_.get(), field);
    if (column != nullptr && name == column) return field;
  }
  throw CSQLiteException(kSQLiteWrapperError, L"Invalid field name requested");
}

void CSQLiteQuery::CheckField(int field) const {
  if (field < 0 || field >= sqlite3_column_count(statement_.get())) {
    throw CSQLiteException(kSQLiteWrapperError, L"Invalid field index requested");
  }
}

int CSQLiteQuery::GetInt(int field) const {
  CheckField(field);
  return sqlite3_column_int(statement_.get(), field);
}

std::wstring CSQLiteQuery::GetText(int field) const {
  CheckField(field);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), field));
  // An SQL NULL comes back as a null pointer, from which no string may be built.
  if (text == nullptr) return {};
  // The size is asked for after the text, so it counts the bytes of the UTF-8 form, and text with
  // a zero character inside stays whole.
  return platform::Utf8ToWideLenient(
      std::string_view(text, sqlite3_column_bytes(statement_.get(), field)));
}

std::string CSQLiteQuery::GetBytes(int field) const {
  CheckField(field);
  // The pointer first, then the size of that same form of the value.
  const void* bytes = sqlite3_column_type(statement_.get(), field) == SQLITE_BLOB
                          ? sqlite3_column_blob(statement_.get(), field)
                          : sqlite3_column_text(statement_.get(), field);
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes),
                     sqlite3_column_bytes(statement_.get(), field));
}
