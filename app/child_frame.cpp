#include "app/child_frame.h"

#include <wx/menu.h>

#include "app/main_frame.h"
#include "app/menu_builder.h"
#include "app/menu_resources.h"

CChildFrame::CChildFrame(wxDocument* document, wxView* view, CMainFrame& parent) {
  // Created here, not by the base's constructor: the tab may be realized
  // while it is created, and must be this class by then.
  Create(document, view, &parent, wxID_ANY, document->GetUserReadableName());
  wxMenuBar* menu_bar = BuildMenuBar(DesignMenuBar());
  parent.FillPaneMenu(*menu_bar);
  ApplyMenuShortcuts(*menu_bar, DesignMenuBar(), parent.Keyboard());
  SetMenuBar(menu_bar);
}

#ifdef __WXGTK__
void CChildFrame::GTKHandleRealized() { wxWindow::GTKHandleRealized(); }
#endif
