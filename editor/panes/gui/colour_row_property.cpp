#include "editor/panes/gui/colour_row_property.h"

#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>

CColourRowProperty::CColourRowProperty(const wxString& label, const wxString& name,
                                       const wxColour& colour)
    : wxColourProperty(label, name, colour) {
  // Every colour property shares one palette list, so the row renames its
  // custom-colour entry in a copy of its own.
  wxPGChoices choices = m_choices.Copy();
  const int custom = GetCustomColourIndex();
  choices.RemoveAt(custom);
  choices.Insert(L"更多颜色", custom, wxPG_COLOUR_CUSTOM);
  m_choices = choices;
}

bool CColourRowProperty::IntToValue(wxVariant& value, int number, int argFlags) const {
  // 更多颜色 picked in the list is no value yet: the chooser it opens gives
  // one, or none when cancelled. The framework's row would take its own
  // colour again, as a change.
  if ((argFlags & wxPG_PROPERTY_SPECIFIC) != 0 && number == GetCustomColourIndex()) return false;
  return wxColourProperty::IntToValue(value, number, argFlags);
}

bool CColourRowProperty::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) {
  if (wxColourProperty::OnEvent(grid, primary, event)) return true;
  // The chooser cancelled: the list shows the row's colour again.
  const auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
  if (event.GetEventType() == wxEVT_COMBOBOX && list != nullptr && list->GetSelection() == GetCustomColourIndex() &&
      !grid->WasValueChangedInEvent())
    grid->RefreshEditor();
  return false;
}

const wxPGEditor* CColourRowProperty::DoGetEditorClass() const { return wxPGEditor_Choice; }
