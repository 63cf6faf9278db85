// One library symbol in memory: its identity and package data and the
// component names that share its drawing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "document/library_entry.h"
#include "library/library_name_record.h"

class CDesignFileSymbol;
class CKestrolinDoc;
class CLibraryStore;

class CLibraryStoreNameSet {
 public:
  // Makes the set an unstored symbol with one name, "New symbol" ("U?").
  void ResetToNewSymbol();
  // Stores into every record this set as its owner and its index.
  void LinkRecords();
  // A symbol definition for `sheet` from the record at `index` (which must
  // exist): its name, reference, description, ShowName, ShowRef and
  // attributes, this set's ppp and SymbolID, and the drawing read through
  // the library. Null for an unstored set or a drawing that cannot be read.
  std::unique_ptr<CDesignFileSymbol> CreateSymbol(CKestrolinDoc* sheet, int index);
  // The record at `index` as the sheet's placement operations take it: its
  // symbol made by CreateSymbol, the set's orientation. The set must outlive
  // the entry's use.
  LibraryEntry EntryAt(int index);

  // The component names in file order; a record's index is its position.
  std::vector<LibraryNameRecord> Records;
  // The library the set belongs to (not owned); null outside a library.
  CLibraryStore* Library = nullptr;
  // Number of parts of the symbol.
  uint8_t ppp = 1;
  int32_t DefRotate = 0;
  // The Symbol row of the drawing; -1 when not stored.
  int32_t SymbolID = -1;
};

// A library's sets by SymbolID, ascending; a set's address stays valid until
// the map is cleared.
using NameSetMap = std::map<int32_t, CLibraryStoreNameSet>;
