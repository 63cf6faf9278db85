// Temporary folders and the sqlite3 shell for the library tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text_convert.h"
#include "tests/common/test_fonts.h"
#include "tests/common/write_protection.h"

namespace library_test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrolin-lib-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// For tests whose sheets measure text, in the test and in the tools it
// runs: the tests' own fonts, and fontconfig's matches (kept until the
// process ends) not taken for leaks.
inline void PinFontsForSheets() {
  testing_support::PinTestFonts();
  const std::string suppressions =
      std::string("suppressions=") + KESTROLIN_FIXTURES_DIR + "/sheets/lsan.supp" +
      ":print_suppressions=0";
  ::setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
}

// The program's wide form of a path (UTF-8 on disk), whatever the locale.
inline std::wstring Wide(const std::filesystem::path& path) {
  return platform::Utf8ToWide(path.string());
}

inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs the sqlite3 shell on `database` with `input` as its standard input and
// returns what it printed (standard error included). The temporary folder's
// names need no quoting beyond single quotes.
inline std::string RunSqlite3(const std::filesystem::path& database, const std::string& input) {
  const std::filesystem::path script = database.string() + ".sql";
  const std::filesystem::path output = database.string() + ".out";
  WriteFileBytes(script, input);
  const std::string command = "sqlite3 '" + database.string() + "' < '" + script.string() +
                              "' > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::string printed = ReadFileBytes(output);
  std::filesystem::remove(script);
  std::filesystem::remove(output);
  EXPECT_EQ(status, 0) << printed;
  return printed;
}

using testing_support::WriteProtection;

}  // namespace library_test
