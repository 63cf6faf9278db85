// The sheet of a symbol drawing, edited in the symbol-editing document: its
// hidden power pins are drawn, and its origin mark fixes the symbol's anchor.
#pragma once

#include <cstdint>

#include "document/kestrolin_doc.h"

class CKestrolinSymbolDoc : public CKestrolinDoc {
 public:
  using CKestrolinDoc::CKestrolinDoc;

  bool IsSymbolSheet() const override;
  // Pasted components are broken up into their graphics.
  void OnPasted() override;
  // A symbol sheet takes a library component's drawing, not the component.
  void BeginPlaceComponent(const LibraryEntry& entry) override;

  // 1 + the highest part number of the sheet's pins; 1 without pins.
  int CountParts() const;

  // The part the editors work on while the sheet holds every part of a
  // single-sheet symbol.
  int32_t extra = 0;
};
