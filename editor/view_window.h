// The window of a schematic view: the client area with its two scroll bars.
// It hands painting, sizing, scrolling, the mouse and the keyboard to its
// view, the events turned into the codes the view's input takes. The view
// may go before its window does (the frame destroys the window later): from
// then on the window only paints nothing and drops the input.
//
// A menu or another window may take the release of a button or a key
// pressed here: the window hands the view that release once it learns that
// the button or key is up (a button at its next mouse event, a key when the
// window has the keyboard again, both after a menu). A key's release whose
// press did not reach the models (it went elsewhere, as the Escape that
// closed a menu, or came before the run) goes to no model.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <map>

class CKestrolinView;

class CViewWindow : public wxWindow {
 public:
  CViewWindow(wxWindow* parent, CKestrolinView& view);
  // The view is going: no further event reaches it.
  void ForgetView() { view_ = nullptr; }
  // Hands the view the releases of the buttons and keys pressed here that
  // are up now though their releases did not come here.
  void ReleaseLostInput();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  // The releases of the keys pressed here that are up now.
  void ReleaseLostKeys();

  CKestrolinView* view_;
  struct HeldKey {
    int keyCode;  // the toolkit's
    int32_t virtualKey;
    // The running models got its press.
    bool toModels;
  };
  // The keys pressed here and not released, by their hardware codes: a key
  // pressed again before its release repeats.
  std::map<uint32_t, HeldKey> keysDown_;
};
