// The window of a schematic view: the client area with its two scroll bars.
// It hands painting, sizing, scrolling, the mouse and the keyboard to its
// view, the events turned into the codes the view's input takes. The view
// may go before its window does (the frame destroys the window later): from
// then on the window only paints nothing and drops the input.
#pragma once

#include <wx/window.h>

#include <set>

class CKestrolinView;

class CViewWindow : public wxWindow {
 public:
  CViewWindow(wxWindow* parent, CKestrolinView& view);
  // The view is going: no further event reaches it.
  void ForgetView() { view_ = nullptr; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  CKestrolinView* view_;
  // The keys held down, by their hardware codes: a key pressed again
  // before its release repeats.
  std::set<uint32_t> keysDown_;
};
