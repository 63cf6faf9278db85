// The main frame's status bar: the message pane, the panes 1 to 7 of
// status_panes.h (1 and 7 hold progress bars), and the Caps Lock, Num Lock
// and Scroll Lock indicators. Each pane shows its tip when the pointer rests
// on it.
#pragma once

#include <wx/statusbr.h>

class wxGauge;

class CMainStatusBar : public wxStatusBar {
 public:
  explicit CMainStatusBar(wxWindow* parent);

  // The progress bar of pane 1 and the connection bar of pane 7.
  wxGauge& Progress() { return *progress_; }
  wxGauge& RemoteConnection() { return *remote_; }
  // The tip of the pane at `index`; empty for the message pane and the
  // lock indicators.
  wxString PaneTip(int index) const;

  // The help of a menu item, shown in the message pane while its menu is
  // open. Once the menu closes the pane holds again the text it held
  // before, an empty one as well, unless the program set another meanwhile.
  void ShowHelp(const wxString& help);
  void HideHelp();

 private:
  void OnSize(wxSizeEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void PlaceGauges();
  int PaneAt(const wxPoint& point) const;

  wxGauge* progress_;
  wxGauge* remote_;
  int tip_pane_ = -1;
  // While a menu's help shows: the message pane's text before it, and the
  // help shown last.
  bool help_shown_ = false;
  wxString text_before_help_;
  wxString help_;
};
