#include "editor/panes/gui/pane_window.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "editor/panes/edit_dlg.h"
#include "editor/panes/field_row_rules.h"
#include "editor/panes/gui/colour_row_property.h"
#include "editor/panes/gui/font_colour_property.h"
#include "editor/panes/gui/record_conversion.h"
#include "platform/gui/description_box.h"
#include "platform/gui/spin_int_property.h"

namespace {

constexpr int kNameColumnWidth = 170;
// The note pane's edit box is 113 dialog units high.
constexpr int kNoteBoxHeight = 113;
constexpr int kNoteResource = 352;
constexpr int kPinResource = 336;

wxString NameOf(int32_t key) { return wxString::Format("row%d", key); }

// A row Tab stops at: one the user can change.
bool IsTabStop(const wxPGProperty& row) {
  return !row.IsCategory() && row.IsEnabled() && !row.HasFlag(wxPG_PROP_READONLY);
}

wxPGChoices ChoicesOf(const PaneRow& row) {
  wxPGChoices choices;
  for (const std::wstring& word : row.choices) choices.Add(wxString(word));
  return choices;
}

wxPGProperty* MakeProperty(const PaneRow& row) {
  const wxString label(row.label);
  const wxString name = NameOf(row.key);
  switch (row.kind) {
    case RowKind::kNumber:
      if (row.spin) return new CSpinIntProperty(label, name, row.number, row.spinMin, row.spinMax);
      return new wxIntProperty(label, name);
    case RowKind::kYesNo:
      return new wxBoolProperty(label, name);
    case RowKind::kChoice: {
      wxPGChoices choices = ChoicesOf(row);
      return new wxEnumProperty(label, name, choices);
    }
    case RowKind::kEditChoice: {
      wxPGChoices choices = ChoicesOf(row);
      return new wxEditEnumProperty(label, name, choices);
    }
    case RowKind::kColour:
      return new CColourRowProperty(label, name);
    case RowKind::kFont:
      return new CFontColourProperty(label, name, FontFromLogFont(row.font), ColourFromRef(row.colour));
    case RowKind::kFile: {
      auto* property = new wxFileProperty(label, name);
      property->SetAttribute(wxPG_FILE_WILDCARD, wxString(FileDialogWildcard(row.filter)));
      return property;
    }
    case RowKind::kText:
      break;
  }
  return new wxStringProperty(label, name);
}

}  // namespace

CPaneWindow::CPaneWindow(wxWindow* parent, CEditDlg& pane, wxSize size)
    : wxPanel(parent, wxID_ANY), pane_(pane) {
  SetClientSize(ConvertDialogToPixels(size));
  sizer_ = new wxBoxSizer(wxVERTICAL);
  if (pane.HasTextBox()) {
    const bool note = pane.Resource() == kNoteResource;
    const long style = note ? wxTE_MULTILINE | wxHSCROLL | wxVSCROLL : 0;
    text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           note ? ConvertDialogToPixels(wxSize(172, kNoteBoxHeight)) : wxDefaultSize,
                           style);
    sizer_->Add(text_, 0, wxEXPAND | wxALL, 4);
    text_->Bind(wxEVT_TEXT, &CPaneWindow::OnText, this);
  }
  if (!pane.Rows().groups.empty()) {
    grid_ = new wxPropertyGridManager(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                                      wxPG_BOLD_MODIFIED);
    // The pin pane's long descriptions get eight lines, the others three.
    const int lines = pane.Resource() == kPinResource ? 8 : 3;
    AddDescriptionBox(*grid_, GetCharHeight() * (lines + 1));
    edits_.emplace(*grid_->GetGrid());
    grid_->Bind(wxEVT_PG_CHANGED, &CPaneWindow::OnGridChanged, this);
    sizer_->Add(grid_, 1, wxEXPAND | wxALL, 4);
    BuildGrid();
  }
  if (grid_ != nullptr) Bind(wxEVT_CHAR_HOOK, &CPaneWindow::OnTabKey, this);
  // The pane got its size before it had a sizer, and may get no other size
  // event before it shows: its controls are laid out here, the edit box
  // above the grid.
  SetSizer(sizer_);
  Layout();
}

wxPGProperty* CPaneWindow::Property(int32_t key) {
  return grid_ != nullptr ? grid_->GetProperty(NameOf(key)) : nullptr;
}

