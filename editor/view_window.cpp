#include "editor/view_window.h"

#include <wx/dcclient.h>

#include "editor/kestrolin_view.h"
#include "editor/view_navigator.h"

namespace {

// The scroll request a scroll event stands for.
int32_t ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return kScrollLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return kScrollLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return kScrollPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return kScrollPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return kScrollThumbPosition;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return kScrollThumbTrack;
  if (type == wxEVT_SCROLLWIN_TOP) return kScrollTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return kScrollBottom;
  return kScrollEnd;
}

}  // namespace

CViewWindow::CViewWindow(wxWindow* parent, CKestrolinView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS),
      view_(view) {
  // Every pixel is painted by the view; nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CViewWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &CViewWindow::OnSize, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CViewWindow::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CViewWindow::OnMouseWheel, this);
  Bind(wxEVT_MOTION, &CViewWindow::OnMotion, this);
}

void CViewWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  view_.Paint(dc, GetUpdateRegion().GetBox());
}

void CViewWindow::OnSize(wxSizeEvent& event) {
  view_.OnSize();
  event.Skip();
}

void CViewWindow::OnScroll(wxScrollWinEvent& event) {
  view_.OnScroll(event.GetOrientation() == wxHORIZONTAL, ScrollCodeOf(event.GetEventType()),
                 event.GetPosition());
}

void CViewWindow::OnMouseWheel(wxMouseEvent& event) {
  view_.OnMouseWheel(event.GetWheelRotation());
}

void CViewWindow::OnMotion(wxMouseEvent& event) {
  view_.SetLastPoint(event.GetPosition());
  event.Skip();
}
