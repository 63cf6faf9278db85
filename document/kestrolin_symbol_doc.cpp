/*
 * Overrides that make a sheet act as a symbol's drawing, plus a part count taken from its pins.
 */
#include "document/kestrolin_symbol_doc.h"

#include <algorithm>

#include "schematic/draw_pin.h"
#include "schematic/object_kinds.h"

bool CKestrolinSymbolDoc::IsSymbolSheet() const { return true; }

void CKestrolinSymbolDoc::OnPasted() { ExplodeSelectedComponents(); }

void CKestrolinSymbolDoc::BeginPlaceComponent(const LibraryEntry& entry) {
  BeginPlaceSymbolContents(entry);
}

int CKestrolinSymbolDoc::CountParts() const {
  int highest = 0;
  for (const auto& object : objects) {
    // Pins on parts 0 and 2 alone give 3, counting part 1 too.
    if (object->GetType() != object_kinds::kPin.typeCode) continue;
    highest = std::max(highest, static_cast<int>(static_cast<const CDrawPin&>(*object).part));
  }
  return highest + 1;
}
