// What a sheet asks of the design document that owns it.
#pragma once

#include <cstdint>

struct doc_invalidrect;

class ISheetOwner {
 public:
  // Tells every view of the document; `rect` goes with the hints that carry
  // a rectangle and is null with the others.
  virtual void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) = 0;
  // Shows the context menu `menuId` at the pointer, tracking the right
  // button; the chosen command goes to the active view. Without a window
  // nothing is shown.
  virtual void ShowContextMenu(int32_t /*menuId*/) {}

 protected:
  ~ISheetOwner() = default;
};
