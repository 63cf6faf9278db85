// Keys follow a click into a window that floats on the main window (the
// property window, a floating pane), and only a click, and come back with a
// click into the main window. Without a window manager, or under one that
// leaves such a window inactive when it is clicked, the keys typed after the
// click would still go to the window that had them: a text field clicked
// there would show its caret and take no key, while the keys went on
// working the sheet (or the floating window's rows) behind it.
//
// Without a window manager the keys follow the pointer until a window is
// given them. A floating window that shows under the pointer (the property
// window appearing where the user just clicked an object) or that the
// pointer passes over would take them from the window the user works in: it
// hands them back to the window it floats on, which keeps them while the
// pointer is over the two. Once the pointer goes into another window of the
// program (a dialog, the print preview), the keys follow the pointer again.
//
// While this object lives:
// - a mouse button pressed in a shown top-level window that `floats`
//   accepts, and that is not the active window, makes it the active window,
//   as a window manager does; pressed in the window it floats on, while the
//   floating window has the keys, it gives them back to that window;
// - a floating window that the pointer makes active gives the keys to the
//   window it floats on, until the pointer enters a window of the program
//   that is neither (unless another window has been given the keys since).
#pragma once

#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <functional>

class wxActivateEvent;

class CClickActivates : public wxEventFilter {
 public:
  explicit CClickActivates(std::function<bool(const wxTopLevelWindow&)> floats);
  ~CClickActivates() override;
  CClickActivates(const CClickActivates&) = delete;
  CClickActivates& operator=(const CClickActivates&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  // Whether a window floating on `top` has the keys.
  bool FloaterHasKeys(void* display, const wxTopLevelWindow& top) const;
  void OnActivate(const wxActivateEvent& event);
  // The pointer entered `window`.
  void OnEnter(wxWindow& window);

  std::function<bool(const wxTopLevelWindow&)> floats_;
  // The window given the keys that the pointer gave a window floating on it.
  wxWeakRef<wxTopLevelWindow> keeper_;
};
