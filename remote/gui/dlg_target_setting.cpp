/*
 * Builds a property grid from the model's row table and, on OK, gathers the editable rows into a
 * TargetSettingValues for the model to store. The constructor creates the grid and its edit
 * helper, then BuildGrid appends one property per table row. A row's id, written as decimal text,
 * is its property name, and Row finds the property again by that name. Until OK, changed values
 * live in the grid alone and the model is not told of them.
 */
#include "remote/gui/dlg_target_setting.h"

#include <wx/button.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "platform/gui/description_box.h"
#include "platform/gui/help_document.h"
#include "platform/gui/marked_row.h"
#include "platform/gui/spin_int_property.h"
#include "schematic/word_lists.h"

namespace {

// The grid's first column, in pixels.
constexpr int kNameColumnWidth = 240;

// The choices carry no values of their own, so an enum row is set and read back by its text;
// reordering the words does not change what OK stores.
template <size_t N>
wxArrayString Choices(const std::array<std::wstring_view, N>& words) {
  wxArrayString choices;
  for (std::wstring_view word : words) choices.Add(wxString(word.data(), word.size()));
  return choices;
}

// Building and lookup must both form the name here: id 7 becomes "7", and Row(7) asks the grid for
// "7".
wxString Name(int32_t id) { return wxString::Format("%d", id); }

}  // namespace

CDlgTargetSetting::CDlgTargetSetting(wxWindow* parent, CKestrolinDoc& sheet, bool connected,
                                     int32_t moduleType, const RemoteModuleInfo& info,
                                     platform::IUserMessages& messages)
    : wxDialog(parent, wxID_ANY, L"远程模块"),
      model_(sheet, connected, moduleType, info),
      messages_(messages) {
  grid_ = new wxPropertyGridManager(this, kGridId, wxDefaultPosition, ConvertDialogToPixels(wxSize(361, 228)),
                                    wxPG_BOLD_MODIFIED);
  AddDescriptionBox(*grid_);
  grid_->AddPage();
  // Has to exist before CancelWith below and before OnOK, which both dereference it.
  edits_.emplace(*grid_->GetGrid());
  BuildGrid();
  grid_->GetGrid()->SetSplitterPosition(kNameColumnWidth);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, kHelpId, L"帮助"), 0, wxRIGHT, 8);
  auto* ok = new wxButton(this, wxID_OK, L"确定");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 8);
  auto* cancel = new wxButton(this, wxID_CANCEL, L"取消");
  edits_->CancelWith(*cancel);
  buttons->Add(cancel);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid_, 1, wxEXPAND | wxALL, 7);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
  SetSizerAndFit(sizer);
  grid_->Bind(wxEVT_PG_CHANGED, &CDlgTargetSetting::OnPropertyChanged, this);
  Bind(wxEVT_BUTTON, &CDlgTargetSetting::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CDlgTargetSetting::OnHelp, this, kHelpId);
}

