// The register, memory and instruction panes: a device list of the simulated
// components, a toolbar and a property grid showing the chosen component's
// model table. The main frame fills the device lists and tells the panes
// when to rebuild or refresh their grids; choosing a device asks the frame
// for a rebuild with the pane's own message.
#pragma once

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "simulation/table_pane_model.h"

class CKestrolinDoc;
class wxChoice;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridManager;
class wxToolBar;

// How a pane tells the main frame: message, wParam, lParam.
using SimMessageSender = std::function<void(uint32_t, uintptr_t, intptr_t)>;

class CModelTableWnd : public wxPanel {
 public:
  CModelTableWnd(wxWindow* parent, ModelTableKind kind, uint32_t rebuildMessage);

  void SetSender(SimMessageSender sender) { sender_ = std::move(sender); }
  // Offers the components; a grid showing the table of a component that is
  // no longer the chosen one is emptied.
  void FillComponentCombo(const std::map<CDrawingObject*, std::wstring>& components);
  // Empties the device list; the chosen component stays chosen for the next
  // fill.
  void EmptyDeviceList();
  // Empties the device list and the grid and forgets the chosen component:
  // the pane shows nothing of the design it showed.
  void Clear();
  void RebuildGrid(CKestrolinDoc* sheet);
  void RefreshValues(CKestrolinDoc* sheet);
  // Gives the device list and the grid the regular interface font again.
  void UpdateFonts();
  // The focus goes to the grid.
  void SetFocus() override;

  wxChoice& DeviceList() { return *devices_; }
  wxPropertyGrid& Grid();
  wxToolBar& ToolBar() { return *toolbar_; }
  const CTablePaneModel& Model() const { return model_; }
  // The toolbar's commands: expand all groups; alphabetic or grouped order.
  int ExpandAllCommand() const { return expandAll_; }
  int AlphabeticCommand() const { return alphabetic_; }

 private:
  void OnDeviceChosen();
  void ClearGrid();
  // A click on `window` or within it, anywhere but on the device list, gives
  // the pane's grid the keys, also where nothing clicked takes the focus
  // itself (an empty grid, the toolbar).
  void FocusOnClick(wxWindow& window);

  CTablePaneModel model_;
  uint32_t rebuildMessage_;
  SimMessageSender sender_;
  wxChoice* devices_;
  wxToolBar* toolbar_;
  wxPropertyGridManager* grid_;
  // The grid's properties of the last build, by node index.
  std::vector<wxPGProperty*> properties_;
  int expandAll_;
  int alphabetic_;
};

class CRegisterWnd : public CModelTableWnd {
 public:
  explicit CRegisterWnd(wxWindow* parent);
};

class CMemoryWnd : public CModelTableWnd {
 public:
  explicit CMemoryWnd(wxWindow* parent);
};

class CCommandWnd : public CModelTableWnd {
 public:
  explicit CCommandWnd(wxWindow* parent);
};
