// Keys follow a click into a window that floats on the main window (the
// property window, a floating pane). Without a window manager, or under one
// that leaves such a window inactive when it is clicked, the keys typed
// after the click would still go to the window that had them: a text field
// clicked there would show its caret and take no key, while the keys went
// on working the sheet behind it.
//
// While this object lives, a mouse button pressed in a shown top-level
// window that `floats` accepts, and that is not the active window, makes it
// the active window, as a window manager does.
#pragma once

#include <wx/eventfilter.h>

#include <functional>

class wxTopLevelWindow;

class CClickActivates : public wxEventFilter {
 public:
  explicit CClickActivates(std::function<bool(const wxTopLevelWindow&)> floats);
  ~CClickActivates() override;
  CClickActivates(const CClickActivates&) = delete;
  CClickActivates& operator=(const CClickActivates&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  std::function<bool(const wxTopLevelWindow&)> floats_;
};