void CPaneWindow::BuildGrid() {
  grid_->Clear();
  // Clearing selects no row but keeps the text of the row selected before,
  // which may belong to another object.
  grid_->SetDescription(wxEmptyString, wxEmptyString);
  grid_->AddPage();
  const CPaneRows& rows = pane_.Rows();
  for (size_t g = 0; g < rows.groups.size(); ++g) {
    const PaneGroup& group = rows.groups[g];
    wxPGProperty* category = grid_->Append(
        new wxPropertyCategory(wxString(group.label), wxString::Format("group%zu", g)));
    for (const PaneRow& row : group.rows) {
      wxPGProperty* property = grid_->AppendIn(category, MakeProperty(row));
      property->SetHelpString(wxString(row.description));
      property->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(row.key)));
    }
  }
  grid_->GetGrid()->SetSplitterPosition(kNameColumnWidth);
  builtLayout_ = rows.layout;
  ShowRows();
}

void CPaneWindow::ShowAll() {
  if (text_ != nullptr) {
    if (text_->GetValue() != wxString(pane_.BoxText())) text_->ChangeValue(wxString(pane_.BoxText()));
    text_->SetEditable(pane_.Editable());
  }
  ShowRows();
}

void CPaneWindow::ShowRows() {
  if (grid_ == nullptr) return;
  if (pane_.Rows().layout != builtLayout_) return BuildGrid();
  // The rows are shown again once a change has been handled, which may be
  // after the next keys: an edit they opened meanwhile keeps what was typed.
  wxPGProperty* editing = edits_->EditOpen() ? grid_->GetGrid()->GetSelection() : nullptr;
  for (const PaneGroup& group : pane_.Rows().groups)
    for (const PaneRow& row : group.rows)
      if (wxPGProperty* property = Property(row.key)) ShowRow(*property, row, property != editing);
}

void CPaneWindow::ShowRow(wxPGProperty& property, const PaneRow& row, bool refreshEditor) {
  const int flags = refreshEditor ? wxPG_SETVAL_REFRESH_EDITOR : 0;
  switch (row.kind) {
    case RowKind::kText:
    case RowKind::kFile:
    case RowKind::kEditChoice:
      property.SetValue(wxString(row.text), nullptr, flags);
      break;
    case RowKind::kNumber:
      property.SetValue(static_cast<long>(row.number), nullptr, flags);
      break;
    case RowKind::kYesNo:
      property.SetValue(row.yes, nullptr, flags);
      break;
    case RowKind::kChoice: {
      const auto at = std::find(row.choices.begin(), row.choices.end(), row.text);
      // No value: the row shows none of its choices.
      property.SetValue(at == row.choices.end() ? wxVariant() : wxVariant(static_cast<long>(at - row.choices.begin())),
                        nullptr, flags);
      break;
    }
    case RowKind::kColour:
      property.SetValue(WXVARIANT(ColourFromRef(row.colour)), nullptr, flags);
      break;
    case RowKind::kFont: {
      auto& font = static_cast<CFontColourProperty&>(property);
      font.SetColour(ColourFromRef(row.colour));
      font.SetValue(WXVARIANT(FontFromLogFont(row.font)), nullptr, flags);
      break;
    }
  }
  grid_->GetGrid()->EnableProperty(&property, row.enabled);
  // Setting the flag shows the value again in the row's editor, even when
  // the flag stays as it was.
  const bool readOnly = row.readOnly || !pane_.Editable();
  if (property.HasFlag(wxPG_PROP_READONLY) != readOnly) grid_->GetGrid()->SetPropertyReadOnly(&property, readOnly);
  if (row.kind == RowKind::kEditChoice || row.kind == RowKind::kChoice) {
    // A choice row whose kind changed (unlocked) is built again.
    const bool editable = dynamic_cast<wxEditEnumProperty*>(&property) != nullptr;
    if (editable != (row.kind == RowKind::kEditChoice)) {
      wxPGProperty* replacement = MakeProperty(row);
      replacement->SetHelpString(property.GetHelpString());
      replacement->SetClientData(property.GetClientData());
      grid_->GetGrid()->ReplaceProperty(&property, replacement);
      ShowRow(*replacement, row, true);
    }
  }
}

