// One component name of a library symbol: the name, its reference prefix,
// description, model and attributes, tied to the name set that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/symbol_field.h"

class CLibraryStoreNameSet;

struct LibraryNameRecord {
  // True when the lower-cased text occurs in the lower-cased name or
  // description. Nothing else is searched; an empty text matches every record.
  bool Matches(std::wstring_view text) const;

  std::wstring Name;
  // Reference designator prefix, for example "U?".
  std::wstring Reference;
  std::wstring Description;
  int32_t ShowName = 0;
  int32_t ShowRef = 0;
  // The Name row in the library; -1 when not stored.
  int32_t NameID = -1;
  std::wstring SimType;
  // Model library file name; empty when the component has no model.
  std::wstring SimFile;
  std::wstring SimExtra;
  std::vector<SymbolField> Attributes;
  // 1 once the attributes have been read from the library file.
  int32_t AttributesLoaded = 0;
  // The set holding this record and the record's position there, stored
  // whenever the set's records are walked.
  CLibraryStoreNameSet* OwnerSet = nullptr;
  int Index = 0;
};
