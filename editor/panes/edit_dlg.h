// The rules every property pane shares, without a window: the sheet and the
// object the pane edits (a selected object, or the sheet's current drawing
// tool, whose attributes the next object of its kind is drawn with), the
// rows of its grid, the text of its edit box, the loading flag, and how an
// edit reaches the sheet.
//
// An edit of an object on the sheet is one undo step of its sheet, and it
// marks the design modified when it changed what the design file holds. An
// edit of a drawing tool changes only the tool and the sheet's defaults.
// While a simulation runs the panes are read-only: its threads read the
// objects, so a change is refused and the rows show the object again.
// Enter and Esc change nothing in any pane.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/panes/pane_rows.h"

class CDrawingObject;
class CKestrolinDoc;

// What the panes ask of the application around them.
class IPaneHost {
 public:
  virtual ~IPaneHost() = default;
  // A simulation of the active design window runs.
  virtual bool Running() const = 0;
  // A design window with an active view exists.
  virtual bool HasActiveView() const = 0;
  // Posts a simulation message to the main frame.
  virtual void SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

class CEditDlg {
 public:
  explicit CEditDlg(int32_t resource) : resource_(resource) {}
  virtual ~CEditDlg() = default;
  CEditDlg(const CEditDlg&) = delete;
  CEditDlg& operator=(const CEditDlg&) = delete;

  // The pane's dialog resource number, which tells the panes apart.
  int32_t Resource() const { return resource_; }
  CPaneRows& Rows() { return rows_; }
  const CPaneRows& Rows() const { return rows_; }
  // The object or tool being edited; null before the first load and after
  // the pane was left.
  CDrawingObject* Object() const { return object_; }
  // The type code of the object last loaded; 0 before the first load.
  int32_t ObjectType() const { return objectType_; }
  void SetHost(IPaneHost* host) { host_ = host; }
  // False while a simulation runs: the pane then shows its rows read-only.
  bool Editable() const { return host_ == nullptr || !host_->Running(); }

  // The pane has an edit box above its grid; its text.
  virtual bool HasTextBox() const { return false; }
  const std::wstring& BoxText() const { return boxText_; }
  // The edit box shows `text` without changing the object.
  void ShowBoxText(std::wstring text) {
    boxText_ = std::move(text);
    typedForTool_ = false;
  }
  // The edit box holds a text typed for `tool`, the sheet's current tool,
  // since the pane loaded it or was given the tool's next text.
  bool HoldsTypedToolText(const CDrawingObject& tool) const;

  // The grid changed the value of row `key` (already stored in Rows()).
  void RowChanged(int32_t key);
  // The edit box now holds `text`.
  void BoxTextChanged(const std::wstring& text);
  // The pane is no longer shown: the object may go away.
  void Forget();

 protected:
  // Records the sheet and the object, with the loading flag set.
  void Begin(CKestrolinDoc& sheet, CDrawingObject& object);
  void End() { loading_ = 0; }
  // Handles a change of row `key` while editable.
  virtual void OnRowChanged(int32_t key) = 0;
  virtual void OnBoxTextChanged() {}
  // Fills the rows again from the recorded object.
  virtual void Reload() = 0;
  // Runs `change` on the object. On the sheet it becomes one undo step,
  // which the objects that `change` records themselves join; the design is
  // marked modified when an object of the step changed. Consecutive
  // changes with the same non-zero `mergeKey` on the same object, with no
  // other step between, stay one step (typing into a text box).
  void EditObject(const std::function<void()>& change, int32_t mergeKey = 0);
  // The merge key of typing into the edit box.
  static constexpr int32_t kTypingStep = 1;
  IPaneHost* Host() const { return host_; }
  // Whether `font` is the sheet's default font of object kind `type`, as
  // its font table compares fonts: a font row that gives it (a size held
  // to the one the font has) changes nothing.
  bool IsKindFont(int32_t type, const LogFont& font) const;
  // Whether the user may change the object now: a pane with an object,
  // not loading, and no simulation running (the rows then show the object
  // again).
  bool MayChange();

  CPaneRows rows_;
  std::wstring boxText_;
  CKestrolinDoc* sheet_ = nullptr;
  CDrawingObject* object_ = nullptr;
  int32_t loading_ = 0;

 private:
  int32_t resource_;
  int32_t objectType_ = 0;
  IPaneHost* host_ = nullptr;
  // The edit box was typed into while the pane edited the current tool.
  bool typedForTool_ = false;
  // The step the last merged change went into.
  struct MergedStep {
    int32_t key = 0;
    const CDrawingObject* object = nullptr;
    const CKestrolinDoc* sheet = nullptr;
    uint32_t position = 0;
    size_t steps = 0;
  } merged_;
};
