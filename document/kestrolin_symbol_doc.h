// The sheet of a symbol drawing, edited in the symbol-editing document: its
// hidden power pins are drawn, and its origin mark fixes the symbol's anchor.
#pragma once

#include <cstdint>

#include "document/kestrolin_doc.h"

class CKestrolinSymbolDoc : public CKestrolinDoc {
 public:
  using CKestrolinDoc::CKestrolinDoc;

  bool IsSymbolSheet() const override;

  // Set and read by the symbol-editing code.
  int32_t extra = 0;
};
