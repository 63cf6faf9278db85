/*
 * Wraps one SQLite connection and turns its error codes into CSQLiteException. Both ways of
 * opening first close the present connection, refuse special files and finish in Opened, which
 * alone sets db_. Statements are compiled in Prepare and owned by a smart pointer, which Execute
 * drops after one step and which ExecQuery and CompileStatement pass on to the object they return.
 * Calls that need a connection get it through Handle, which throws when none is open.
 */
#include "library/sqlite_database.h"

#include <sqlite3.h>

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "library/sqlite_exception.h"
#include "platform/regular_file.h"
#include "platform/text_convert.h"

// sqlite3_open16 gives a new database the machine's UTF-16 byte order, and
// library files must hold UTF-16le to be interchangeable.
static_assert(std::endian::native == std::endian::little);

void SQLiteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

// A file name SQLite cannot be given is a file it cannot open.
std::string FileNameBytes(const std::wstring& file, std::string (*convert)(std::wstring_view)) {
  try {
    return convert(file);
  } catch (const platform::ConversionError&) {
    throw CSQLiteException(SQLITE_CANTOPEN, platform::Utf8ToWide(sqlite3_errstr(SQLITE_CANTOPEN)));
  }
}

// SQLite would open a pipe or a device and wait on it for good when it reads.
void RefuseSpecialFile(const std::string& name) {
  if (platform::IsSpecialFile(name))
    throw CSQLiteException(SQLITE_CANTOPEN, L"not a regular file");
}

}  // namespace

CSQLiteDatabase::~CSQLiteDatabase() {
  // Statements still alive keep the connection until they are finalized.
  sqlite3_close_v2(db_);
}

void CSQLiteDatabase::Open(const std::wstring& file) {
  Close();
  const std::string name = FileNameBytes(file, platform::WideToUtf8);
  RefuseSpecialFile(name);
  sqlite3* db = nullptr;
  // Without the create flag, a missing file is an error here instead of becoming a new, empty
  // database.
  const int result = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  Opened(result, db);
}

void CSQLiteDatabase::OpenOrCreate(const std::wstring& file) {
  Close();
  RefuseSpecialFile(FileNameBytes(file, platform::WideToUtf8));
  std::string name = FileNameBytes(file, platform::WideToUtf16Le);
  // UTF-16 text ends with a two-byte zero, while std::string itself guarantees only a single zero
  // byte after its content.
  name.append(2, '\0');
  sqlite3* db = nullptr;
  const int result = sqlite3_open16(name.data(), &db);
  Opened(result, db);
}

void CSQLiteDatabase::Opened(int result, sqlite3* db) {
  if (result != SQLITE_OK) {
    // The error is built before the close, because its message is read from the handle. SQLite
    // usually returns a handle even when opening fails, so it has to be closed here; db_ stays
    // null.
    const CSQLiteException error = CSQLiteException::FromDatabase(result, db);
    sqlite3_close(db);
    throw error;
  }
  db_ = db;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

void CSQLiteDatabase::Close() {
  if (db_ == nullptr) return;
  // Unlike the close in the destructor, this one fails while statements are not finalized. The
  // connection then remains open and db_ keeps it, so Close can be called again once they are
  // gone.
  const int result = sqlite3_close(db_);
  if (result != SQLITE_OK) throw CSQLiteException::FromDatabase(result, db_);
  db_ = nullptr;
}

bool CSQLiteDatabase::InTransaction() const {
  // SQLite switches autocommit off between BEGIN and the matching COMMIT or ROLLBACK.
  return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

void CSQLiteDatabase::RefuseUnwritableFile() const {
  sqlite3* db = Handle();
  // A connection SQLite opened read-only refuses every change before it
  // writes anything; a database in memory has no file.
  const char* file = sqlite3_db_filename(db, "main");
  if (sqlite3_db_readonly(db, "main") == 1 || file == nullptr || *file == '\0') return;
  const std::string_view name(file);
  const std::string::size_type slash = name.rfind('/');
  // "/lib/a.db" gives "/lib", "/a.db" gives "/", and a bare name gives the current folder.
  const std::string folder(slash == std::string::npos ? "."
                           : slash == 0              ? "/"
                                                     : name.substr(0, slash));
  // The folder must be writable as well, since SQLite creates its journal file beside the
  // database.
  for (const std::string& path : {std::string(name), folder}) {
    if (::access(path.c_str(), W_OK) != 0) {
      throw CSQLiteException(SQLITE_READONLY,
                             platform::Utf8ToWideLenient(path + ": " + std::strerror(errno)));
    }
  }
}

sqlite3* CSQLiteDatabase::Handle() const {
  if (db_ == nullptr) throw CSQLiteException(kSQLiteWrapperError, L"Database not open");
  return db_;
}

SQLiteStatementPtr CSQLiteDatabase::Prepare(const std::string& sql) const {
  sqlite3* db = Handle();
  sqlite3_stmt* statement = nullptr;
  // The tail pointer is null, so only the first statement of the text is compiled and anything
  // after it is ignored.
  const int result =
      sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
  SQLiteStatementPtr owned(statement);
  if (result != SQLITE_OK) throw CSQLiteException::FromDatabase(result, db);
  // SQLite reports success with a null statement when the text is empty or holds only a comment.
  if (statement == nullptr) {
    throw CSQLiteException(kSQLiteWrapperError, L"Null Virtual Machine pointer");
  }
  return owned;
}

void CSQLiteDatabase::Execute(const std::string& sql) {
  const SQLiteStatementPtr statement = Prepare(sql);
  const int result = sqlite3_step(statement.get());
  // A row counts as success too: a statement that returns rows is stepped once and its result
  // dropped.
  if (result != SQLITE_DONE && result != SQLITE_ROW) {
    throw CSQLiteException::FromDatabase(result, db_);
  }
}

CSQLiteQuery CSQLiteDatabase::ExecQuery(const std::string& sql) {
  SQLiteStatementPtr statement = Prepare(sql);
  return CSQLiteQuery(db_, std::move(statement));
}

CSQLiteStatement CSQLiteDatabase::CompileStatement(const std::string& sql) {
  SQLiteStatementPtr statement = Prepare(sql);
  return CSQLiteStatement(db_, std::move(statement));
}

// Gives 0 when nothing has been inserted on this connection yet.
int64_t CSQLiteDatabase::LastRowId() const { return sqlite3_last_insert_rowid(Handle()); }
