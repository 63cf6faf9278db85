// The sheet's operation log: each step lists the objects added, removed or
// modified by one user action, with a copy of each as it was. Undo and redo
// exchange those copies with the objects in the sheet.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

class CDrawingObject;

struct UndoEntry {
  enum Kind : int32_t { kAdded = 0, kRemoved = 1, kModified = 2 };

  int32_t kind = kAdded;
  // The object's position in the sheet's list when recorded (0: drawn
  // first); the list's length when it was not in the list.
  int32_t index = 0;
  // A detached copy of the object; after an undo, the state to redo.
  std::unique_ptr<CDrawingObject> snapshot;
};

struct UndoStep {
  // The step of a save or a load: the sheet was saved or freshly loaded.
  static constexpr uint8_t kSavePoint = 2;

  std::list<UndoEntry> entries;
  // The document's modified flag (0 or 1) when the step began, or
  // kSavePoint. Undo and redo exchange it with the document's flag.
  uint8_t mark = 0;
  // The step removes exactly what the step before it added, and that step
  // changed nothing else: together they change nothing (a paste or a
  // picture taken back while it still followed the pointer).
  bool takesBack = false;
};
