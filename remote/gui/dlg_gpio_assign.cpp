#include "remote/gui/dlg_gpio_assign.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <functional>

#include "platform/user_messages.h"
#include "platform/gui/choice_cell_editor.h"
#include "platform/gui/dialog_grid.h"
#include "platform/gui/help_document.h"

namespace {

using Model = CGpioAssignModel;

constexpr int kHeaderHeight = 30;

struct ButtonDef {
  int id;
  const wchar_t* label;
  const wchar_t* tip;  // null: none
  int gapBefore;  // dialog units above the button
};

constexpr ButtonDef kButtons[] = {
    {CDlgGpioAssign::kAllInputsId, L"全部输入",
     L"将所有非“电源”、“接地”、“无”类型的引脚全部设置为“输入”类型", 0},
    {CDlgGpioAssign::kUnassignedInputsId, L"部分输入",
     L"将所有非“电源”、“接地”、“无”类型且处于“未分配”状态的引脚全部设置为“输入”类型", 7},
    {CDlgGpioAssign::kAllOutputsId, L"全部输出",
     L"将所有非“电源”、“接地”、“无”类型的引脚全部设置为“输出”类型", 7},
    {CDlgGpioAssign::kUnassignedOutputsId, L"部分输出",
     L"将所有非“电源”、“接地”、“无”类型且处于“未分配”状态的引脚全部设置为“输出”类型", 7},
    {CDlgGpioAssign::kFullAutoId, L"全自动分配", L"将所有远程引脚编号重新分配", 22},
    {CDlgGpioAssign::kSemiAutoId, L"半自动分配", L"仅对处于“未分配”状态的引脚进行远程引脚分配", 7},
    {CDlgGpioAssign::kUnassignAllId, L"全部取消", L"将所有远程引脚编号重置为“未分配”状态", 25},
    {CDlgGpioAssign::kCheckId, L"检查分配", nullptr, 29},
    {wxID_OK, L"确定", nullptr, 39},
    {wxID_CANCEL, L"取消", nullptr, 16},
    {CDlgGpioAssign::kHelpId, L"帮助", nullptr, 16},
};

wxColour Colour(COLORREF colour) {
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The editor of a column of choice cells. The choices differ from row to
// row and change while the dialog is open (the remote-pin cells offer the
// pins that are free when their edit begins), so the editor takes them from
// the model each time an edit begins. One editor serves the whole column:
// the grid may keep using the editor it looked up before the edit began,
// so the editor of a cell is never replaced.
class CModelChoiceEditor : public CChoiceCellEditor {
 public:
  using Options = std::function<const std::vector<std::wstring>&(int row, int column)>;

  CModelChoiceEditor(Options options, bool typed)
      : CChoiceCellEditor(wxArrayString(), typed), options_(std::move(options)) {}

  wxGridCellEditor* Clone() const override { return new CModelChoiceEditor(options_, m_allowOthers); }

  void BeginEdit(int row, int column, wxGrid* grid) override {
    wxArrayString choices;
    for (const std::wstring& option : options_(row, column)) choices.Add(option);
    Combo()->Set(choices);
    CChoiceCellEditor::BeginEdit(row, column, grid);
  }

 private:
  Options options_;
};

}  // namespace

CDlgGpioAssign::CDlgGpioAssign(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages)
    : wxDialog(parent, wxID_ANY, L"引脚分配"), model_(sheet), messages_(messages) {
  model_.Initialize();
  grid_ = new wxGrid(this, kGridId, wxDefaultPosition, ConvertDialogToPixels(wxSize(673, 330)));
  grid_->CreateGrid(0, Model::kColumnCount, wxGrid::wxGridSelectCells);
  grid_->SetRowLabelSize(0);
  grid_->SetColLabelSize(kHeaderHeight);
  // A column dragged narrower keeps a pixel: no column can be hidden.
  grid_->SetColMinimalAcceptableWidth(1);
  const Model::Widths widths = model_.ColumnWidths();
  for (int column = 0; column < Model::kColumnCount; ++column) {
    const std::wstring_view caption = Model::Captions()[column];
    grid_->SetColLabelValue(column, wxString(caption.data(), caption.size()));
    if (widths[column] >= 0) grid_->SetColSize(column, widths[column]);
  }
  grid_->GetGridWindow()->SetBackgroundColour(Colour(model_.OutsideColour()));
  grid_->SetLabelBackgroundColour(Colour(model_.HeaderBackground()));
  grid_->SetLabelTextColour(Colour(model_.HeaderTextColour()));
  grid_->SetGridLineColour(Colour(model_.GridLineColour()));
  const auto options = [this](int row, int column) -> const std::vector<std::wstring>& {
    return model_.Cell(row + 1, column).options;
  };
  for (int column = Model::kTypeColumn; column <= Model::kRemoteColumn; ++column) {
    auto* attr = new wxGridCellAttr;
    attr->SetEditor(new CModelChoiceEditor(options, column == Model::kRemoteColumn));
    grid_->SetColAttr(column, attr);
  }
  ShowModel();

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (const ButtonDef& def : kButtons) {
    auto* button = new wxButton(this, def.id, def.label);
    if (def.tip != nullptr) button->SetToolTip(def.tip);
    if (def.id == wxID_OK) {
      button->SetDefault();
      edits_ = std::make_unique<CDialogGridEdits>(*grid_, *button);
    }
    buttons->AddSpacer(ConvertDialogToPixels(wxSize(0, def.gapBefore)).y);
    buttons->Add(button, 0, wxEXPAND);
  }
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(grid_, 1, wxEXPAND | wxALL, 7);
  sizer->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 7);
  SetSizerAndFit(sizer);

