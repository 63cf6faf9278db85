// The texts that wxWidgets itself shows (the save prompt, stock buttons,
// the names of colours, its file dialogs' buttons) in Simplified Chinese,
// from its own translation catalog, whatever the system's locale is. The
// numbers the program writes keep the C form: no locale is set.
#pragma once

#include <wx/modalhook.h>

// Loads wxWidgets' Chinese catalog; false when it is not installed (the
// texts then stay English).
bool UseChineseFrameworkTexts();

// Gives every message box that brings no button texts of its own the
// catalog's texts for its buttons; the toolkit's stock buttons would
// follow the system's locale instead. Active while it exists.
class CMessageBoxButtonTexts : public wxModalDialogHook {
 public:
  CMessageBoxButtonTexts() { Register(); }
  ~CMessageBoxButtonTexts() override { Unregister(); }

  int Enter(wxDialog* dialog) override;

 protected:
  void Exit(wxDialog*) override {}
};
