// The sheet of a symbol drawing, one per part of a symbol being edited in
// the component library. The sheet reader takes its origin from the
// drawing's ORIGIN mark, and the symbol-editing code keeps one integer of
// its own in it.
#pragma once

#include <cstdint>

#include "document/kestrolin_doc.h"

class CKestrolinSymbolDoc : public CKestrolinDoc {
 public:
  explicit CKestrolinSymbolDoc(ISheetOwner* owner);

  bool IsSymbolSheet() const override;

  // Set and read by the symbol-editing document; 0 when the sheet is made.
  int32_t extra = 0;
};
