/*
 * Builds and runs the component attribute dialog as a thin view over CMakeDeviceModel. The
 * constructor fills a property grid once from the model's properties and hands every later redraw
 * of the attribute rows to ShowModel. Edits flow from the two grids' change events into the model,
 * while each side button first commits the open cell, then runs its model action, then calls
 * ShowModel. OnOk commits both grids before asking the model to store, and the dialog closes only
 * when the model agrees.
 */
#include "library/gui/dlg_make_device.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>

#include "library/attribute_type_names.h"
#include "library/gui/dialog_controls.h"
#include "platform/gui/description_box.h"
#include "platform/gui/choice_cell_editor.h"
#include "platform/gui/dialog_grid.h"
#include "platform/gui/file_chooser.h"

namespace {

// Heading and pixel width of one attribute column; the order of the table below is the order of
// the cells in a model row.
struct Column {
  const wchar_t* heading;
  int width;
};
constexpr Column kColumns[] = {
    {L"名称", 100}, {L"类型", 70}, {L"值", 150}, {L"附加", 150}, {L"描述", 250}};
// The types offered in the type column; the font type is kept but not
// offered.
constexpr size_t kOfferedTypes = 6;

// The grid name carries the property's number, which OnPropertyChanged reads back by dropping the
// first letter: number 12 becomes "p12" and then 12 again. Both ends must change together.
wxString PropertyName(DeviceProperty id) { return wxString::Format("p%d", static_cast<int>(id)); }

}  // namespace

