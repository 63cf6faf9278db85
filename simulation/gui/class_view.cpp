/*
 * Shows the chosen component's pre-set records as a tree. FillCombo offers the components and goes
 * on to Rebuild, which gets the rows from the model and either rewrites the present nodes or makes
 * new ones. The node records_[i] shows row i of shown_, and its RecordNode leads back from the
 * node to that row, so the two must change together. A choice made in the combo does not rebuild
 * the tree here: it goes out through sender_.
 */
#include "simulation/gui/class_view.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <cwchar>
#include <utility>

#include "platform/user_messages.h"
#include "simulation/sim_messages.h"

namespace {

// The images of the tree's nodes.
enum NodeImage { kRootImage = 0, kRecordImage = 1, kTypeImage = 3, kTypeExImage = 4,
                 kValueImage = 5, kInfoImage = 6 };
// Indexed by a detail's position in what PresetRecordDetails returns, so the two orders must stay
// in step.
constexpr int kDetailImages[5] = {kTypeImage, kTypeExImage, kValueImage, kValueImage, kInfoImage};

// The sort menu's entries, in the order of SortEntry.
constexpr const wchar_t* kSortTexts[4] = {L"按类型分组(&Y)", L"按字母顺序排序(&S)",
                                          L"按类型排序(&T)", L"按访问排序(&E)"};
// The menu lists them in this order.
constexpr int kSortMenuOrder[4] = {1, 2, 3, 0};
// The button shows the image of the current entry.
const wxArtID kSortArt[4] = {wxART_LIST_VIEW, wxART_REPORT_VIEW, wxART_HELP_SETTINGS,
                             wxART_FIND};

wxBitmap Art(const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16)); }

// A record node: the position of its record among those shown.
class RecordNode : public wxTreeItemData {
 public:
  explicit RecordNode(size_t index) : index(index) {}
  const size_t index;
};

// The type a record's nodes name: 指令, 图形 or 数据.
int NodeType(const PRODATA& record) { return record.type == 0 || record.type == 2 ? record.type : 1; }

// Whether the nodes of the two records read the same.
bool SameNodes(const PRODATA& a, const PRODATA& b) {
  // Types are compared as the nodes name them: 1 and 7 both read as 数据 and count as equal. A null
  // info equals an empty one.
  return a.number == b.number && NodeType(a) == NodeType(b) && a.typeex == b.typeex && a.lldata == b.lldata &&
         std::wcscmp(a.info != nullptr ? a.info : L"", b.info != nullptr ? b.info : L"") == 0;
}

}  // namespace

