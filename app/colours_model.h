// The rules of the colours dialog, without a window: its 47 colour rows in
// five groups, the edited copy of the active sheet's colour table, 默认 and
// what OK applies. Applying a change marks the design modified, so that
// the colours, which the design file keeps, are not lost when the design
// closes. The dialog binds a property grid to it (app/dlg_colours).
#pragma once

#include <vector>

#include "document/colour_table.h"

class CKestrolinDoc;

class CColoursModel {
 public:
  struct Row {
    const wchar_t* group;  // the group the row starts, or null
    const wchar_t* label;
    ColourId id;
    const wchar_t* description;
  };

  // The edited table starts as a copy of the sheet's.
  explicit CColoursModel(CKestrolinDoc& sheet);

  // The rows in the grid's order.
  static const std::vector<Row>& Rows();

  COLORREF Colour(ColourId id) const;
  void SetColour(ColourId id, COLORREF colour);
  // 默认: all 53 colours, the six without rows too, to the built-in
  // defaults; nothing reaches the sheet.
  void RestoreDefaults();
  // OK: the sheet's table becomes the edited one, and the registry keeps
  // the colours that differ from the defaults for new sheets. The design is
  // marked modified when a colour of the sheet changed.
  void Apply();

 private:
  CKestrolinDoc& sheet_;
  mutable ColourTable edited_;
};
