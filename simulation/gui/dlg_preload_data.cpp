/*
 * Edits a component's pre-set records in a grid that reads its cells straight from a
 * CPreloadDataModel. Buttons, menu commands and a CSV import change the model, and ShowRows then
 * brings the grid's row count, the button states and the picture into line with it. Grid rows lie
 * one below model rows, so the handlers convert at the border: grid row 0 is model row 1. The
 * sheet receives the records in OnOK, while the column widths are saved on cancelling as well.
 */
#include "simulation/gui/dlg_preload_data.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "library/csv_file.h"
#include "platform/gui/choice_cell_editor.h"
#include "platform/gui/dialog_grid.h"
#include "platform/gui/file_chooser.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "schematic/drawing_object.h"
#include "simulation/preset_csv.h"
#include "simulation/preset_csv_folder.h"

namespace {

constexpr const wchar_t* kCaption = L"提示";
constexpr const wchar_t* kWidthNames[kPresetColumns] = {
    L"PreloadNumberColWidth", L"PreloadTypeColWidth", L"PreloadTypeExColWidth",
    L"PreloadDataDecColWidth", L"PreloadDataHexColWidth", L"PreloadInfoColWidth"};
// Members of the options in the same column order as kWidthNames, so one index serves both when
// the widths are loaded and saved.
int32_t DesignOptions::*const kWidths[kPresetColumns] = {
    &DesignOptions::PreloadNumberColWidth, &DesignOptions::PreloadTypeColWidth,
    &DesignOptions::PreloadTypeExColWidth, &DesignOptions::PreloadDataDecColWidth,
    &DesignOptions::PreloadDataHexColWidth, &DesignOptions::PreloadInfoColWidth};

enum ButtonAction { kInsertData, kInsertInstruction, kInsertGraphic, kMoveToTop, kMoveUp,
                    kMoveDown, kMoveToBottom, kDelete, kDeleteAll, kImport, kExport, kOk,
                    kCancel };

// A button's place in kButtons is also its place in buttons_ and the index that OnButton receives.
struct ButtonDef {
  ButtonAction action;
  const wchar_t* caption;
  // In dialog units; AddButtons converts it to pixels.
  int y;
};

// From the top of the button column.
constexpr ButtonDef kButtons[] = {
    {kInsertData, L"插入数据", 7},      {kInsertInstruction, L"插入指令", 30},
    {kInsertGraphic, L"插入图形", 53},  {kMoveToTop, L"移至顶部", 86},
    {kMoveUp, L"上移一行", 104},        {kMoveDown, L"下移一行", 122},
    {kMoveToBottom, L"移至底部", 140},  {kDelete, L"删除", 179},
    {kDeleteAll, L"删除所有", 201},     {kImport, L"导入CSV...", 236},
    {kExport, L"导出CSV...", 258},      {kOk, L"确定", 297},
    {kCancel, L"取消", 322}};

// The buttons that need a selected row.
constexpr ButtonAction kRowButtons[] = {kMoveToTop, kMoveDown, kMoveToBottom, kMoveUp, kDelete};

struct MenuItemDef {
  int command;
  const wchar_t* text;
  bool separatorAfter;
};

constexpr MenuItemDef kMenuItems[] = {
    {CDlgPreloadData::kMenuInsertData, L"插入数据", false},
    {CDlgPreloadData::kMenuInsertInstruction, L"插入指令", false},
    {CDlgPreloadData::kMenuInsertGraphic, L"插入图形", true},
    {CDlgPreloadData::kMenuMoveToTop, L"移至顶部", false},
    {CDlgPreloadData::kMenuMoveUp, L"上移一行", false},
    {CDlgPreloadData::kMenuMoveDown, L"下移一行", false},
    {CDlgPreloadData::kMenuMoveToBottom, L"移到底部", true},
    {CDlgPreloadData::kMenuDelete, L"删除", true},
    {CDlgPreloadData::kMenuDeleteAll, L"删除所有", false}};

// A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF becomes (255, 0, 0),
// pure red.
wxColour Colour(COLORREF colour) {
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

// The grid's rows are the model's record rows; row 0 of the model is the
// grid's column header.
class CPresetGridTable : public wxGridTableBase {
 public:
  explicit CPresetGridTable(CPreloadDataModel& model) : model_(model) {}

  int GetNumberRows() override { return model_.RecordCount(); }
  int GetNumberCols() override { return kPresetColumns; }
  wxString GetValue(int row, int col) override { return wxString(model_.Cell(row + 1, col)); }
  void SetValue(int row, int col, const wxString& value) override {
    // The grid stores the text here before it sends the changed event, in which OnCellChanged asks
    // the model whether the edit stands.
    model_.SetCell(row + 1, col, value.ToStdWstring());
  }
  // No cell counts as empty, which keeps wxGrid from drawing a long text on into the cell beside
  // it.
  bool IsEmptyCell(int, int) override { return false; }
  wxString GetColLabelValue(int col) override { return PresetColumnHeader(col); }

  // Tells the grid how many rows the model has now.
  void SyncRows() {
    wxGrid* grid = GetView();
    // The grid keeps a row count of its own, which lags behind the model until a message corrects
    // it: with 5 rows shown and 8 records, 3 are appended.
    const int shown = grid->GetNumberRows();
    const int rows = model_.RecordCount();
    if (rows > shown) {
      wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - shown);
      grid->ProcessTableMessage(message);
    } else if (rows < shown) {
      // With 8 rows shown and 5 records, 3 rows are deleted from row 5 on. Taking them off the end
      // is right whichever records went, as the cells are read from the model again when drawn.
      wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, shown - rows);
      grid->ProcessTableMessage(message);
    }
  }