CClassView::CClassView(wxWindow* parent, platform::IUserMessages& messages)
    : wxPanel(parent), messages_(messages) {
  // Raw resource ids overlap other windows' ids: the controls take new ones.
  combo_ = new wxChoice(this, wxID_ANY);
  toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  for (int& command : sortCommands_) command = NewControlId();
  sortTool_ = NewControlId();
  newFolder_ = NewControlId();
  toolbar_->AddTool(sortTool_, L"", Art(kSortArt[0]), wxString(), wxITEM_DROPDOWN);
  auto* menu = new wxMenu;
  for (int entry : kSortMenuOrder) menu->AppendCheckItem(sortCommands_[entry], kSortTexts[entry]);
  // The toolbar takes over the menu and deletes it with the tool.
  toolbar_->SetDropdownMenu(sortTool_, menu);
  toolbar_->AddTool(newFolder_, L"", Art(wxART_NEW_DIR));
  toolbar_->Realize();
  tree_ = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SIMPLE);
  auto* images = new wxImageList(16, 16);
  // Added in the order of NodeImage's numbers; the second file image fills number 2, which
  // NodeImage does not name, and keeps the later ones in place.
  for (const char* id : {wxART_FOLDER, wxART_NORMAL_FILE, wxART_NORMAL_FILE, wxART_TIP,
                            wxART_INFORMATION, wxART_LIST_VIEW, wxART_EDIT})
    images->Add(Art(id));
  // AssignImageList makes the tree the owner of the list, so nothing here deletes it.
  tree_->AssignImageList(images);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(combo_, 0, wxEXPAND);
  sizer->Add(toolbar_, 0, wxEXPAND);
  sizer->Add(tree_, 1, wxEXPAND | wxALL, 1);
  SetSizer(sizer);
  UpdateFonts();

  // A record node gets its five children when it is first expanded: a
  // component of 100,000 records makes 100,000 nodes, not 600,000.
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    const auto* node = dynamic_cast<RecordNode*>(tree_->GetItemData(item));
    // The root and the detail nodes carry no RecordNode and drop out at the null check. A node
    // that has its children already is not filled twice.
    if (node != nullptr && tree_->GetChildrenCount(item, false) == 0 && node->index < shown_->size()) {
      const auto details = PresetRecordDetails((*shown_)[node->index]);
      for (size_t i = 0; i < details.size(); ++i)
        tree_->AppendItem(item, wxString(details[i]), kDetailImages[i], kDetailImages[i]);
    }
    event.Skip();
  });
  combo_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // The choice is stored before the message goes out, so whoever answers it finds the new
    // component.
    model_.Choice().Choose(combo_->GetSelection());
    if (sender_) sender_(WM_SIM_PRESET_TREE, 0, 3);
  });
  for (int entry = 0; entry < 4; ++entry) {
    // The entry is captured by value because the handlers outlive the loop.
    Bind(wxEVT_MENU, [this, entry](wxCommandEvent&) { OnSort(entry); }, sortCommands_[entry]);
    Bind(wxEVT_UPDATE_UI, [this, entry](wxUpdateUIEvent& event) { event.Check(entry == sortEntry_); },
         sortCommands_[entry]);
  }
  toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent&) {
    messages_.MessageBox(L"新建文件夹...", L"Kestrolin", MB_OK);
  }, newFolder_);
}

void CClassView::SetFocus() { tree_->SetFocus(); }

void CClassView::UpdateFonts() { combo_->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)); }

// The tree's order stays as it is: only the menu's mark and the button's
// image change.
void CClassView::OnSort(int entry) {
  if (entry == sortEntry_) return;
  sortEntry_ = entry;
  toolbar_->SetToolNormalBitmap(sortTool_, Art(kSortArt[entry]));
  // Position 0 is the sort button, the first tool added; a tool put in front of it would break
  // this lookup.
  toolbar_->GetToolByPos(0)->GetDropdownMenu()->Check(sortCommands_[entry], true);
  // The entries are check items, not radio items, so setting one mark does not clear the others.
  for (int other = 0; other < 4; ++other)
    if (other != entry) toolbar_->GetToolByPos(0)->GetDropdownMenu()->Check(sortCommands_[other], false);
  Refresh();
}

void CClassView::FillCombo(const std::map<CDrawingObject*, std::wstring>& components,
                           CKestrolinDoc* sheet, uint64_t executedSteps) {
  // The map hands the components over in the order of their pointers, not of their labels.
  const int chosen = model_.FillCombo({components.begin(), components.end()});
  combo_->Clear();
  // Appended in the order of the entries, since the combo's selection is used as an index into
  // them.
  for (const CComponentChoice::Entry& entry : model_.Choice().Entries())
    combo_->Append(wxString(entry.second));
  // With no choice the tree is left alone; Clear is the call that empties it.
  if (chosen >= 0) {
    combo_->SetSelection(chosen);
    Rebuild(sheet, executedSteps);
  }
  combo_->Refresh();
}

void CClassView::Clear() {
  model_.FillCombo({});
  combo_->Clear();
  DeleteNodes();
}

void CClassView::DeleteNodes() {
  tree_->DeleteAllItems();
  root_ = wxTreeItemId();
  records_.clear();
  // An empty table instead of null, so that shown_->size() needs no check elsewhere.
  shown_ = std::make_shared<const PresetRows>();
}