// Rows appear in table order, and a row with a group first opens a category that takes the rows
// after it. The order of the ids matters as well: those below kPlatformRow become read-only and
// those from kReassignRow on get check boxes, so a new id must be placed accordingly.
void CDlgTargetSetting::BuildGrid() {
  using Model = CTargetSettingModel;
  const TargetSettingValues values = model_.Values();
  for (const TargetSettingRow& row : Model::Rows()) {
    if (row.group != nullptr) grid_->Append(new wxPropertyCategory(row.group, wxPG_LABEL));
    wxPGProperty* property = nullptr;
    switch (row.id) {
      case Model::kCurrentPlatformRow:
        property = new wxStringProperty(row.name, Name(row.id), model_.CurrentPlatform());
        break;
      case Model::kIdRow:
        property = new wxStringProperty(row.name, Name(row.id), model_.IdText());
        break;
      case Model::kSerialRow:
        property = new wxStringProperty(row.name, Name(row.id), model_.SerialText());
        break;
      case Model::kPlatformRow:
        property = new wxEnumProperty(row.name, Name(row.id), Choices(PlatformNames));
        property->SetValueFromString(values.platform);
        break;
      case Model::kSamplingRow:
        property = new CSpinIntProperty(row.name, Name(row.id), static_cast<long>(values.samplingValue), 0,
                                        Model::kMaxSamplingValue);
        break;
      case Model::kUnitRow:
        property = new wxEnumProperty(row.name, Name(row.id), Choices(TimeUnitNames));
        property->SetValueFromString(values.unit);
        break;
      case Model::kReassignRow:
        property = new wxBoolProperty(row.name, Name(row.id), values.reassignNotAllowed);
        break;
      case Model::kAutoUnassignRow:
        property = new wxBoolProperty(row.name, Name(row.id), values.autoUnassignOther);
        break;
      // Takes kExceedRow and also any id without a case, so a new row needs its own case or it
      // shows exceedAllowed.
      default:
        property = new wxBoolProperty(row.name, Name(row.id), values.exceedAllowed);
        break;
    }
    if (row.description != nullptr) property->SetHelpString(row.description);
    grid_->Append(property);
    // The connected module's platform and identification are shown, never
    // stored: read-only, so nothing typed there is dropped by OK, while
    // they can still be selected and copied.
    if (row.id < Model::kPlatformRow) property->ChangeFlag(wxPG_PROP_READONLY, true);
    if (row.id >= Model::kReassignRow) property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
  }
}

wxPGProperty* CDlgTargetSetting::Row(int32_t id) const { return grid_->GetProperty(Name(id)); }

int64_t CDlgTargetSetting::SamplingRowValue() const {
  const wxVariant value = Row(CTargetSettingModel::kSamplingRow)->GetValue();
  // The grid may hold a large number as a wxLongLong, for example 3000000000 where long has 32
  // bits, and that type is read through its own getter. An empty row has a null value and counts
  // as 0.
  if (value.GetType() == "longlong") return value.GetLongLong().GetValue();
  return value.IsNull() ? 0 : value.GetLong();
}

// A sampling value beyond what the module takes shows, marked, as the value
// OK will store.
void CDlgTargetSetting::OnPropertyChanged(wxPropertyGridEvent& event) {
  using Model = CTargetSettingModel;
  wxPGProperty* sampling = Row(Model::kSamplingRow);
  if (event.GetProperty() != sampling) return;
  const int64_t typed = SamplingRowValue();
  const std::wstring note = Model::SamplingNote(typed);
  // The note was made from the typed number, so replacing the value here does not lose it.
  // SetValue sends no change event, so this handler is not entered again.
  if (!note.empty()) sampling->SetValue(static_cast<long>(Model::SamplingValue(typed)));
  ReportRowValue(*sampling, note, messages_);
}

void CDlgTargetSetting::OnOK(wxCommandEvent&) {
  using Model = CTargetSettingModel;
  // When the open edit cannot be ended, the dialog stays open and nothing is stored. This must
  // come before the rows are read, or they would miss the text still in the editor.
  if (!edits_->EndForOk()) return;
  TargetSettingValues values;
  values.platform = Row(Model::kPlatformRow)->GetValueAsString().ToStdWstring();
  values.samplingValue = SamplingRowValue();
  values.unit = Row(Model::kUnitRow)->GetValueAsString().ToStdWstring();
  values.reassignNotAllowed = Row(Model::kReassignRow)->GetValue().GetBool();
  values.autoUnassignOther = Row(Model::kAutoUnassignRow)->GetValue().GetBool();
  values.exceedAllowed = Row(Model::kExceedRow)->GetValue().GetBool();
  model_.Store(values);
  // The event is not skipped, so wxDialog's own OK handling does not run and the dialog has to be
  // closed here, after the store.
  EndModal(wxID_OK);
}

void CDlgTargetSetting::OnHelp(wxCommandEvent&) { OpenHelpDocument(L"remote_target.pdf", messages_); }
