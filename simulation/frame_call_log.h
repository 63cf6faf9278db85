// The group drawing calls of a component's model, frame by frame, as the
// model passed them, for the headless tools' text listing of what a model
// drew: the pixels a picture shows cannot tell a swapped segment or a dot
// one pitch off from noise, the calls can.
//
// A component keeps a log only while a tool asks for one
// (CDrawMethod::RecordFrameCalls). The model's display thread records into
// it while the tool's thread reads it.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/records.h"

// One DrawGroup call: the pen's and the fill's colours when the model gave
// them (a fill of a style below 0 gives none), the text when it gave one.
struct FrameCall {
  INT group = 0;
  double dx = 0;
  double dy = 0;
  std::optional<COLORREF> pen;
  std::optional<COLORREF> fill;
  std::optional<std::wstring> text;
};
using FrameCalls = std::vector<FrameCall>;

class CFrameCallLog {
 public:
  // `keepEvery`: every complete frame waits until TakeFinished takes it;
  // otherwise only the last complete frame is kept.
  explicit CFrameCallLog(bool keepEvery) : keepEvery_(keepEvery) {}

  void Record(INT group, const PENDATA* pen, const FILLDATA* fill, const TEXTDATA* text,
              double dx, double dy);
  // The calls recorded since the previous end make a complete frame.
  void EndFrame();

  // The last complete frame; empty before the first.
  FrameCalls LastFrame() const;
  // The complete frames not taken yet, oldest first.
  std::vector<FrameCalls> TakeFinished();

 private:
  const bool keepEvery_;
  mutable std::mutex mutex_;
  FrameCalls open_;
  FrameCalls last_;
  std::deque<FrameCalls> finished_;
};

// The listing of one frame of the component `reference`:
//
//   REF frame: N calls
//     GROUP DX DY PEN FILL ["TEXT"]
//
// one line per call in call order; DX and DY with two decimals, PEN and
// FILL as six hex digits in the design files' colour form (BBGGRR) or "-"
// for none, the text in UTF-8 between double quotes when the call gave one.
std::string ListFrameCalls(const std::wstring& reference, const FrameCalls& calls);