void CClassView::Rebuild(CKestrolinDoc* sheet, uint64_t executedSteps) {
  // A combo without a selection means no component, so the model must forget its choice before it
  // rebuilds.
  if (combo_->GetSelection() == wxNOT_FOUND) model_.Choice().Choose(-1);
  const PresetTree tree = model_.Rebuild(sheet, executedSteps);
  if (!tree.root) {
    DeleteNodes();
    return;
  }
  // With 500 nodes shown, 500 records are renewed in place, while 501 cause a new build. The root
  // is checked as well, because zero records would otherwise match an empty pane that has no root
  // node yet.
  if (root_.IsOk() && tree.records->size() == shown_->size())
    Renew(tree.records);
  else
    Build(tree.records);
  tree_->Expand(root_);
  if (tree.marked >= 0) Mark(records_[tree.marked]);
  tree_->Refresh();
}

void CClassView::Build(const SharedPresetRows& records) {
  DeleteNodes();
  shown_ = records;
  root_ = tree_->AddRoot(L"预置数据", kRootImage, kRootImage);
  tree_->SetItemBold(root_);
  records_.reserve(records->size());
  for (size_t i = 0; i < records->size(); ++i) {
    const wxTreeItemId item = tree_->AppendItem(root_, wxString(PresetRecordText((*records)[i])),
                                                kRecordImage, kRecordImage, new RecordNode(i));
    // Shows the expand button although the node has no children yet; without it the user could not
    // open the node and the details would never be added.
    tree_->SetItemHasChildren(item);
    records_.push_back(item);
  }
}

// As many records as the tree shows: the nodes of the records that changed
// get their texts again, and the tree is as a build leaves it (the records
// collapsed, none marked), without measuring every node's text again.
void CClassView::Renew(const SharedPresetRows& records) {
  // Holding the old rows in `before` keeps them alive for the comparison below, even if shown_ was
  // their last owner.
  const SharedPresetRows before = std::exchange(shown_, records);
  const wxTreeItemId selected = tree_->GetSelection();
  // The highlight is separate from the selection, so each is taken off on its own.
  if (selected.IsOk()) tree_->SetItemDropHighlight(selected, false);
  tree_->UnselectAll();
  for (size_t i = 0; i < records_.size(); ++i) {
    const wxTreeItemId item = records_[i];
    if (tree_->IsExpanded(item)) tree_->Collapse(item);
    // The same table cannot differ from itself, which saves comparing its rows. The collapse
    // stands above this line because unchanged nodes need it too.
    if (before == records || SameNodes((*before)[i], (*records)[i])) continue;
    tree_->SetItemText(item, wxString(PresetRecordText((*records)[i])));
    // The old details go, and the expanding handler, which fills childless nodes, makes new ones
    // when the node is next opened.
    tree_->DeleteChildren(item);
    tree_->SetItemHasChildren(item);
  }
}

void CClassView::Mark(const wxTreeItemId& item) {
  tree_->SelectItem(item);
  tree_->SetItemDropHighlight(item);
  // Expanding sends the event that adds the details, so the marked record shows them at once.
  tree_->Expand(item);
}

void CClassView::SelectFirstRecord() {
  if (!root_.IsOk()) return;
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree_->GetFirstChild(root_, cookie);
  if (first.IsOk()) Mark(first);
}

void CClassView::AdvanceMark(uint64_t executedSteps) {
  // The tree's selection serves as the mark's position, so a step goes on from whichever node is
  // selected now.
  const wxTreeItemId selected = tree_->GetSelection();
  if (selected.IsOk()) {
    tree_->Collapse(selected);
    tree_->SetItemDropHighlight(selected, false);
  }
  if (executedSteps == 0) {
    SelectFirstRecord();
    return;
  }
  if (!selected.IsOk()) return;
  // The last record has no next sibling: it stays selected, but collapsed and without its
  // highlight, and further steps move nothing.
  const wxTreeItemId next = tree_->GetNextSibling(selected);
  if (next.IsOk()) Mark(next);
}
