// What a design document asks of the editor shell around it: its views, the
// titles of their frames, the error box and the save dialog. The GUI
// implements it; without one (a command-line tool, a test) a document
// notifies nobody and cannot ask for a file name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct doc_invalidrect;

class IDocumentShell {
 public:
  virtual ~IDocumentShell() = default;

  // Passes a view-update hint to every view of the document.
  virtual void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) = 0;
  // The frames of the document's views refresh their titles when idle.
  virtual void RefreshTitles() = 0;
  // The framework's error box.
  virtual void ReportError(std::wstring_view text) = 0;
  // A line that tells the user what became of a file read, when it is no
  // error (a value brought into its range): the window's 状态 list, a
  // console's standard error.
  virtual void ReportStatus(std::wstring_view /*text*/) {}
  // The file-save dialog (hide read-only, prompt before overwriting, no
  // default extension) opened on `path`; on OK the chosen full path is
  // stored into `path` and the answer is true.
  virtual bool PromptSaveFile(std::wstring& path, std::wstring_view title,
                              std::wstring_view filter) = 0;
  // Shows the context menu `menuId` at the pointer, tracking the right
  // button, for the active view.
  virtual void ShowContextMenu(int32_t /*menuId*/) {}
  // Whether the Ctrl key, or the Alt key, is held down.
  virtual bool IsControlKeyDown() const { return false; }
  virtual bool IsAltKeyDown() const { return false; }
};
