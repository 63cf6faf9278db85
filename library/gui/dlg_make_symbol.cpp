/*
 * Lets the user pick a library, one of its components and a graphic index, with CMakeSymbolModel
 * holding the choices and the dialog showing them. Changes run one way: a new library renews the
 * component list and then the preview, while a new component or index renews only the preview and
 * the status line. The constructor ends by pushing the model's initial choice through the same
 * path. OnOk ends an open edit before the model acts.
 */
#include "library/gui/dlg_make_symbol.h"

#include <wx/button.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>

#include "library/gui/dialog_controls.h"
#include "library/gui/symbol_preview_wnd.h"
#include "platform/gui/description_box.h"
#include "platform/gui/spin_int_property.h"

namespace {

// Grid names of the properties; OnPropertyChanged tells the rows apart by them, and setting a
// value from code finds its row by them.
constexpr char kLibrary[] = "p1";
constexpr char kCategory[] = "p2";
constexpr char kSubcategory[] = "p3";
constexpr char kComponent[] = "p4";
constexpr char kIndex[] = "p7";

wxPGChoices ChoicesOf(const std::vector<std::wstring>& options) {
  wxPGChoices choices;
  for (const std::wstring& option : options) choices.Add(wxString(option));
  return choices;
}

}  // namespace

CDlgMakeSymbol::CDlgMakeSymbol(wxWindow* parent, const std::wstring& presetLibrary,
                               CKestrolinDoc* sourceSheet, platform::IUserMessages& messages)
    : wxDialog(parent, wxID_ANY, L"创建图形"), model_(presetLibrary, sourceSheet, messages) {
  SetClientSize(ConvertDialogToPixels(wxSize(628, 198)));
  const wxFont font = DialogFont();
  // Registers the extra editors of wxPropertyGrid, such as the spin control, before a property
  // here is given its editor.
  wxPropertyGrid::RegisterAdditionalEditors();
  // Made at its size: the description box is laid out as it is made.
  const wxRect propertiesRect = DialogRect(this, 7, 7, 394, 161);
  properties_ = new wxPropertyGridManager(this, wxID_ANY, propertiesRect.GetPosition(),
                                          propertiesRect.GetSize(),
                                          wxPG_BOLD_MODIFIED);
  properties_->SetMinSize(propertiesRect.GetSize());
  AddDescriptionBox(*properties_);
  edits_.emplace(*properties_->GetGrid());
  wxPropertyGridPage* page = properties_->AddPage();
  page->Append(new wxPropertyCategory(L"基本"));
  wxPGChoices libraries = ChoicesOf(model_.LibraryOptions());
  page->Append(new wxEnumProperty(L"库(*)", kLibrary, libraries));
  // The category and subcategory rows are disabled, so the user cannot edit them and
  // OnPropertyChanged has no branch for them.
  page->Append(new wxStringProperty(L"类别", kCategory))->Enable(false);
  page->Append(new wxStringProperty(L"子类", kSubcategory))->Enable(false);
  // Made without choices; ShowComponents supplies them once the library is known.
  wxPGProperty* component = page->Append(new wxEnumProperty(L"所属元件", kComponent));
  component->SetHelpString(L"创建的图形必须从属于某个元件");
  wxPGProperty* index = page->Append(new wxIntProperty(L"图形索引", kIndex, 0));
  index->SetHelpString(CMakeSymbolModel::kIndexHelp);
  index->SetEditor(RowSpinEditor());
  // The index runs from 0 to kMaxGraphicIndex, both included.
  index->SetAttribute(wxPG_ATTR_MIN, 0);
  index->SetAttribute(wxPG_ATTR_MAX, CMakeSymbolModel::kMaxGraphicIndex);
  properties_->GetGrid()->SetSplitterPosition(180);

  preview_ = new CSymbolPreviewWnd(this, wxID_ANY);
  preview_->SetSize(DialogRect(this, 404, 7, 217, 161));
  status_ = new wxStaticText(this, wxID_ANY, L"");
  status_->SetSize(DialogRect(this, 9, 177, 348, 14));
  auto* ok = new wxButton(this, wxID_OK, L"确定");
  ok->SetSize(DialogRect(this, 495, 177, 50, 14));
  ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, L"取消");
  cancel->SetSize(DialogRect(this, 571, 177, 50, 14));
  edits_->CancelWith(*cancel);
  for (wxWindow* control : std::initializer_list<wxWindow*>{ok, cancel, status_, properties_})
    control->SetFont(font);

  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  properties_->Bind(wxEVT_PG_CHANGED, &CDlgMakeSymbol::OnPropertyChanged, this);
  // Setting a value from code sends no change event, so the component list and the preview have to
  // be filled by the explicit call that follows.
  properties_->GetGrid()->SetPropertyValue(kLibrary, wxString(model_.Library()));
  ShowComponents();
}

// The choices are replaced before the value is set, because an enum property looks the text up
// among its current choices. An empty component name is not written to the row. Ends in
// ShowPreview, since another component list can mean another symbol.
void CDlgMakeSymbol::ShowComponents() {
  wxPGProperty* component = properties_->GetGrid()->GetProperty(kComponent);
  component->SetChoices(ChoicesOf(model_.ComponentOptions()));
  if (!model_.Component().empty())
    properties_->GetGrid()->SetPropertyValue(kComponent, wxString(model_.Component()));
  ShowPreview();
}

void CDlgMakeSymbol::ShowPreview() {
  status_->SetLabel(wxString(model_.Status()));
  preview_->ShowSymbol(model_.PreviewRecord(), model_.PreviewPart());
}

// The model is always updated before anything is redrawn, as the Show methods read only from it.
// Library and component are passed as the text shown, the index as a number.
void CDlgMakeSymbol::OnPropertyChanged(wxPropertyGridEvent& event) {
  const wxString name = event.GetPropertyName();
  const wxString value = event.GetProperty()->GetValueAsString();
  if (name == kLibrary) {
    model_.SetLibrary(value.ToStdWstring());
    ShowComponents();
  } else if (name == kComponent) {
    model_.SetComponent(value.ToStdWstring());
    ShowPreview();
  } else if (name == kIndex) {
    model_.SetGraphicIndex(event.GetProperty()->GetValue().GetLong());
    ShowPreview();
  }
}

// A refused store keeps the dialog open and redraws the component list, the preview and the status
// line from the model.
void CDlgMakeSymbol::OnOk() {
  if (!edits_->EndForOk()) return;
  if (!model_.Ok()) {
    ShowComponents();
    return;
  }
  EndModal(wxID_OK);
}
