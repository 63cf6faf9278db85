#include "library/library_store_name_set.h"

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
