#include "app/child_frame.h"

#include <wx/menu.h>

#include "app/main_frame.h"
#include "app/menu_builder.h"
#include "app/menu_resources.h"

CChildFrame::CChildFrame(wxDocument* document, wxView* view, CMainFrame& parent)
    : CChildFrameBase(document, view, &parent, wxID_ANY, document->GetUserReadableName()) {
  wxMenuBar* menu_bar = BuildMenuBar(DesignMenuBar());
  parent.FillPaneMenu(*menu_bar);
  SetMenuBar(menu_bar);
}