void CPaneWindow::TakeRow(wxPGProperty& property, PaneRow& row) {
  const wxVariant value = property.GetValue();
  switch (row.kind) {
    case RowKind::kNumber: {
      // Large numbers come as long long values.
      const long long number =
          value.GetType() == "longlong" ? value.GetLongLong().GetValue() : value.GetLong();
      row.number = static_cast<int32_t>(std::clamp<long long>(
          number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      break;
    }
    case RowKind::kYesNo:
      row.yes = value.GetBool();
      break;
    case RowKind::kColour:
      row.colour = RefFromColour(static_cast<wxSystemColourProperty&>(property).GetVal().m_colour);
      break;
    case RowKind::kFont: {
      wxFont font;
      font << value;
      row.font = LogFontFromFont(font);
      row.colour = RefFromColour(static_cast<CFontColourProperty&>(property).Colour());
      break;
    }
    case RowKind::kChoice:
      row.text = property.IsValueUnspecified() ? std::wstring() : property.GetValueAsString().ToStdWstring();
      break;
    default:
      row.text = value.GetString().ToStdWstring();
      break;
  }
}

void CPaneWindow::OnGridChanged(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  // A font's parts report through the font row.
  while (property != nullptr && property->GetClientData() == nullptr) property = property->GetParent();
  if (property == nullptr) return;
  const auto key = static_cast<int32_t>(reinterpret_cast<intptr_t>(property->GetClientData()));
  PaneRow* row = pane_.Rows().Find(key);
  if (row == nullptr) return;
  TakeRow(*property, *row);
  pane_.RowChanged(key);
  // The grid is rebuilt or refreshed once its own handling is over.
  CallAfter([this] { ShowRows(); });
}

void CPaneWindow::OnText(wxCommandEvent&) {
  pane_.BoxTextChanged(text_->GetValue().ToStdWstring());
  // A refused change (a run is going) shows the object's text again.
  CallAfter([this] { ShowAll(); });
}

void CPaneWindow::FocusText() {
  if (text_ == nullptr) return;
  text_->SetFocus();
  // Scrolled first: the toolkit's scroll of a one-line box moves its caret
  // and drops the selection.
  text_->ShowPosition(text_->GetLastPosition());
  text_->SelectAll();
}

void CPaneWindow::OnTabKey(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_TAB || (event.GetModifiers() & ~wxMOD_SHIFT) != 0) {
    event.Skip();
    return;
  }
  const bool backward = event.ShiftDown();
  wxPropertyGrid& grid = *grid_->GetGrid();
  wxPGProperty* selected = grid.GetSelection();
  wxPGProperty* next = nullptr;
  if (selected == nullptr || !grid.IsDescendant(wxWindow::FindFocus())) {
    // From the edit box, or from a grid with no row selected.
    next = NextTabRow(nullptr, backward);
  } else if (!grid.IsEditorFocused() && IsTabStop(*selected)) {
    next = selected;
  } else {
    // What was typed goes to its row first; a text the row refuses stays
    // in its editor.
    if (!grid.CommitChangesFromEditor()) return;
    next = NextTabRow(selected, backward);
    if (next == nullptr && text_ != nullptr) {
      grid.UnfocusEditor();
      FocusText();
      return;
    }
    if (next == nullptr) next = NextTabRow(nullptr, backward);
  }
  if (next != nullptr) OpenRow(*next);
}

wxPGProperty* CPaneWindow::NextTabRow(wxPGProperty* from, bool backward) {
  std::vector<wxPGProperty*> shown;
  for (wxPropertyGridIterator it = grid_->GetGrid()->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
    shown.push_back(*it);
  if (backward) std::reverse(shown.begin(), shown.end());
  auto at = shown.begin();
  if (from != nullptr) {
    at = std::find(shown.begin(), shown.end(), from);
    if (at != shown.end()) ++at;
  }
  const auto stop = std::find_if(at, shown.end(), [](wxPGProperty* row) { return IsTabStop(*row); });
  return stop != shown.end() ? *stop : nullptr;
}

void CPaneWindow::OpenRow(wxPGProperty& row) {
  wxPropertyGrid& grid = *grid_->GetGrid();
  grid.EnsureVisible(&row);
  grid.SelectProperty(&row, true);
  // Selected by the pane, the row tells the box below the grid nothing.
  grid_->SetDescription(row.GetLabel(), row.GetHelpString());
  if (auto* text = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl())) text->SelectAll();
}
