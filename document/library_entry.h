// A component chosen in a library (in the component finder), as the sheet's
// placement operations take it: what builds the symbol definition of the
// chosen name for a sheet (null when the library holds no drawing for it),
// and the orientation the library gives its new components. The library's
// name sets make them (CLibraryStoreNameSet::EntryAt).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CDesignFileSymbol;
class CKestrolinDoc;

struct LibraryEntry {
  std::function<std::unique_ptr<CDesignFileSymbol>(CKestrolinDoc* sheet)> createSymbol;
  uint8_t orientation = 0;
};
