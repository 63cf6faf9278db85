/*
 * Turns the pane table into the fields of a status bar and keeps them current through event
 * handlers. Field 0 is the message pane, table entry i lies in field i + 1, and the lock
 * indicators follow the last entry. The two gauges are child windows laid over their fields, so
 * size events place them again. Idle events poll the lock keys, and mouse motion chooses the tip.
 * ShowHelp and HideHelp borrow field 0 for menu help and share the text saved from it.
 */
#include "app/main_status_bar.h"

#include <wx/gauge.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/status_panes.h"

namespace {

constexpr int kLockIndicatorWidth = 45;
// Room beside a pane's text for its border and margins.
constexpr int kTextMargin = 16;
// OnIdle reads kLockIndicatorTexts with the same index, so both must keep the same order.
constexpr wxKeyCode kLockKeys[] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};

// With seven table entries this is field 8.
int FirstLockIndicator() { return 1 + static_cast<int>(StatusPanes().size()); }

wxGauge* PaneGauge(wxWindow* parent, int range) {
  return new wxGauge(parent, wxID_ANY, range, wxDefaultPosition, wxDefaultSize,
                     wxGA_HORIZONTAL | wxGA_SMOOTH);
}

}  // namespace

// The panes' tips are the bar's own (OnMotion): the toolkit's tips of cut
// off texts would refuse them.
CMainStatusBar::CMainStatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SHOW_TIPS) {
  const std::vector<StatusPaneDef>& panes = StatusPanes();
  // A width of -1 lets the message pane take whatever room the fixed fields leave.
  std::vector<int> widths{-1};
  // The larger of the two widths wins: a widest text of 60 pixels needs 76, which beats a table
  // width of 50.
  for (const StatusPaneDef& pane : panes)
    widths.push_back(std::max(pane.width, pane.widest.empty()
                                              ? 0
                                              : GetTextExtent(wxString(pane.widest)).x + kTextMargin));
  for (size_t i = 0; i < std::size(kLockKeys); ++i) widths.push_back(kLockIndicatorWidth);
  std::vector<int> styles(widths.size(), wxSB_SUNKEN);
  // The fields must exist before styles and texts can be set on them.
  SetFieldsCount(static_cast<int>(widths.size()), widths.data());
  SetStatusStyles(static_cast<int>(styles.size()), styles.data());
  for (size_t i = 0; i < panes.size(); ++i)
    SetStatusText(wxString(panes[i].text), static_cast<int>(i) + 1);
  progress_ = PaneGauge(this, panes[kStatusProgressPane - 1].progress_range);
  remote_ = PaneGauge(this, panes[kStatusRemotePane - 1].progress_range);
  progress_->SetToolTip(PaneTip(kStatusProgressPane));
  remote_->SetToolTip(PaneTip(kStatusRemotePane));
  Bind(wxEVT_SIZE, &CMainStatusBar::OnSize, this);
  Bind(wxEVT_MOTION, &CMainStatusBar::OnMotion, this);
  Bind(wxEVT_IDLE, &CMainStatusBar::OnIdle, this);
  PlaceGauges();
}

wxString CMainStatusBar::PaneTip(int index) const {
  const std::vector<StatusPaneDef>& panes = StatusPanes();
  if (index < 1 || index > static_cast<int>(panes.size())) return {};
  return wxString(panes[index - 1].tip);
}

void CMainStatusBar::OnSize(wxSizeEvent& event) {
  PlaceGauges();
  event.Skip();
}

void CMainStatusBar::PlaceGauges() {
  wxRect rect;
  if (GetFieldRect(kStatusProgressPane, rect)) progress_->SetSize(rect.Deflate(1));
  if (GetFieldRect(kStatusRemotePane, rect)) remote_->SetSize(rect.Deflate(1));
}

int CMainStatusBar::PaneAt(const wxPoint& point) const {
  for (int i = 0; i < GetFieldsCount(); ++i) {
    wxRect rect;
    if (GetFieldRect(i, rect) && rect.Contains(point)) return i;
  }
  return -1;
}

void CMainStatusBar::OnMotion(wxMouseEvent& event) {
  const int pane = PaneAt(event.GetPosition());
  // Only a change of pane touches the tip; tip_pane_ starts at -1, which PaneAt also returns
  // outside the fields.
  if (pane != tip_pane_) {
    tip_pane_ = pane;
    const wxString tip = PaneTip(pane);
    if (tip.empty())
      UnsetToolTip();
    else
      SetToolTip(tip);
  }
  event.Skip();
}

void CMainStatusBar::OnIdle(wxIdleEvent& event) {
  for (size_t i = 0; i < std::size(kLockKeys); ++i) {
    const int field = FirstLockIndicator() + static_cast<int>(i);
    const wxString text = wxGetKeyState(kLockKeys[i]) ? kLockIndicatorTexts[i] : L"";
    // Writing only a changed text spares a repaint at every idle event.
    if (GetStatusText(field) != text) SetStatusText(text, field);
  }
  event.Skip();
}

void CMainStatusBar::ShowHelp(const wxString& help) {
  // Moving to another item calls this again while help shows; saving then would keep the previous
  // item's help instead of the pane's own text.
  if (!help_shown_) text_before_help_ = GetStatusText(0);
  help_shown_ = true;
  help_ = help;
  SetStatusText(help, 0);
}

void CMainStatusBar::HideHelp() {
  if (!help_shown_) return;
  help_shown_ = false;
  if (GetStatusText(0) == help_) SetStatusText(text_before_help_, 0);
  text_before_help_.clear();
  help_.clear();
}
