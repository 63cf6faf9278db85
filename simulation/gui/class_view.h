// The pre-set data pane: a combo of the simulated components and a tree of
// the chosen component's saved pre-set records, one node per record with
// its details as children. While the simulation runs in single steps, the
// record that comes next is marked.
#pragma once

#include <wx/panel.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simulation/gui/model_table_wnd.h"
#include "simulation/preset_tree_model.h"

class wxChoice;
class wxToolBar;

namespace platform {
class IUserMessages;
}

class CClassView : public wxPanel {
 public:
  CClassView(wxWindow* parent, platform::IUserMessages& messages);

  void SetSender(SimMessageSender sender) { sender_ = std::move(sender); }
  // Offers the components; unless there are none, rebuilds the tree for the
  // chosen one. `sheet` null: no design window is active.
  void FillCombo(const std::map<CDrawingObject*, std::wstring>& components, CKestrolinDoc* sheet,
                 uint64_t executedSteps);
  void Rebuild(CKestrolinDoc* sheet, uint64_t executedSteps);
  // Empties the combo and the tree and forgets the chosen component: the
  // pane shows nothing of the design it showed.
  void Clear();
  // Selects, marks and expands the first record node.
  void SelectFirstRecord();
  // After a single step: the mark moves to the next record node (to the
  // first one when no step was counted).
  void AdvanceMark(uint64_t executedSteps);
  // Gives the combo the regular interface font again.
  void UpdateFonts();
  // The focus goes to the tree.
  void SetFocus() override;

  wxChoice& Combo() { return *combo_; }
  wxTreeCtrl& Tree() { return *tree_; }
  wxToolBar& ToolBar() { return *toolbar_; }
  // The sort entry (0 to 3 for the menu's 按类型分组, 按字母顺序排序,
  // 按类型排序, 按访问排序) and the menu's command of each.
  int SortEntry() const { return sortEntry_; }
  int SortCommand(int entry) const { return sortCommands_[entry]; }
  int NewFolderCommand() const { return newFolder_; }

 private:
  // Deletes every node; the tree shows no records.
  void DeleteNodes();
  // The root and a node for each record.
  void Build(const SharedPresetRows& records);
  // The nodes of as many records as the tree shows made to show `records`.
  void Renew(const SharedPresetRows& records);
  void Mark(const wxTreeItemId& item);
  void OnSort(int entry);

  platform::IUserMessages& messages_;
  CPresetTreeModel model_;
  SimMessageSender sender_;
  wxChoice* combo_;
  wxToolBar* toolbar_;
  wxTreeCtrl* tree_;
  wxTreeItemId root_;
  // The records the nodes show, and the record nodes in their order.
  SharedPresetRows shown_ = std::make_shared<const PresetRows>();
  std::vector<wxTreeItemId> records_;
  int sortCommands_[4];
  int sortTool_;
  int newFolder_;
  int sortEntry_ = 0;
};
