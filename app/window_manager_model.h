// The rules of the window-manager dialog, without a window: the list of the
// open design windows (the active one selected when it opens), which buttons
// the selection enables, and what each button does to the selected windows.
// The dialog binds a list and four buttons to it (app/dlg_window_manager).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One open design window as the dialog lists it.
struct DesignWindowInfo {
  // The window itself, only compared and handed back to the host.
  const void* window;
  std::wstring title;
  bool active;
  // Its design may be saved now: the File menu's save is not offered while
  // the window's simulation runs.
  bool canSave;
};

// The open design windows and what the dialog does to one of them. A window
// that is no longer open is left alone.
class IDesignWindows {
 public:
  virtual ~IDesignWindows() = default;
  // In the order of their tabs.
  virtual std::vector<DesignWindowInfo> Windows() const = 0;
  virtual void Activate(const void* window) = 0;
  // The File menu's save: a design without a file name asks for one.
  virtual void Save(const void* window) = 0;
  // The window's own close: a modified design whose last window it is asks
  // whether to save it, and may keep the window open.
  virtual void Close(const void* window) = 0;
};

class CWindowManagerModel {
 public:
  // Lists the open windows with the active one selected.
  explicit CWindowManagerModel(IDesignWindows& windows);

  const std::vector<DesignWindowInfo>& Windows() const { return windows_; }
  // The selected rows, in list order.
  const std::vector<size_t>& Selection() const { return selection_; }
  // The list's selection changed; rows past the list's end are ignored.
  void Select(const std::vector<size_t>& rows);

  // Activating takes exactly one window; saving and closing at least one,
  // and saving only while every selected design may be saved.
  bool CanActivate() const;
  bool CanSave() const;
  bool CanClose() const;

  // Activates the selected window; the dialog then ends. False (and
  // nothing done) unless CanActivate().
  bool Activate();
  // Save or close each selected window in list order, then list the windows
  // again, keeping the selection of those still open (or selecting the
  // active one when none is).
  void Save();
  void Close();

 private:
  std::vector<const void*> SelectedWindows() const;
  void Refresh(const std::vector<const void*>& keep);

  IDesignWindows& host_;
  std::vector<DesignWindowInfo> windows_;
  std::vector<size_t> selection_;
};
