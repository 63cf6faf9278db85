// What a sheet asks of the design document that owns it.
#pragma once

#include <cstdint>

struct doc_invalidrect;

class ISheetOwner {
 public:
  // Tells every view of the document; `rect` goes with the hints that carry
  // a rectangle and is null with the others.
  virtual void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) = 0;
  // Whether the Ctrl key is held down, as the views see the keyboard.
  virtual bool IsControlKeyDown() const { return false; }

 protected:
  ~ISheetOwner() = default;
};
