// The frame of one design window: a tab of the main frame's middle with the
// design window's menu bar (menu 130), which replaces the main menu bar
// while a design window is open. Closing the design's last window asks
// whether to save it.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class CMainFrame;

using CChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class CChildFrame : public CChildFrameBase {
 public:
  CChildFrame(wxDocument* document, wxView* view, CMainFrame& parent);

#ifdef __WXGTK__
  // The frame is a tab, not a window of its own: the top-level window's
  // set-up on realizing (which takes the widget for a GtkWindow and warns
  // on every design window) does not apply to it.
  void GTKHandleRealized() override;
#endif
};
