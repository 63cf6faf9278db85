/*
 * Binds values to a prepared statement and runs it, raising CSQLiteException for any result but
 * success. Execute also resets the statement, so one object can serve row after row; a parameter
 * keeps its value until it is bound again.
 */
#include "library/sqlite_statement.h"

#include <sqlite3.h>

#include "library/sqlite_exception.h"
#include "platform/text_convert.h"

namespace {

void CheckBind(int result, const wchar_t* message) {
  if (result != SQLITE_OK) throw CSQLiteException(result, message);
}

}  // namespace

CSQLiteStatement::CSQLiteStatement(sqlite3* db, SQLiteStatementPtr statement)
    : db_(db), statement_(std::move(statement)) {}

void CSQLiteStatement::Bind(int param, std::wstring_view text) {
  static constexpr wchar_t kMessage[] = L"Error binding string param";
  std::string utf8;
  try {
    utf8 = platform::WideToUtf8(text);
  } catch (const platform::ConversionError&) {
    // Text that cannot be converted reports the same message as a failed bind, but under the
    // wrapper's code.
    throw CSQLiteException(kSQLiteWrapperError, kMessage);
  }
  // SQLite must take its own copy, because utf8 is gone when this method returns.
  CheckBind(sqlite3_bind_text64(statement_.get(), param, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                                SQLITE_UTF8),
            kMessage);
}

void CSQLiteStatement::Bind(int param, int value) {
  CheckBind(sqlite3_bind_int(statement_.get(), param, value), L"Error binding int param");
}

void CSQLiteStatement::BindBlob(int param, std::string_view bytes) {
  // A null pointer would bind NULL; an empty drawing is an empty blob.
  CheckBind(sqlite3_bind_blob64(statement_.get(), param, bytes.empty() ? "" : bytes.data(),
                                bytes.size(), SQLITE_TRANSIENT),
            L"Error binding blob param");
}

void CSQLiteStatement::Execute() {
  const int result = sqlite3_step(statement_.get());
  // The reset comes before the check, so the statement can be used again even when the step
  // failed. A statement that returns a row counts as failed too, since only SQLITE_DONE passes.
  const int reset = sqlite3_reset(statement_.get());
  if (result != SQLITE_DONE || reset != SQLITE_OK) {
    throw CSQLiteException::FromDatabase(reset != SQLITE_OK ? reset : result, db_);
  }
}
