// A symbol library stored in an SQLite file (CSymbolLibraryFile). Failures
// of the file are reported to the user in the library's own words, naming
// its path and the database error; a create, store or delete that fails
// first says in Chinese which library refused and why. A failed store or
// delete leaves the library as it was: open, with the names it listed. The
// operation then ends as described with each function.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "library/library_store.h"
#include "library/symbol_library_file.h"
#include "platform/file_replacement.h"

class CSQLiteException;
class CXMLWriter;

class CLibrarySQLite : public CLibraryStore {
 public:
  // An empty library: no sets, path "默认", no connection.
  explicit CLibrarySQLite(ILibraryHost& host) : CLibraryStore(host) {}
  ~CLibrarySQLite() override;

  // Null also when the library's tables cannot be read; LastReadError()
  // then says why.
  std::unique_ptr<CStreamMemory> ReadSymbolStream(CLibraryStoreNameSet* set) override;
  // The database's message for the last ReadSymbolStream that failed on it;
  // empty after one that did not.
  const std::wstring& LastReadError() const { return readError_; }
  // Empties the sets and reads the names of path + ".lib" into them. A
  // missing file is reported, never created. On failure the connection is
  // closed and the sets read so far stay.
  bool Open(const std::wstring& path) override;
  bool Compact() override;
  int SpareA() override { return 0; }
  int SpareB() override { return 0; }
  // Removes the symbol's rows, then reloads.
  void DeleteSymbol(CLibraryStoreNameSet* set) override;
  bool ReplaceSymbol(CLibraryStoreNameSet* set, CKestrolinMultiSymbolDoc& symbol) override;
  bool AddSymbol(CLibraryStoreNameSet* set, CKestrolinMultiDoc& design) override;
  bool ReplaceSymbolGraphics(CLibraryStoreNameSet* set, CKestrolinMultiSymbolDoc& symbol) override;
  void OnIdle() override {}
  // Makes path + ".lib" a new, empty library and keeps it open.
  bool Create(const std::wstring& path) override;
  // Makes a new, empty library that takes the place of path + ".lib" only
  // once it is whole, as a save does (platform::FileReplacement): it is made
  // in a temporary file of its own beside that file, and is this library,
  // known by `path`, until CommitReplacement puts it in the file's place.
  // Until then the file stays as it was; the temporary file goes with the
  // library, or with its next Create or Open of another path. A name that
  // is a link replaces the file it points to; one that is no regular file
  // (a folder, a pipe) is refused. False after a reported failure.
  bool CreateReplacement(const std::wstring& path);
  // Closes the library made by CreateReplacement, puts its file in place
  // and opens it there. False after a reported failure.
  bool CommitReplacement();

  // Writes the drawing with `writeDrawing` (after the XML declaration) and
  // stores it with the set's names and attributes as the set's symbol,
  // replacing the drawing and names stored before under its SymbolID; then
  // reloads the library. The set receives its new SymbolID and NameIDs, and
  // keeps its old ones when the store fails. True when stored; a failure has
  // been reported, and the library is not reloaded unless it had no
  // connection.
  bool StoreSymbol(CLibraryStoreNameSet& set, const std::function<void(CXMLWriter&)>& writeDrawing,
                   CSymbolLibraryFile::NameInsert insert);

 private:
  void Report(const wchar_t* format, const std::wstring& error);
  // `failed` names the library and the cause; `format` is the library's
  // own message, which takes the error's text.
  void ReportFailure(const wchar_t* failed, const wchar_t* cause, const wchar_t* format,
                     const std::wstring& error);
  void ReportWriteFailure(const wchar_t* failed, const wchar_t* format,
                          const CSQLiteException& error);
  // A new library (or its replacement file) that could not be made or put
  // in place.
  void ReportCreateFailure(const CSQLiteException& error);
  void ReportReplacementFailure(const platform::FileReplacement& replacement);

  // The file the connection is for: path + ".lib", or the temporary file
  // of a replacement.
  std::wstring FileName() const;
  // After a failed change: a library without a connection (its opening
  // failed) tries opening again; any other keeps the names it lists.
  void ReloadIfClosed();

  CSymbolLibraryFile file_;
  std::unique_ptr<platform::FileReplacement> replacement_;
  std::wstring readError_;
};
