#include "library/sqlite_exception.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// Names of the primary result codes 0 to 25, indexed by code.
constexpr std::array<const wchar_t*, 26> kResultNames = {
    L"SQLITE_OK",       L"SQLITE_ERROR",     L"SQLITE_INTERNAL", L"SQLITE_PERM",
    L"SQLITE_ABORT",    L"SQLITE_BUSY",      L"SQLITE_LOCKED",   L"SQLITE_NOMEM",
    L"SQLITE_READONLY", L"SQLITE_INTERRUPT", L"SQLITE_IOERR",    L"SQLITE_CORRUPT",
    L"SQLITE_NOTFOUND", L"SQLITE_FULL",      L"SQLITE_CANTOPEN", L"SQLITE_PROTOCOL",
    L"SQLITE_EMPTY",    L"SQLITE_SCHEMA",    L"SQLITE_TOOBIG",   L"SQLITE_CONSTRAINT",
    L"SQLITE_MISMATCH", L"SQLITE_MISUSE",    L"SQLITE_NOLFS",    L"SQLITE_AUTH",
    L"SQLITE_FORMAT",   L"SQLITE_RANGE",
};

}  // namespace

CSQLiteException::CSQLiteException(int code, std::wstring_view message, int systemError)
    : code_(code),
      systemError_(systemError),
      text_(platform::FormatW(L"%s[%d]: %s", ErrorCodeName(code), code,
                              std::wstring(message).c_str())),
      what_(platform::WideToUtf8(text_)) {}

CSQLiteException CSQLiteException::FromDatabase(int code, sqlite3* db) {
  std::wstring message = platform::Utf8ToWideLenient(sqlite3_errmsg(db));
  // "disk I/O error" alone does not tell a full disk from a file-size limit.
  const int primary = code & 0xFF;
  int systemError = 0;
  if (primary == SQLITE_IOERR || primary == SQLITE_FULL) {
    systemError = sqlite3_system_errno(db);
    // A write that fails as a change is committed is not recorded there;
    // the database file keeps the error of its last failed call.
    if (systemError == 0) sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &systemError);
  }
  if (systemError != 0)
    message += L" (" + platform::Utf8ToWideLenient(std::strerror(systemError)) + L")";
  return CSQLiteException(code, message, systemError);
}

const wchar_t* CSQLiteException::ErrorCodeName(int code) {
  if (code >= 0 && code < static_cast<int>(kResultNames.size())) return kResultNames[code];
  switch (code) {
    case SQLITE_ROW:
      return L"SQLITE_ROW";
    case SQLITE_DONE:
      return L"SQLITE_DONE";
    case kSQLiteWrapperError:
      return L"CPPSQLITE_ERROR";
    default:
      return L"UNKNOWN_ERROR";
  }
}
