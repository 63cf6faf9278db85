// The controls of the net-label pane: the text, a row of direction and a
// row of outline-style radio buttons, the font and colour buttons, and the
// dialog's two buttons, which change nothing.
#pragma once

#include <wx/radiobut.h>

#include <array>

#include "editor/panes/gui/pane_window.h"

class CEditDlgLabelEdit;

class CLabelPaneWindow : public CPaneWindow {
 public:
  CLabelPaneWindow(wxWindow* parent, CEditDlgLabelEdit& pane, wxSize size);

  void ShowAll() override;
  wxRadioButton& DirectionButton(int direction) { return *directions_[direction]; }

 private:
  CEditDlgLabelEdit& label_;
  std::array<wxRadioButton*, 4> directions_{};
  std::array<wxRadioButton*, 4> styles_{};
};
