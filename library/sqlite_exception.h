// The error every SQLite operation of a symbol library raises: a result code
// and the text "<code name>[<code>]: <message>" that ends each library error
// message shown to the user.
#pragma once

#include <exception>
#include <string>
#include <string_view>

struct sqlite3;

// Code of the wrapper's own errors ("Database not open", ...).
inline constexpr int kSQLiteWrapperError = 1000;

class CSQLiteException : public std::exception {
 public:
  CSQLiteException(int code, std::wstring_view message, int systemError = 0);

  int ErrorCode() const { return code_; }
  // The full text, "SQLITE_ERROR[1]: no such table: Name".
  const std::wstring& ErrorMessage() const { return text_; }
  const char* what() const noexcept override { return what_.c_str(); }
  // The errno of the file operation that failed (a write past the file-size
  // limit gives EFBIG); 0 when the error did not come from one.
  int SystemError() const { return systemError_; }

  // The error `code` with the connection's message for its last failure;
  // a failed read or write of the file also says why the system refused it.
  static CSQLiteException FromDatabase(int code, sqlite3* db);

  // "SQLITE_OK" ... "SQLITE_RANGE", "SQLITE_ROW", "SQLITE_DONE",
  // "CPPSQLITE_ERROR", or "UNKNOWN_ERROR" for any other code.
  static const wchar_t* ErrorCodeName(int code);

 private:
  int code_;
  int systemError_;
  std::wstring text_;
  std::string what_;
};