  UseDialogGridKeys(*grid_, [this](int row, int column) {
    model_.OnEditCancelled(row + 1, column);
    ShowModel();
  });
  grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CDlgGpioAssign::OnCellClick, this);
  grid_->Bind(wxEVT_GRID_EDITOR_SHOWN, &CDlgGpioAssign::OnEditorShown, this);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CDlgGpioAssign::OnCellChanged, this);
  grid_->Bind(wxEVT_GRID_EDITOR_HIDDEN, &CDlgGpioAssign::OnEditorHidden, this);
  Bind(wxEVT_BUTTON, &CDlgGpioAssign::OnButton, this);
  Bind(wxEVT_BUTTON, &CDlgGpioAssign::OnOK, this, wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& event) {
        edits_->DropOpenEdit();
        event.Skip();
      },
      wxID_CANCEL);
  // The dialog opens with the keys in the grid.
  grid_->SetFocus();
}

CDlgGpioAssign::~CDlgGpioAssign() = default;

void CDlgGpioAssign::ShowModel() {
  const int rows = model_.RowCount();
  if (grid_->GetNumberRows() > rows) grid_->DeleteRows(rows, grid_->GetNumberRows() - rows);
  if (grid_->GetNumberRows() < rows) grid_->AppendRows(rows - grid_->GetNumberRows());
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < Model::kColumnCount; ++column) {
      const GpioCell& cell = model_.Cell(row + 1, column);
      grid_->SetCellValue(row, column, cell.text);
      grid_->SetReadOnly(row, column, cell.readOnly);
      grid_->SetCellBackgroundColour(row, column, Colour(cell.background));
      grid_->SetCellTextColour(row, column, Colour(cell.textColour));
    }
  }
  grid_->ForceRefresh();
}

void CDlgGpioAssign::OnCellClick(wxGridEvent& event) {
  model_.OnGridClick();
  ShowModel();
  event.Skip();
}

void CDlgGpioAssign::OnEditorShown(wxGridEvent& event) {
  // Before the editor takes its list: a remote-pin cell offers the free
  // pins and its own.
  model_.OnBeginEdit(event.GetRow() + 1, event.GetCol());
  ShowModel();
  event.Skip();
}

void CDlgGpioAssign::OnCellChanged(wxGridEvent& event) {
  const int row = event.GetRow();
  const int column = event.GetCol();
  model_.Cell(row + 1, column).text = grid_->GetCellValue(row, column).ToStdWstring();
  const std::wstring refusal = model_.OnEndEdit(row + 1, column);
  // As in the other grids, the refusal is shown before the old text returns.
  if (!refusal.empty()) {
    messages_.MessageBox(refusal, L"提示", MB_OK | MB_ICONQUESTION);
    edits_->Refused();
  }
  ShowModel();
  event.Skip();
}

void CDlgGpioAssign::OnEditorHidden(wxGridEvent& event) {
  // The edit's value is saved after this event: the grid shows the model
  // again once the edit is over.
  const int row = event.GetRow();
  const int column = event.GetCol();
  CallAfter([this, row, column] {
    model_.OnEditClosed(row + 1, column);
    ShowModel();
  });
  event.Skip();
}

void CDlgGpioAssign::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kAllInputsId:
      model_.SetPinTypes(L"输入", true);
      break;
    case kUnassignedInputsId:
      model_.SetPinTypes(L"输入", false);
      break;
    case kAllOutputsId:
      model_.SetPinTypes(L"输出", true);
      break;
    case kUnassignedOutputsId:
      model_.SetPinTypes(L"输出", false);
      break;
    case kFullAutoId:
      model_.AutoAssign(true);
      break;
    case kSemiAutoId:
      model_.AutoAssign(false);
      break;
    case kUnassignAllId:
      model_.OnUnassignAll();
      break;
    case kCheckId:
      messages_.MessageBox(model_.CheckAssignment(), L"提示", MB_OK | MB_ICONQUESTION);
      return;
    case kHelpId:
      OpenHelpDocument(L"pin_assignment.pdf", messages_);
      return;
    default:
      event.Skip();
      return;
  }
  ShowModel();
}

void CDlgGpioAssign::OnOK(wxCommandEvent&) {
  if (!edits_->EndForOk()) return;
  Model::Widths widths;
  for (int column = 0; column < Model::kColumnCount; ++column) widths[column] = grid_->GetColSize(column);
  model_.OnOK(widths);
  EndModal(wxID_OK);
}
