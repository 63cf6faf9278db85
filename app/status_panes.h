// The main frame's status-bar panes after the message pane (pane 0): their
// ids, widths, first texts and tips, then the three lock-key indicators.
#pragma once

#include <string>
#include <vector>

struct StatusPaneDef {
  int id = 0;
  int width = 0;  // pixels
  std::wstring text;
  std::wstring tip;
  // A progress bar with this range fills the pane (no text); 0 for none.
  int progress_range = 0;
  // The widest text the pane shows: the pane grows beyond `width` when
  // the status bar's font needs more room for it.
  std::wstring widest;
};

inline constexpr int kStatusProgressPane = 1;
inline constexpr int kStatusGridPane = 2;
inline constexpr int kStatusSnapPane = 3;
inline constexpr int kStatusXPane = 4;
inline constexpr int kStatusYPane = 5;
inline constexpr int kStatusUnitPane = 6;
inline constexpr int kStatusRemotePane = 7;

// Panes 1 to 7 in order.
const std::vector<StatusPaneDef>& StatusPanes();

// The texts of the Caps Lock, Num Lock and Scroll Lock indicators while the
// lock is on; the indicators follow pane 7.
inline constexpr const wchar_t* kLockIndicatorTexts[] = {L"CAP", L"NUM", L"SCRL"};

// "%f" of the grid value; "是" or "否" for the snap state.
std::wstring GridPaneText(double grid);
std::wstring SnapPaneText(int snap);
