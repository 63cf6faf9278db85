/*
 * Turns a set of component names held in memory into symbol definitions for a sheet, with the
 * drawing fetched through the set's library. Records point back at their set by plain address, so
 * the links have to be renewed after a set is copied or its records change.
 */
#include "library/library_store_name_set.h"

#include "document/stream_memory.h"
#include "document/symbol_record.h"
#include "library/library_store.h"

// Leaves Library as it was; the SymbolID of -1 is what marks the set as unstored.
void CLibraryStoreNameSet::ResetToNewSymbol() {
  Records.clear();
  SymbolID = -1;
  ppp = 1;
  DefRotate = 0;
  LibraryNameRecord& record = Records.emplace_back();
  record.Name = L"New symbol";
  record.Description = L"New symbol";
  record.Reference = L"U?";
  LinkRecords();
}

void CLibraryStoreNameSet::LinkRecords() {
  for (size_t i = 0; i < Records.size(); ++i) {
    Records[i].OwnerSet = this;
    Records[i].Index = static_cast<int>(i);
  }
}

LibraryEntry CLibraryStoreNameSet::EntryAt(int index) {
  // Holds the set's address and the index, not a record, so the symbol is built from whatever
  // record is at that index when the entry is used.
  return {[this, index](CKestrolinDoc* sheet) { return CreateSymbol(sheet, index); },
          static_cast<uint8_t>(DefRotate)};
}

std::unique_ptr<CDesignFileSymbol> CLibraryStoreNameSet::CreateSymbol(CKestrolinDoc* sheet,
                                                                       int index) {
  // A bad index throws std::out_of_range; a negative one becomes a huge size_t and throws as well.
  LibraryNameRecord& record = Records.at(static_cast<size_t>(index));
  record.OwnerSet = this;
  record.Index = index;
  if (Library == nullptr) return nullptr;
  // Reading the drawing also loads the attributes copied below.
  const std::unique_ptr<CStreamMemory> stream = Library->ReadSymbolStream(this);
  if (stream == nullptr) return nullptr;
  auto symbol = std::make_unique<CDesignFileSymbol>();
  SymbolNameRecord& names = symbol->nameRecord;
  names.Name = record.Name;
  names.Reference = record.Reference;
  names.Description = record.Description;
  names.ShowName = record.ShowName;
  names.ShowRef = record.ShowRef;
  names.Attributes = record.Attributes;
  symbol->partsPerPackage = ppp;
  symbol->librarySymbolIndex = SymbolID;
  // On failure the partly filled symbol is destroyed here and the caller gets null.
  if (!symbol->Load(sheet, *stream)) return nullptr;
  return symbol;
}
