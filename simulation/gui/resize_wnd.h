// The resize grip: a thin bar that a pane places between two of its child
// windows. Dragging it with the left button tells the owner (the parent
// window), by the command ID_HORZ_RESIZE, how many pixels the boundary
// between the two should move; the owner reads the distance from the grip.
#pragma once

#include <wx/cursor.h>
#include <wx/overlay.h>
#include <wx/window.h>

class CResizeWnd : public wxWindow {
 public:
  explicit CResizeWnd(wxWindow* parent, wxWindowID id = wxID_ANY);

  // The cursor shown over the grip.
  void SetOwnerCursor(const wxCursor& cursor);
  // The vertical distance of the last drag in pixels (down is positive).
  int DragDistance() const { return drag_distance_; }
  bool IsHovered() const { return hover_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void SetHover(bool hover);
  // Shows the band being dragged at the grip's row `y` (client coordinates).
  void DrawBand(int y);
  // Ends the drag at row `y` and tells the owner.
  void EndDrag(int y);

  bool hover_ = false;
  bool dragging_ = false;
  int drag_start_top_ = 0;
  int drag_distance_ = 0;
  wxOverlay overlay_;
};
