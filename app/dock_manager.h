// The main frame's docking manager: a pane dragged out of its dock floats
// at the size it had docked, instead of at its first size, and docks again
// at that size. A pane closed while floating and shown again comes back at
// the place and size its floating window last had. A floating window takes
// the keys its controls drop, as the main frame does (stray_keys.h).
#pragma once

#include <wx/aui/framemanager.h>

class CDockManager : public wxAuiManager {
 protected:
  wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
};
