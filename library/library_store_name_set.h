// One library symbol in memory: its identity and package data and the
// component names that share its drawing.
//
// Turning a record into a sheet's symbol definition (CreateSymbol) belongs to
// the symbol document code, which reads the drawing through the library.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "library/library_name_record.h"

class CLibraryStore;

class CLibraryStoreNameSet {
 public:
  // Makes the set an unstored symbol with one name, "New symbol" ("U?").
  void ResetToNewSymbol();
  // Stores into every record this set as its owner and its index.
  void LinkRecords();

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