 private:
  CPreloadDataModel& model_;
};

PresetFileChooser PresetFileDialogChooser(CPresetCsvFolder& folder) {
  // The returned chooser holds a reference to the folder, so the folder must outlive it.
  return [&folder](wxWindow* owner, bool save,
                   const std::wstring& designPath) -> std::optional<std::wstring> {
    CFileChooser dialog(owner, wxFileSelectorPromptStr, wxString(folder.StartFolder(designPath)),
                        save ? kPresetCsvFileName : L"",
                        save ? L"CSV(逗号分隔)(*.csv)|*.csv|All Files (*.*)|*.*"
                             : L"清单逗号文件 (*.csv)|*.csv",
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // The folder hears of a path after the user confirms it; a cancelled dialog returns before
    // this.
    folder.Chosen(dialog.GetPath().ToStdWstring());
    return dialog.GetPath().ToStdWstring();
  };
}

CDlgPreloadData::CDlgPreloadData(wxWindow* parent, CKestrolinMultiDoc& design,
                                 CKestrolinDoc& sheet, platform::IUserMessages& messages,
                                 PresetFileChooser chooser)
    : wxDialog(parent, wxID_ANY, L"预置数据"),
      design_(design),
      sheet_(sheet),
      messages_(messages),
      chooser_(std::move(chooser)),
      model_(messages) {
  SetClientSize(ConvertDialogToPixels(wxSize(693, 343)));
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  SetFont(font);
  grid_ = new wxGrid(this, wxID_ANY, ConvertDialogToPixels(wxPoint(7, 7)),
                     ConvertDialogToPixels(wxSize(620, 329)));
  grid_->SetFont(font);
  // Loaded before the table is attached, so the grid starts with the right number of rows and
  // needs no message.
  if (CDrawingObject* component = PresetComponent(sheet_)) model_.LoadRows(*component);
  table_ = new CPresetGridTable(model_);
  // The grid owns the table from here on and deletes it; table_ is kept just to call SyncRows.
  grid_->SetTable(table_, true, wxGrid::wxGridSelectCells);
  grid_->SetRowLabelSize(0);
  grid_->SetColLabelSize(30);
  grid_->EnableDragColSize(true);
  grid_->EnableDragRowSize(true);
  // Must come before the stored widths are applied, because wxGrid ignores a width below this
  // limit.
  grid_->SetColMinimalAcceptableWidth(4);
  for (int column = 0; column < kPresetColumns; ++column)
    grid_->SetColSize(column, sheet_.options.*kWidths[column]);
  auto* readOnly = new wxGridCellAttr;
  readOnly->SetReadOnly();
  grid_->SetColAttr(kNumberColumn, readOnly);
  auto* types = new wxGridCellAttr;
  wxArrayString typeTexts;
  for (const wchar_t* text : {L"数据", L"指令", L"图形"}) typeTexts.Add(text);
  types->SetEditor(new CChoiceCellEditor(typeTexts, true));
  grid_->SetColAttr(kTypeColumn, types);

  ColourTable& colours = sheet_.options.colours;
  grid_->GetGridWindow()->SetBackgroundColour(Colour(colours[ColourKey::PRODATA_OFFTABLE_BKCLR]));
  grid_->SetDefaultCellBackgroundColour(Colour(colours[ColourKey::PRODATA_UNFIXCELL_BKCLR]));
  grid_->SetDefaultCellTextColour(Colour(colours[ColourKey::PRODATA_UNFIXCELL_TXTCLR]));
  grid_->SetLabelBackgroundColour(Colour(colours[ColourKey::PRODATA_FIXCELL_BKCLR]));
  grid_->SetLabelTextColour(Colour(colours[ColourKey::PRODATA_FIXCELL_TXTCLR]));
  grid_->SetGridLineColour(Colour(colours[ColourKey::PRODATA_GLINE_CLR]));

  AddButtons();
  UseDialogGridKeys(*grid_);
  // Looks up a button that AddButtons has made; called earlier, Button would return null and the
  // dereference would fail.
  edits_ = std::make_unique<CDialogGridEdits>(*grid_, *Button(L"确定"));
  grid_->Bind(wxEVT_GRID_EDITOR_SHOWN, &CDlgPreloadData::OnBeginEdit, this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CDlgPreloadData::OnCellChanged, this);
  grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CDlgPreloadData::OnClick, this);
  // wxGrid reports the second of two quick clicks as a double click, so without this line the
  // model would miss it.
  grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CDlgPreloadData::OnClick, this);
  grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& event) {
    // A click on the header selects nothing and does not sort.
    model_.Click(0, event.GetCol());
    ShowRows();
  });
  grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CDlgPreloadData::OnRightClick, this);
  grid_->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CDlgPreloadData::OnRightClick, this);
  // Closing the window takes the same path as 取消, so the column widths are saved then too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  // Gives the row buttons their first state, so it has to follow AddButtons, which fills buttons_.
  ShowRows();
  // The dialog opens with the keys in the grid.
  grid_->SetFocus();
}

