// The floating property window: a captioned tool window without a close
// button that hosts the controls of the ten panes and shows one of them at
// a time, sized to it.
#pragma once

#include <wx/minifram.h>

#include <vector>

#include "editor/panes/property_panes.h"

class CPaneWindow;

class CEditToolbar : public wxMiniFrame, public IEditToolbar {
 public:
  // Placed at `rect`; the panes' controls are made in the panes' order.
  CEditToolbar(wxWindow* owner, const wxRect& rect, CPropertyPanes& panes);

  // The controls of `pane`.
  CPaneWindow& Window(const CEditDlg& pane);
  // The controls of the pane showing, or null.
  CPaneWindow* Shown();

  void ShowPane(CEditDlg& pane, const std::wstring& title, bool shown) override;
  void PaneChanged(CEditDlg& pane) override;
  void FocusText(CEditDlg& pane) override;
  void AskForText(CEditDlg& pane) override;

 private:
  // Shows the pane's rows read-only, or editable again, when a run starts
  // or ends.
  void OnIdle(wxIdleEvent& event);

  std::vector<CPaneWindow*> windows_;
  bool editable_ = true;
};
