/*
 * Tests the wrapper around SQLite, mainly how failures become CSQLiteException and how values pass
 * through statements and queries. Calls that should fail run inside ErrorOf, which turns the
 * exception into text to compare. The table tests share a new database with one two-column table;
 * they compile an insert, bind and execute it, then step through the rows of a query.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "library/sqlite_database.h"
#include "library/sqlite_exception.h"
#include "library_test_support.h"

namespace {

using library_test::TempDir;

// The text of the error `action` raises, or "no error".
std::wstring ErrorOf(const std::function<void()>& action) {
  // Only the wrapper's own exception is turned into text; any other type escapes and fails the
  // test.
  try {
    action();
  } catch (const CSQLiteException& e) {
    return e.ErrorMessage();
  }
  return L"no error";
}

// Codes without a name in the wrapper, such as 26 and -1, read UNKNOWN_ERROR but keep their
// number. 1000 is the wrapper's own code for errors that SQLite didn't report. An empty message
// still leaves the colon and space.
TEST(SQLiteException, TextNamesTheCodeThenTheMessage) {
  const struct {
    int code;
    const wchar_t* text;
  } cases[] = {
      {0, L"SQLITE_OK[0]: m"},
      {1, L"SQLITE_ERROR[1]: m"},
      {14, L"SQLITE_CANTOPEN[14]: m"},
      {19, L"SQLITE_CONSTRAINT[19]: m"},
      {25, L"SQLITE_RANGE[25]: m"},
      {26, L"UNKNOWN_ERROR[26]: m"},
      {100, L"SQLITE_ROW[100]: m"},
      {101, L"SQLITE_DONE[101]: m"},
      {1000, L"CPPSQLITE_ERROR[1000]: m"},
      {-1, L"UNKNOWN_ERROR[-1]: m"},
  };
  for (const auto& c : cases) {
    const CSQLiteException error(c.code, L"m");
    EXPECT_EQ(error.ErrorMessage(), c.text);
    EXPECT_EQ(error.ErrorCode(), c.code);
  }
  EXPECT_EQ(CSQLiteException(1, L"").ErrorMessage(), L"SQLITE_ERROR[1]: ");
  EXPECT_EQ(CSQLiteException(1, L"没有表").ErrorMessage(), L"SQLITE_ERROR[1]: 没有表");
  EXPECT_STREQ(CSQLiteException(1, L"没有表").what(), "SQLITE_ERROR[1]: 没有表");
}

TEST(SQLiteDatabase, EveryCallOnAClosedDatabaseFails) {
  CSQLiteDatabase db;
  const std::wstring notOpen = L"CPPSQLITE_ERROR[1000]: Database not open";
  EXPECT_EQ(ErrorOf([&] { db.Execute("BEGIN TRANSACTION"); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { db.ExecQuery("SELECT 1"); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { db.CompileStatement("SELECT ?"); }), notOpen);
  EXPECT_EQ(ErrorOf([&] { db.LastRowId(); }), notOpen);
  // Closing a database that was never opened is allowed, and asking for the transaction state
  // answers false instead of throwing.
  EXPECT_EQ(ErrorOf([&] { db.Close(); }), L"no error");
  EXPECT_FALSE(db.InTransaction());
}

TEST(SQLiteDatabase, OpenNeverCreatesAMissingFile) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "missing.db";
  CSQLiteDatabase db;
  EXPECT_EQ(ErrorOf([&] { db.Open(library_test::Wide(file)); }),
            L"SQLITE_CANTOPEN[14]: unable to open database file");
  EXPECT_FALSE(db.IsOpen());
  // The failed call must not leave an empty file behind; creating one is left to OpenOrCreate.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SQLiteDatabase, CreatedDatabaseStoresTextAsUtf16le) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "新建.db";
  CSQLiteDatabase db;
  db.OpenOrCreate(library_test::Wide(file));
  // SQLite fixes the encoding when the first content is written, so a table is needed before it
  // can be checked. The database is then closed so that the separate sqlite3 run reads a finished
  // file.
  db.Execute("CREATE TABLE t (a)");
  db.Close();
  EXPECT_EQ(library_test::RunSqlite3(file, "PRAGMA encoding;"), "UTF-16le\n");
}

class SQLiteTable : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.OpenOrCreate(library_test::Wide(dir_.path() / "t.db"));
    // NOT NULL on the first column gives the tests a constraint to violate.
    db_.Execute("CREATE TABLE t (a NOT NULL, b)");
  }

  // Members are destroyed in reverse order, so the database goes before the folder that holds its
  // file.
  TempDir dir_;
  CSQLiteDatabase db_;
};

TEST_F(SQLiteTable, TextRoundTripsThroughBoundParameters) {
  // A quote and a semicolon stay data: text never becomes part of the SQL.
  const std::wstring text = L"共阳 \U0001F600 '); DROP TABLE t; --";
  CSQLiteStatement insert = db_.CompileStatement("INSERT INTO t (a, b) VALUES (?, ?)");
  // Parameters count from 1, while result columns count from 0.
  insert.Bind(1, text);
  insert.Bind(2, -7);
  insert.Execute();
  EXPECT_EQ(db_.LastRowId(), 1);

  CSQLiteQuery rows = db_.ExecQuery("SELECT a, b, NULL AS c FROM t");
  ASSERT_FALSE(rows.Eof());
  EXPECT_EQ(rows.GetText(rows.FieldIndex("a")), text);
  EXPECT_EQ(rows.GetInt(rows.FieldIndex("b")), -7);
  // NULL is no error when read: it gives an empty text or 0, so a caller can't tell it from those
  // values.
  EXPECT_EQ(rows.GetText(rows.FieldIndex("c")), L"");
  EXPECT_EQ(rows.GetInt(rows.FieldIndex("c")), 0);
  rows.NextRow();
  EXPECT_TRUE(rows.Eof());
}

TEST_F(SQLiteTable, BytesOfABlobAreRawAndOfTextAreUtf8) {
  // The length is given because the zero byte would otherwise end the string after "x". The five
  // bytes are x, 0, FF, a space and y.
  const std::string blob("x\0\xFF y", 5);
  CSQLiteStatement insert = db_.CompileStatement("INSERT INTO t (a) VALUES (?)");
  insert.BindBlob(1, blob);
  insert.Execute();
  // The same statement is bound and run three times. SQLite refuses to bind to a statement that
  // has run and not been reset, so the wrapper has to reset it in between.
  insert.Bind(1, L"仿真");
  insert.Execute();
  insert.BindBlob(1, "");
  insert.Execute();

  CSQLiteQuery rows = db_.ExecQuery("SELECT a FROM t");
  EXPECT_EQ(rows.GetBytes(0), blob);
  rows.NextRow();
  // Two characters give six bytes, three each in UTF-8, although the database stores its text as
  // UTF-16.
  EXPECT_EQ(rows.GetBytes(0), "\xE4\xBB\xBF\xE7\x9C\x9F");
  rows.NextRow();
  EXPECT_EQ(rows.GetBytes(0), "");
  EXPECT_EQ(rows.GetText(0), L"");
}

TEST_F(SQLiteTable, ColumnsAreFoundByExactNameAndValidIndex) {
  CSQLiteStatement insert = db_.CompileStatement("INSERT INTO t (a) VALUES (?)");
  insert.Bind(1, 1);
  insert.Execute();
  CSQLiteQuery rows = db_.ExecQuery("SELECT a, b FROM t");
  EXPECT_EQ(rows.FieldIndex("b"), 1);
  // SQL itself ignores the case of column names, but FieldIndex doesn't. With two columns the
  // valid indexes are 0 and 1, so 2 and -1 are the nearest wrong ones.
  EXPECT_EQ(ErrorOf([&] { rows.FieldIndex("A"); }),
            L"CPPSQLITE_ERROR[1000]: Invalid field name requested");
  EXPECT_EQ(ErrorOf([&] { rows.GetInt(2); }),
            L"CPPSQLITE_ERROR[1000]: Invalid field index requested");
  EXPECT_EQ(ErrorOf([&] { rows.GetText(-1); }),
            L"CPPSQLITE_ERROR[1000]: Invalid field index requested");
}

TEST_F(SQLiteTable, FailuresCarryTheirResultAndMessage) {
  // The cases share this statement and run in table order. None of the binds succeeds, so its one
  // parameter is still NULL when Execute runs, and that causes the constraint error. A successful
  // bind placed before it would change the result.
  CSQLiteStatement insert = db_.CompileStatement("INSERT INTO t (a) VALUES (?)");
  const struct {
    std::function<void()> action;
    const wchar_t* text;
  } cases[] = {
      {[&] { insert.Bind(3, L"x"); }, L"SQLITE_RANGE[25]: Error binding string param"},
      {[&] { insert.Bind(3, 1); }, L"SQLITE_RANGE[25]: Error binding int param"},
      {[&] { insert.BindBlob(3, "x"); }, L"SQLITE_RANGE[25]: Error binding blob param"},
      {[&] { insert.Bind(1, std::wstring(1, wchar_t(0xD800))); },
       L"CPPSQLITE_ERROR[1000]: Error binding string param"},
      {[&] { insert.Execute(); }, L"SQLITE_CONSTRAINT[19]: NOT NULL constraint failed: t.a"},
      {[&] { db_.ExecQuery("SELECT * FROM missing"); }, L"SQLITE_ERROR[1]: no such table: missing"},
      {[&] { db_.Execute("COMMIT TRANSACTION"); },
       L"SQLITE_ERROR[1]: cannot commit - no transaction is active"},
      {[&] { db_.Execute(" "); }, L"CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.action), c.text);
}

// The state changes with plain SQL passed to Execute; there is no separate call to begin or end a
// transaction here.
TEST_F(SQLiteTable, TransactionStateFollowsBeginAndRollback) {
  EXPECT_FALSE(db_.InTransaction());
  db_.Execute("BEGIN TRANSACTION");
  EXPECT_TRUE(db_.InTransaction());
  db_.Execute("ROLLBACK TRANSACTION");
  EXPECT_FALSE(db_.InTransaction());
}

}  // namespace
