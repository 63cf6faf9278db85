/*
 * Turns a left-button drag on a thin bar into a distance for the parent. Pressing captures the
 * mouse and draws a hatched band over the parent, motion redraws it, and releasing erases it,
 * stores the distance and queues the command. Losing the capture ends the drag without a command,
 * so the parent's layout stays as it was.
 */
#include "simulation/gui/resize_wnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/command_ids.h"

namespace {

// The tracked band spans far beyond both sides, three pixels high around
// the pressed row, as the parent clips it.
constexpr int kBandHalfWidth = 2048;
constexpr int kBandHalfHeight = 1;

}  // namespace

CResizeWnd::CResizeWnd(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(-1, 4), wxFULL_REPAINT_ON_RESIZE) {
  // OnPaint fills the whole client area, so erasing the background first would just add flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CResizeWnd::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &CResizeWnd::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &CResizeWnd::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CResizeWnd::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CResizeWnd::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CResizeWnd::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CResizeWnd::OnCaptureLost, this);
}

void CResizeWnd::SetOwnerCursor(const wxCursor& cursor) { SetCursor(cursor); }

void CResizeWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxColour fill =
      hover_ ? wxColour(0x80, 0x80, 0x80) : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(GetClientRect());
}

void CResizeWnd::OnEnter(wxMouseEvent& event) {
  SetHover(true);
  event.Skip();
}

void CResizeWnd::OnLeave(wxMouseEvent& event) {
  SetHover(false);
  event.Skip();
}

void CResizeWnd::SetHover(bool hover) {
  if (hover_ == hover) return;
  hover_ = hover;
  Refresh();
}

void CResizeWnd::OnLeftDown(wxMouseEvent& event) {
  SetHover(true);
  dragging_ = true;
  drag_start_top_ = event.GetY() - kBandHalfHeight;
  // With the capture, motion and the release still arrive here once the pointer leaves the few
  // pixels of the bar.
  CaptureMouse();
  DrawBand(event.GetY());
  event.Skip();
}

void CResizeWnd::OnMotion(wxMouseEvent& event) {
  if (dragging_) DrawBand(event.GetY());
  event.Skip();
}

void CResizeWnd::OnLeftUp(wxMouseEvent& event) {
  if (dragging_) EndDrag(event.GetY());
  event.Skip();
}

// The capture is already gone here, so it is not released again, and drag_distance_ keeps the
// value of the last finished drag.
void CResizeWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
  dragging_ = false;
  overlay_.Reset();
  GetParent()->Refresh();
}

void CResizeWnd::DrawBand(int y) {
  wxWindow* parent = GetParent();
  wxClientDC dc(parent);
  wxDCOverlay overlay(overlay_, &dc);
  // Restores what the previous band covered before the new one is drawn; otherwise the drag would
  // leave a trail of bands.
  overlay.Clear();
  // The band is drawn on the parent, so the grip's row is converted through screen coordinates.
  const wxPoint in_parent = parent->ScreenToClient(ClientToScreen(wxPoint(0, y)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_BDIAGONAL_HATCH));
  dc.DrawRectangle(in_parent.x - kBandHalfWidth, in_parent.y - kBandHalfHeight, 2 * kBandHalfWidth,
                   2 * kBandHalfHeight + 1);
}

void CResizeWnd::EndDrag(int y) {
  dragging_ = false;
  if (HasCapture()) ReleaseMouse();
  overlay_.Reset();
  GetParent()->Refresh();
  // Both ends are band tops, so the half height cancels out: pressed at row 2 and released at row
  // 12 gives (12 - 1) - 1 = 10. The value is set before the command is queued, because the parent
  // reads it when the command arrives.
  drag_distance_ = (y - kBandHalfHeight) - drag_start_top_;
  wxQueueEvent(GetParent(), new wxCommandEvent(wxEVT_MENU, ToWxId(ID_HORZ_RESIZE)));
}