// One function serves both directions: `save` picks the suggested name, the filter and the dialog
// style. Only saving asks before overwriting, and any result other than OK gives no file.
CsvFileChooser CsvFileDialogChooser() {
  return [](wxWindow* owner, bool save) -> std::optional<std::wstring> {
    CFileChooser dialog(owner, wxFileSelectorPromptStr, wxEmptyString,
                        save ? L"property.csv" : L"",
                        save ? L"CSV(逗号分隔)(*.csv)|*.csv|All Files (*.*)|*.*"
                             : L"清单逗号文件 (*.csv)|*.csv",
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath().ToStdWstring();
  };
}

CDlgMakeDevice::CDlgMakeDevice(wxWindow* parent, CLibraryStoreNameSet& set,
                               CLibraryStore* library, MakeDeviceMode mode,
                               CKestrolinMultiDoc* design, platform::IUserMessages& messages,
                               CsvFileChooser chooser, CMakeDeviceModel::StoreEdited store)
    : wxDialog(parent, wxID_ANY, L"创建元件"),
      model_(set, library, mode, design, messages, std::move(store)),
      chooser_(std::move(chooser)) {
  SetTitle(wxString(model_.Caption()));
  SetClientSize(ConvertDialogToPixels(wxSize(652, 265)));
  const wxFont font = DialogFont();

  // Made at its size: the description box is laid out as it is made.
  const wxRect propertiesRect = DialogRect(this, 7, 7, 238, 233);
  properties_ = new wxPropertyGridManager(this, wxID_ANY, propertiesRect.GetPosition(),
                                          propertiesRect.GetSize(),
                                          wxPG_BOLD_MODIFIED);
  properties_->SetMinSize(propertiesRect.GetSize());
  AddDescriptionBox(*properties_);
  // Held in an optional because it needs the grid, which exists only from here on in the
  // constructor.
  edits_.emplace(*properties_->GetGrid());
  BuildPropertyGrid();

  grid_ = new wxGrid(this, wxID_ANY);
  grid_->SetSize(DialogRect(this, 249, 7, 340, 233));
  grid_->CreateGrid(0, CMakeDeviceModel::kColumns, wxGrid::wxGridSelectRows);
  grid_->SetRowLabelSize(0);
  for (int c = 0; c < CMakeDeviceModel::kColumns; ++c) {
    grid_->SetColLabelValue(c, kColumns[c].heading);
    grid_->SetColSize(c, kColumns[c].width);
  }
  wxArrayString types;
  for (size_t i = 0; i < kOfferedTypes; ++i) types.Add(AttributeTypeNames[i]);
  // The column attribute takes over the editor and the grid takes over the attribute, so neither
  // is deleted here. Column 1 is the type column of kColumns.
  auto* typeColumn = new wxGridCellAttr;
  typeColumn->SetEditor(new CChoiceCellEditor(types, true));
  grid_->SetColAttr(1, typeColumn);
  UseDialogGridKeys(*grid_);

  status_ = new wxStaticText(this, wxID_ANY, L"");
  status_->SetSize(DialogRect(this, 14, 244, 405, 14));

  // One side button: its caption, its top in dialog units, an optional tip and the model call it
  // makes.
  struct ButtonDef {
    const wchar_t* text;
    int y;
    const wchar_t* tip;
    std::function<void()> action;
  };
  const ButtonDef buttons[] = {
      {L"插入属性", 7, L"在当前行上方添加新的属性", [this] { model_.InsertAttribute(); }},
      {L"添加属性", 28, L"在表格末尾添加新的属性", [this] { model_.AddAttribute(); }},
      {L"导入CSV...", 70, L"导入CSV文件中的属性项",
       [this] {
         // A cancelled chooser returns no file; the model is then left alone and the button
         // handler merely redraws.
         if (const auto file = chooser_(this, false)) model_.ImportCsv(*file);
       }},
      {L"导出CSV...", 91, L"导出所有属性项到CSV文件",
       [this] {
         if (const auto file = chooser_(this, true)) model_.ExportCsv(*file);
       }},
      {L"删除", 133, nullptr, [this] { model_.DeleteAttribute(); }},
      {L"删除所有", 154, L"删除所有属性项（除第一个外）", [this] { model_.DeleteAllAttributes(); }},
  };
  for (const ButtonDef& def : buttons) {
    auto* button = new wxButton(this, wxID_ANY, def.text);
    button->SetSize(DialogRect(this, 595, def.y, 50, 14));
    button->SetFont(font);
    if (def.tip != nullptr) button->SetToolTip(def.tip);
    // The action is captured by value because the `buttons` array ends with the constructor, long
    // before a click.
    button->Bind(wxEVT_BUTTON, [this, action = def.action](wxCommandEvent&) {
      // An open cell edit reaches its row first.
      grid_->SaveEditControlValue();
      action();
      ShowModel();
    });
    // The delete button is recognised by its caption, so the text here must stay equal to the one
    // in the table. ShowModel and the selection handler use delete_ without a null check.
    if (std::wstring_view(def.text) == L"删除") delete_ = button;
  }
  auto* ok = new wxButton(this, wxID_OK, L"确定");
  ok->SetSize(DialogRect(this, 595, 213, 50, 14));
  ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, L"取消");
  cancel->SetSize(DialogRect(this, 595, 244, 50, 14));
  edits_->CancelWith(*cancel);
  for (wxWindow* control : std::initializer_list<wxWindow*>{ok, cancel, status_, grid_,
                                                             properties_})
    control->SetFont(font);

  // The event is not skipped, so the dialog's own OK handling, which would close it at once, does
  // not run; OnOk alone decides.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  // The hook sees Return before the default button does; without it, Return in the property grid
  // would press 确定.
  Bind(wxEVT_CHAR_HOOK, &CDlgMakeDevice::OnCharHook, this);
  properties_->Bind(wxEVT_PG_CHANGED, &CDlgMakeDevice::OnPropertyChanged, this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CDlgMakeDevice::OnCellChanged, this);
  // The model must learn the row before it is asked whether delete is allowed. Skipping the event
  // lets the grid carry on with its own handling.
  grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
    model_.SelectRow(event.GetRow());
    delete_->Enable(model_.DeleteEnabled());
    event.Skip();
  });
  ShowModel();
}