CDlgPreloadData::~CDlgPreloadData() = default;

void CDlgPreloadData::AddButtons() {
  const wxSize size = ConvertDialogToPixels(wxSize(50, 14));
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonDef& def = kButtons[i];
    // wxDialog finds these two by their standard ids, so that Escape can act as 取消; the others
    // need no fixed id.
    const wxWindowID id = def.action == kOk ? wxID_OK : def.action == kCancel ? wxID_CANCEL
                                                                               : wxID_ANY;
    auto* button =
        new wxButton(this, id, def.caption, ConvertDialogToPixels(wxPoint(635, def.y)), size);
    button->SetFont(GetFont());
    // The index is captured by value, so each handler keeps the number of its own button after the
    // loop ends.
    button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnButton(static_cast<int>(i)); });
    buttons_.push_back(button);
  }
  // The last but one entry is 确定: 13 buttons give index 11. A button added after it would take the
  // default away.
  buttons_[std::size(kButtons) - 2]->SetDefault();
}

// The captions in kButtons are all different, so the first match is the right one; a caption that
// matches none gives null.
wxButton* CDlgPreloadData::Button(const wxString& caption) {
  for (wxButton* button : buttons_)
    if (button->GetLabel() == caption) return button;
  return nullptr;
}

void CDlgPreloadData::ShowRows() {
  // The row count is corrected first, since drawing with the old one could ask the model for rows
  // it no longer has.
  table_->SyncRows();
  for (ButtonAction action : kRowButtons) {
    for (size_t i = 0; i < std::size(kButtons); ++i)
      if (kButtons[i].action == action) buttons_[i]->Enable(model_.RowButtonsEnabled());
  }
  grid_->ForceRefresh();
}

// Import, export, 确定 and 取消 return from the switch because they refresh the grid or close the
// dialog themselves. The other actions go on to the shared refresh and then move the cursor to
// where the model wants it.
void CDlgPreloadData::OnButton(int index) {
  switch (kButtons[index].action) {
    case kInsertData:
      // The argument is the record type: 1 for 数据, 0 for 指令 and 2 for 图形.
      model_.InsertButton(1);
      break;
    case kInsertInstruction:
      model_.InsertButton(0);
      break;
    case kInsertGraphic:
      model_.InsertButton(2);
      break;
    case kMoveToTop:
      model_.MoveToTopButton();
      break;
    case kMoveUp:
      model_.MoveUpButton();
      break;
    case kMoveDown:
      model_.MoveDownButton();
      break;
    case kMoveToBottom:
      model_.MoveToBottomButton();
      break;
    case kDelete:
      model_.DeleteButton();
      break;
    case kDeleteAll:
      model_.DeleteAllButton();
      break;
    case kImport:
      return ImportCsv();
    case kExport:
      return ExportCsv();
    case kOk:
      return OnOK();
    case kCancel:
      return OnCancel();
  }
  ShowRows();
  // Comes after ShowRows, because a newly inserted row must exist in the grid before the cursor
  // can go there. Model row 4 is grid row 3.
  if (const auto focus = model_.Focus()) {
    grid_->SetGridCursor(focus->first - 1, focus->second);
    grid_->MakeCellVisible(focus->first - 1, kTypeColumn);
  }
}

