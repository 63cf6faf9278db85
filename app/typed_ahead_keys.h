// Keys the user typed into a dialog while it was busy with what ends it
// (确定 storing many rows): their events wait in the queue for the
// dialog's window, which goes before they are handled, and the toolkit would
// drop them with it. They are taken out of the queue while the window is
// still there and handed, in their order, to the window that has the
// keyboard once the dialog has gone, as if they had been typed there: a
// Ctrl+S typed meanwhile saves the design.
#pragma once

#include <vector>

class wxWindow;

class CTypedAheadKeys {
 public:
  // Takes the key events queued for the window of `dialog` (a top-level
  // window): all the window system has sent so far.
  explicit CTypedAheadKeys(wxWindow& dialog);
  ~CTypedAheadKeys();
  CTypedAheadKeys(const CTypedAheadKeys&) = delete;
  CTypedAheadKeys& operator=(const CTypedAheadKeys&) = delete;

  // Hands the keys to `window`, in their order; once.
  void HandTo(wxWindow& window);

 private:
  std::vector<void*> events_;
};