// Called once, before any event is bound. A heading is added when the group differs from that of
// the property before, so the model has to list the properties of a group next to each other.
void CDlgMakeDevice::BuildPropertyGrid() {
  wxPropertyGridPage* page = properties_->AddPage();
  std::wstring group;
  for (const CMakeDeviceModel::Property& p : model_.Properties()) {
    if (p.group != group) {
      group = p.group;
      page->Append(new wxPropertyCategory(wxString(group)));
    }
    wxPGProperty* property;
    if (p.chosenOnly) {
      wxPGChoices choices;
      for (const std::wstring& option : p.options) choices.Add(wxString(option));
      auto* choice = new wxEnumProperty(wxString(p.name), PropertyName(p.id), choices);
      const int index = choices.Index(wxString(p.value));
      // Index gives -1 for a value that is not among the options, and no selection is made from
      // it.
      if (index >= 0) choice->SetChoiceSelection(index);
      property = choice;
    } else {
      property = new wxStringProperty(wxString(p.name), PropertyName(p.id), wxString(p.value));
    }
    property->SetHelpString(wxString(p.description));
    page->Append(property);
    if (!p.enabled) property->Enable(false);
  }
  properties_->GetGrid()->SetSplitterPosition(180);
}

// Brings the grid to the model's row count, then rewrites every cell. With five rows shown and
// three in the model, two are deleted from row 3 on; with fewer rows than the model, the
// difference is appended. Setting cells from code raises no cell-changed event, so OnCellChanged
// does not run again from here.
void CDlgMakeDevice::ShowModel() {
  const auto& rows = model_.Rows();
  const int count = static_cast<int>(rows.size());
  if (grid_->GetNumberRows() > count) grid_->DeleteRows(count, grid_->GetNumberRows() - count);
  if (grid_->GetNumberRows() < count) grid_->AppendRows(count - grid_->GetNumberRows());
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < CMakeDeviceModel::kColumns; ++c)
      grid_->SetCellValue(r, c, wxString(rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]));
  }
  // Cleared separately because the model may have no selected row (below 0), in which case nothing
  // is selected afterwards.
  grid_->ClearSelection();
  if (model_.SelectedRow() >= 0) grid_->SelectRow(model_.SelectedRow());
  status_->SetLabel(wxString(model_.Status()));
  delete_->Enable(model_.DeleteEnabled());
}

// Passes the displayed text to the model, whatever the kind of property. Only the status line is
// redrawn, so a property change that altered the attribute rows would also need ShowModel here.
void CDlgMakeDevice::OnPropertyChanged(wxPropertyGridEvent& event) {
  const wxString name = event.GetPropertyName();
  long id = 0;
  // A name with no number after its first letter belongs to no model property and is ignored.
  if (!name.Mid(1).ToLong(&id)) return;
  model_.SetPropertyValue(static_cast<DeviceProperty>(id),
                          event.GetProperty()->GetValueAsString().ToStdWstring());
  status_->SetLabel(wxString(model_.Status()));
}

// Sends the finished cell text to the model. What the model keeps is not read back until the next
// ShowModel.
void CDlgMakeDevice::OnCellChanged(wxGridEvent& event) {
  model_.SetCell(event.GetRow(), event.GetCol(),
                 grid_->GetCellValue(event.GetRow(), event.GetCol()).ToStdWstring());
}

// Return in the property grid ends the edit of its row there, as it does in
// the attribute grid: only 确定 stores the component. In a row's open list,
// Return takes the list's choice.
void CDlgMakeDevice::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool enter = (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers();
  // The focus is usually in an editor nested inside the property grid, so the parents are climbed
  // until the grid, the dialog or the top is reached.
  wxWindow* focus = FindFocus();
  while (focus != nullptr && focus != properties_ && focus != this) focus = focus->GetParent();
  if (enter && focus == properties_ && !edits_->ListOpen())
    properties_->GetGrid()->UnfocusEditor();
  else
    event.Skip();
}

// The order matters: saving the cell raises OnCellChanged, and ending the property edit can raise
// OnPropertyChanged, so the model has both values before Ok runs. If either the edit or the model
// refuses, the dialog stays open.
void CDlgMakeDevice::OnOk() {
  // What is being typed, in the grid or in the property grid, counts.
  grid_->SaveEditControlValue();
  if (!edits_->EndForOk()) return;
  if (!model_.Ok()) {
    status_->SetLabel(wxString(model_.Status()));
    return;
  }
  EndModal(wxID_OK);
}