// Acts on the row the model keeps for the menu and, unlike the buttons, leaves the grid's cursor
// where it is.
void CDlgPreloadData::OnMenuCommand(int command) {
  const int row = model_.MenuRow();
  switch (command) {
    case kMenuInsertData:
      model_.MenuInsert(1);
      break;
    case kMenuInsertInstruction:
      model_.MenuInsert(0);
      break;
    case kMenuInsertGraphic:
      model_.MenuInsert(2);
      break;
    case kMenuMoveToTop:
      model_.MoveToTop(row);
      break;
    case kMenuMoveUp:
      model_.MoveUp(row);
      break;
    case kMenuMoveDown:
      model_.MoveDown(row);
      break;
    case kMenuMoveToBottom:
      model_.MoveToBottom(row);
      break;
    case kMenuDelete:
      model_.RemoveRecord(row);
      break;
    case kMenuDeleteAll:
      model_.DeleteAll();
      break;
    default:
      // An unknown command changed nothing, so there is nothing to refresh.
      return;
  }
  ShowRows();
}

void CDlgPreloadData::OnBeginEdit(wxGridEvent& event) {
  // wxGrid sends no changed event for an edit that leaves the text as it was, so the model may see
  // two BeginEdit calls with no EndEdit between them.
  model_.BeginEdit(event.GetRow() + 1, event.GetCol());
  event.Skip();
}

void CDlgPreloadData::OnCellChanged(wxGridEvent& event) {
  // The grid shows the refusal's message before the old text returns.
  if (!model_.EndEdit(event.GetRow() + 1, event.GetCol())) edits_->Refused();
  // Draws all cells from the model again, so whatever else it changed along with this cell shows
  // too.
  grid_->ForceRefresh();
}

void CDlgPreloadData::OnClick(wxGridEvent& event) {
  model_.Click(event.GetRow() + 1, event.GetCol());
  ShowRows();
  // Lets the grid do its own part of the click, such as moving the cursor to the cell.
  event.Skip();
}

void CDlgPreloadData::OnRightClick(wxGridEvent& event) {
  // For a column label wxGrid gives row -1, which becomes row 0, the model's header row. The model
  // must know the row before the menu opens, since OnMenuCommand asks it for the row.
  model_.RightClick(event.GetRow() + 1);
  wxMenu menu;
  for (const MenuItemDef& item : kMenuItems) {
    menu.Append(item.command, item.text);
    if (item.separatorAfter) menu.AppendSeparator();
  }
  // Waits until the menu closes; wxID_NONE means that it was dismissed without a choice.
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  if (chosen != wxID_NONE) OnMenuCommand(chosen);
}

void CDlgPreloadData::ExportCsv() {
  const std::optional<std::wstring> file = chooser_(this, true, design_.GetPathName());
  if (!file) return;
  // Writes the model's rows, so changes not yet stored in the sheet are exported too.
  if (!WriteCsvFile(*file, FormatPresetCsv(model_.Rows())))
    messages_.MessageBox(kCsvExportFailedText, kCaption, MB_OK | MB_ICONQUESTION);
}

void CDlgPreloadData::ImportCsv() {
  const std::optional<std::wstring> file = chooser_(this, false, design_.GetPathName());
  if (!file) return;
  // The import changes the model alone; the sheet gets the rows with 确定, and 取消 drops them.
  const PresetCsvOutcome import = ImportPresetCsv(*file, model_);
  if (!import.imported) {
    messages_.MessageBox(import.message, kCaption, MB_OK | MB_ICONQUESTION);
    return;
  }
  ShowRows();
  // An import that succeeded can still carry a message; it appears after the grid shows the new
  // rows.
  if (!import.message.empty()) messages_.MessageBox(import.message, kCaption, MB_OK | MB_ICONWARNING);
}

void CDlgPreloadData::SaveColumnWidths() {
  for (int column = 0; column < kPresetColumns; ++column) {
    const int width = grid_->GetColSize(column);
    // The constructor reads the widths back from these options; the registry gets the same number
    // under the column's name.
    sheet_.options.*kWidths[column] = width;
    CRegistry::SetInt(kWidthNames[column], width);
  }
}

// The new rows are part of the design: it is marked modified, so that
// saving writes them, until undo takes them back. Rows as they were loaded
// leave it as it is. Rows that cannot be stored keep the dialog open, with
// a message saying why.
void CDlgPreloadData::OnOK() {
  // False keeps the dialog open with neither the widths nor the rows saved.
  if (!edits_->EndForOk()) return;
  // Saved before the rows, so the widths are kept even when storing the rows fails and the dialog
  // stays open.
  SaveColumnWidths();
  if (model_.StoreChanges(sheet_) == CPreloadDataModel::StoreOutcome::kNoComponent) {
    messages_.MessageBox(CPreloadDataModel::kNoComponentText, kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  EndModal(wxID_OK);
}

void CDlgPreloadData::OnCancel() {
  // An edit still open is dropped here, whereas OnOK ends it first. The rows in the sheet stay as
  // they were.
  edits_->DropOpenEdit();
  SaveColumnWidths();
  EndModal(wxID_CANCEL);
}
