// The main frame's open design windows as the window-manager dialog and the
// Window menu see them: listed in the order they were opened, activated as
// their tab is, saved as the File menu saves, closed as their tab's close
// button closes them.
#pragma once

#include <vector>

#include "app/window_manager_model.h"

class CChildFrame;
class wxAuiMDIParentFrame;
class wxMenu;

class CDesignWindows : public IDesignWindows {
 public:
  explicit CDesignWindows(wxAuiMDIParentFrame& frame) : frame_(frame) {}

  std::vector<DesignWindowInfo> Windows() const override;
  void Activate(const void* window) override;
  void Save(const void* window) override;
  void Close(const void* window) override;

  // Lists the open windows in the Window menu (the one holding the
  // window-manager item), just above that item, the active one checked;
  // the list shown before goes. A menu listing them already keeps its
  // items, only the check mark follows the active window. Other menus are
  // left alone.
  void FillWindowMenu(wxMenu& menu) const;
  // Activates the window of the Window menu's item `wxId`.
  void ActivateItem(int wxId);

 private:
  CChildFrame* Child(size_t index) const;
  CChildFrame* Find(const void* window) const;

  wxAuiMDIParentFrame& frame_;
};
