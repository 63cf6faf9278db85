#include "app/dock_manager.h"

#include <wx/aui/floatpane.h>

#include "app/stray_keys.h"

wxAuiFloatingFrame* CDockManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
  // A pane laid out in a dock whose window still shows in the managed
  // frame is leaving that dock now. One hidden there was closed while
  // floating, and one never laid out floats as the saved layout says: their
  // floating size stands.
  wxWindow* window = pane.window;
  if (window != nullptr && !pane.rect.IsEmpty() && window->IsShown() &&
      window->GetParent() == GetManagedWindow()) {
    const wxSize docked = window->GetSize();
    if (docked.x > 0 && docked.y > 0) {
      // Without a floating size the floating window takes the best size as
      // its client size.
      wxAuiPaneInfo& info = GetPane(window);
      info.BestSize(docked);
      info.floating_size = wxDefaultSize;
    }
  }
  wxAuiFloatingFrame* frame = wxAuiManager::CreateFloatingFrame(parent, pane);
  HandStrayKeysToWindow(*frame);
  return frame;
}
