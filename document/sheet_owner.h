// What a sheet asks of the design document that owns it.
#pragma once

#include <cstdint>
#include <string_view>

class CKestrolinDoc;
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
  // Whether the Ctrl key, or the Alt key, is held down, as the views see the
  // keyboard.
  virtual bool IsControlKeyDown() const { return false; }
  virtual bool IsAltKeyDown() const { return false; }

  // The document's modified flag. An owner that only stands for views keeps
  // none: it answers false and ignores changes.
  virtual bool IsModified() const { return false; }
  virtual void SetModifiedFlag(int32_t) {}
  // Asks the frame of every view to refresh its title (the modified mark) at
  // the next idle moment.
  virtual void RefreshTitles() {}
  // The document's sheets; their pictures share one budget of decoded
  // pixels. An owner that only stands for views has none, and its sheet's
  // pictures count alone.
  virtual int GetSheetCount() const { return 0; }
  virtual CKestrolinDoc* GetSheet(int /*index*/) const { return nullptr; }
  // Shows an error the way the framework reports a failed operation.
  virtual void ReportError(std::wstring_view) {}
  // A value read from a file that was brought into its range: `text` names
  // the element, the file's text and the value taken.
  virtual void ReportValueBroughtIntoRange(std::wstring_view) {}

 protected:
  ~ISheetOwner() = default;
};
