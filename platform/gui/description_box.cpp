#include "platform/gui/description_box.h"

#include <wx/propgrid/manager.h>

void AddDescriptionBox(wxPropertyGridManager& grid, int height) {
  grid.SendSizeEvent();
  grid.SetWindowStyleFlag(grid.GetWindowStyleFlag() | wxPG_DESCRIPTION);
  grid.SetDescBoxHeight(height);
}
