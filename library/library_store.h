// One open symbol library as the rest of the program sees it: the component
// names in memory, grouped by symbol, and everything done with a library
// (open, create, search, read a drawing, store, delete, compact). The
// operations that reach the file are those of the SQLite implementation,
// CLibrarySQLite; the searches over the names in memory are shared here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "library/library_store_name_set.h"

class CKestrolinMultiDoc;
class CKestrolinMultiSymbolDoc;
class CStreamMemory;
class ILibraryHost;
class IListControl;

class CLibraryStore {
 public:
  explicit CLibraryStore(ILibraryHost& host) : host_(host) {}
  // Tells the host before the names go.
  virtual ~CLibraryStore();
  CLibraryStore(const CLibraryStore&) = delete;
  CLibraryStore& operator=(const CLibraryStore&) = delete;

  // Adds "[" Name "] " Description for every record that matches `text` (and
  // has a model when bit 0 of `onlyWithModel` is set), symbols with the
  // highest SymbolID first; the record's address is the item value. The list
  // is not emptied first; `prefix` is not used.
  virtual void FillMatchList(std::wstring_view prefix, std::wstring_view text, IListControl& list,
                             int onlyWithModel);
  // Adds the Description of every matching record, symbols in ascending
  // SymbolID order, with the record's address as the item value.
  virtual void FillMatchListBox(std::wstring_view text, IListControl& list);
  virtual void FillMatchCombo(std::wstring_view text, IListControl& combo);
  // Stores into every record its owner set and index.
  virtual void RelinkRecords();
  // 1 when `set` is the address of one of this library's sets; `set` is
  // never dereferenced.
  virtual int OwnsNameSet(const CLibraryStoreNameSet* set) const;
  // Empties the sets, opens the library again with its own path and
  // refreshes the finder.
  virtual void Reload();
  // Writes an empty Library element to `file`; nothing when it cannot be
  // opened.
  virtual void ExportXml(const std::wstring& file);
  // Reads the Library element of `file` and stores nothing.
  virtual void ImportXml(const std::wstring& file);
  // The set's drawing in a new stream positioned at its start (empty when
  // the drawing row is missing), its records' attributes loaded; null for an
  // unstored set or when the file cannot be read.
  virtual std::unique_ptr<CStreamMemory> ReadSymbolStream(CLibraryStoreNameSet* set) = 0;
  virtual bool Open(const std::wstring& path) = 0;
  virtual bool Compact() = 0;
  virtual int SpareA() = 0;
  virtual int SpareB() = 0;
  virtual void DeleteSymbol(CLibraryStoreNameSet* set) = 0;
  // Each stores the set as a symbol, then reloads the library. True when
  // stored; a failure has been reported and the file, the set's ids and the
  // library's names are as they were. The set may be one of this library's
  // sets or a copy; either way the caller must not use the library's sets
  // afterwards.
  // The drawing is the document's symbol parts; the document is then no
  // longer modified.
  virtual bool ReplaceSymbol(CLibraryStoreNameSet* set, CKestrolinMultiSymbolDoc& symbol) = 0;
  // The drawing is the selected objects of the design's first sheet; the
  // design keeps its modified flag, since its file has not been written.
  virtual bool AddSymbol(CLibraryStoreNameSet* set, CKestrolinMultiDoc& design) = 0;
  // The same as ReplaceSymbol.
  virtual bool ReplaceSymbolGraphics(CLibraryStoreNameSet* set,
                                     CKestrolinMultiSymbolDoc& symbol) = 0;
  virtual void OnIdle() = 0;
  virtual bool Create(const std::wstring& path) = 0;

  // The number of records over all sets that match `text`.
  int CountMatches(std::wstring_view text);

  // The sets by SymbolID. Their addresses, and those of their records, are
  // valid until the next Reload or the library's destruction.
  NameSetMap NameSets;
  // The library's path without ".lib".
  std::wstring Path = L"默认";

 protected:
  // Empties NameSets, telling the host first when it held any.
  void ReleaseNameSets();

  ILibraryHost& host_;

 private:
  template <typename Sets, typename Visit>
  static void WalkRecords(Sets&& sets, Visit visit);
};

// Each symbol of `library` that has a name, from the highest SymbolID down,
// numbered n from 1, with the text "[n] name - description" of its first
// record; that record is relinked (index 0, owner its set) before `visit`.
void ForEachNumberedSymbol(
    CLibraryStore& library,
    const std::function<void(const std::wstring& text, int32_t symbolId, LibraryNameRecord&)>&
        visit);
