/*
 * Shows a model table as a property grid with a device list above it. FillComponentCombo mirrors
 * the model's choices in the list; picking one stores it in the model and sends the rebuild
 * message, which the owner answers by calling RebuildGrid. That method turns the model's flat node
 * list into nested properties and keeps their pointers by node index, which RefreshValues later
 * uses to change values in place. The grid, properties_ and the model's record of the build must
 * therefore be emptied together.
 */
#include "simulation/gui/model_table_wnd.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "platform/gui/description_box.h"
#include "simulation/sim_messages.h"

CModelTableWnd::CModelTableWnd(wxWindow* parent, ModelTableKind kind, uint32_t rebuildMessage)
    : wxPanel(parent), model_(kind), rebuildMessage_(rebuildMessage) {
  // Raw resource ids overlap other windows' ids: the controls take new ones.
  devices_ = new wxChoice(this, wxID_ANY);
  toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  expandAll_ = NewControlId();
  alphabetic_ = NewControlId();
  const wxSize icon(16, 16);
  toolbar_->AddTool(expandAll_, L"", wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR, icon));
  toolbar_->AddCheckTool(alphabetic_, L"",
                         wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_TOOLBAR, icon));
  toolbar_->AddTool(NewControlId(), L"", wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_TOOLBAR, icon));
  toolbar_->AddTool(NewControlId(), L"",
                    wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_TOOLBAR, icon));
  toolbar_->Realize();
  grid_ = new wxPropertyGridManager(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER);
  // The panes share the dock's height: a box of two lines (and the row's
  // name) leaves the table its rows.
  AddDescriptionBox(*grid_, GetCharHeight() * 3);
  grid_->AddPage();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(devices_, 0, wxEXPAND);
  sizer->Add(toolbar_, 0, wxEXPAND);
  sizer->Add(grid_, 1, wxEXPAND);
  SetSizer(sizer);
  UpdateFonts();

  devices_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDeviceChosen(); });
  toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent&) { Grid().ExpandAll(); }, expandAll_);
  // A checked tool means alphabetic order, so the categories are switched off while it is down.
  toolbar_->Bind(
      wxEVT_TOOL, [this](wxCommandEvent& event) { Grid().EnableCategories(!event.IsChecked()); },
      alphabetic_);
  // Runs last because it walks the children that exist at this moment; a control created
  // afterwards would not hand the focus to the grid.
  FocusOnClick(*this);
}

void CModelTableWnd::FocusOnClick(wxWindow& window) {
  // The device list takes the focus itself.
  if (&window == devices_) return;
  // Skip lets the clicked control still handle the press itself, so toolbar buttons and grid rows
  // keep reacting.
  window.Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    SetFocus();
    event.Skip();
  });
  for (wxWindow* child : window.GetChildren()) FocusOnClick(*child);
}

wxPropertyGrid& CModelTableWnd::Grid() { return *grid_->GetGrid(); }

void CModelTableWnd::SetFocus() { Grid().SetFocus(); }

void CModelTableWnd::UpdateFonts() {
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  devices_->SetFont(font);
  grid_->SetFont(font);
}

void CModelTableWnd::FillComponentCombo(const std::map<CDrawingObject*, std::wstring>& components) {
  const int chosen = model_.FillComponentCombo(components);
  devices_->Clear();
  for (const CComponentChoice::Entry& entry : model_.Choice().Entries())
    devices_->Append(wxString(entry.second));
  devices_->SetSelection(chosen);
  devices_->Refresh();
  // Compares components rather than list positions, since a refill can move the chosen one to
  // another position.
  if (model_.BuiltFor() != nullptr && model_.BuiltFor() != model_.Choice().Chosen()) ClearGrid();
}

void CModelTableWnd::EmptyDeviceList() { devices_->Clear(); }

void CModelTableWnd::Clear() {
  model_.FillComponentCombo({});
  devices_->Clear();
  ClearGrid();
}

// properties_ holds pointers to objects that the grid owns and deletes in its Clear, so they are
// dropped in the same step.
void CModelTableWnd::ClearGrid() {
  Grid().Clear();
  properties_.clear();
  model_.ForgetGrid();
}

// The choice is stored before the message goes out, so a rebuild run directly from the sender
// finds the new one. Without a sender the choice is kept and the grid stays as it was.
void CModelTableWnd::OnDeviceChosen() {
  model_.Choice().Choose(devices_->GetSelection());
  if (sender_) sender_(rebuildMessage_, 0, 2);
}

void CModelTableWnd::RebuildGrid(CKestrolinDoc* sheet) {
  wxPropertyGrid& grid = Grid();
  ClearGrid();
  const ModelTableLayout layout = model_.RebuildGrid(sheet);
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    const ModelTableNode& node = layout.nodes[i];
    // Names are only the grid's keys; they must be unique, the labels need not.
    const wxString name = wxString::Format(L"n%zu", i);
    wxPGProperty* property = node.group
                                 ? static_cast<wxPGProperty*>(new wxPropertyCategory(node.name, name))
                                 : new wxStringProperty(node.name, name, node.value);
    if (!node.group) property->SetHelpString(wxString(node.description));
    // A parent must come before its children in the layout, because properties_ holds just the
    // nodes added so far. With node 0 a group (parent -1) and node 1 having parent 0, node 0 goes
    // to the top level and node 1 under properties_[0].
    property = node.parent < 0 ? grid.Append(property)
                               : grid.AppendIn(properties_[node.parent], property);
    if (!node.group) grid.SetPropertyReadOnly(property);
    // Groups are stored too, which keeps positions in properties_ equal to node indices.
    properties_.push_back(property);
  }
  // An incomplete layout keeps the rows added above but skips the collapsing and expanding.
  if (!layout.complete) return;
  // Collapsing comes first, so that the groups named in layout.expanded can then be opened from a
  // known state.
  grid.CollapseAll();
  grid.Refresh();
  for (int group : layout.expanded) grid.Expand(properties_[group]);
}

void CModelTableWnd::RefreshValues(CKestrolinDoc* sheet) {
  wxPropertyGrid& grid = Grid();
  const auto values = model_.RefreshValues(sheet);
  grid.Freeze();
  for (const auto& [node, value] : values) {
    // A node past the last build's properties, as after ClearGrid, is passed over instead of
    // indexing beyond the end.
    if (node < static_cast<int>(properties_.size()))
      grid.SetPropertyValue(properties_[node], wxString(value));
  }
  grid.Thaw();
  grid.Refresh();
}

CRegisterWnd::CRegisterWnd(wxWindow* parent)
    : CModelTableWnd(parent, ModelTableKind::Registers, WM_SIM_REGISTER_PANE) {}

CMemoryWnd::CMemoryWnd(wxWindow* parent)
    : CModelTableWnd(parent, ModelTableKind::Memory, WM_SIM_MEMORY_PANE) {}

CCommandWnd::CCommandWnd(wxWindow* parent)
    : CModelTableWnd(parent, ModelTableKind::Instructions, WM_SIM_INSTRUCTION_PANE) {}
