// The window of a schematic view: the client area with its two scroll bars.
// It hands painting, sizing, scrolling, the mouse and the keyboard to its
// view, the events turned into the codes the view's input takes.
#pragma once

#include <wx/window.h>

#include <set>

class CKestrolinView;

class CViewWindow : public wxWindow {
 public:
  CViewWindow(wxWindow* parent, CKestrolinView& view);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  CKestrolinView& view_;
  // The keys held down, by their hardware codes: a key pressed again
  // before its release repeats.
  std::set<uint32_t> keysDown_;
};
