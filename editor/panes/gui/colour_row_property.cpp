#include "editor/panes/gui/colour_row_property.h"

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

const wxPGEditor* CColourRowProperty::DoGetEditorClass() const { return wxPGEditor_Choice; }
