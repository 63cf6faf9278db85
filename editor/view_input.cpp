/*
 * Turns window mouse and key events into calls on the sheet's current tool, view panning and input
 * for a running simulation. The mouse handlers first settle buttons whose release was missed, then
 * convert the pixel position where they need it, feed the tool and, if a run is on, the models.
 * Two button masks, one for presses taken and one for those the models also got, decide when the
 * mouse capture ends and which releases are forwarded. Separate left and pan states tell a click
 * from a drag, and the last world point stands in for the position when an event brings none.
 */
#include "editor/view_input.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "schematic/grid_setting.h"
#include "schematic/object_kinds.h"
#include "sdk/win_codes.h"
#include "simulation/sim_messages.h"

namespace {

// Every other run state, a paused one included, counts as a run here: input goes to the models and
// the editing keys do nothing.
constexpr int32_t kStopped = 1;
// A left press becomes a drag beyond this many pixels, a right press a pan
// beyond kPanThreshold.
constexpr int32_t kDragThreshold = 1;
constexpr int32_t kPanThreshold = 3;

constexpr int32_t kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
constexpr int32_t kModifiers = MK_SHIFT | MK_CONTROL;

// Each axis is tested alone and the limit itself does not count: with a limit of 1, a move of (1,
// 1) is still a click and (2, 0) is a drag.
bool MovedBeyond(DevicePoint from, DevicePoint to, int32_t pixels) {
  return std::abs(to.x - from.x) > pixels || std::abs(to.y - from.y) > pixels;
}

}  // namespace

// NaN marks that no pointer position is known yet; code that replays the last point tests for it
// first, so the tool never gets a made-up position.
CViewInput::CViewInput(IViewInputHost& host)
    : host_(host),
      lastPoint_{std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::quiet_NaN()} {}

// Pixels are divided by the zoom before the origin is added: at zoom 2 with origin 100, pixel 50
// is world 125. The zoom must not be zero.
CViewInput::Points CViewInput::WorldPoints(const CKestrolinDoc& sheet, DevicePoint device) const {
  const ViewTransform& t = sheet.viewTransform;
  const Point raw{device.x / t.zoom + t.originX, device.y / t.zoom + t.originY};
  return {{SnapToGrid(sheet.grid, raw.x), SnapToGrid(sheet.grid, raw.y)}, raw};
}

// Snaps again rather than keeping the old snapped copy, so a grid changed since the last event is
// respected.
CViewInput::Points CViewInput::LastPoints(const CKestrolinDoc& sheet) const {
  return {{SnapToGrid(sheet.grid, lastPoint_.x), SnapToGrid(sheet.grid, lastPoint_.y)}, lastPoint_};
}

CKestrolinDoc* CViewInput::Locate(DevicePoint device, Points& points) {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr) return nullptr;
  points = WorldPoints(*sheet, device);
  lastPoint_ = points.raw;
  return sheet;
}

void CViewInput::SetLastPoint(DevicePoint device) {
  if (const CKestrolinDoc* sheet = host_.Sheet()) lastPoint_ = WorldPoints(*sheet, device).raw;
}

// Coordinates are shown relative to the sheet origin in steps of 5 world units: snapped x 60 with
// origin 10 shows 10.00. If either origin coordinate is NaN, both count as 0. Nonzero Units blanks
// the panes.
void CViewInput::ShowPosition(const CKestrolinDoc& sheet, Point snapped) {
  if (sheet.options.Units != 0) {
    host_.SetPositionPanes(L"", L"");
    return;
  }
  Point origin = sheet.options.sheetOrigin;
  if (std::isnan(origin.x) || std::isnan(origin.y)) origin = {0, 0};
  host_.SetPositionPanes(platform::FormatW(L"X:%9.02f", (snapped.x - origin.x) / 5),
                         platform::FormatW(L"Y:%9.02f", (snapped.y - origin.y) / 5));
}

bool CViewInput::ModelInput(int32_t runState, int32_t code, const Point* raw, int32_t flags) {
  if (runState == kStopped) return false;
  host_.SendModelInput(code, raw, flags);
  return true;
}

// The models' mask stays a subset of held_, which lets LetGo tell whether a release has a press to
// match.
void CViewInput::Hold(int32_t button, int32_t runState) {
  held_ |= button;
  if (runState != kStopped) heldByModels_ |= button;
  host_.CaptureMouse();
}

// The bits are cleared before anything is sent, so flags built afterwards name only the buttons
// still down. A release without a known press leaves the capture alone.
bool CViewInput::LetGo(int32_t button) {
  const bool pressed = (held_ & button) != 0;
  const bool told = (heldByModels_ & button) != 0;
  held_ &= ~button;
  heldByModels_ &= ~button;
  if (pressed && held_ == 0) host_.ReleaseMouse();
  return told;
}

int32_t CViewInput::ModelFlags(int32_t eventFlags, int32_t what) const {
  return (eventFlags & kModifiers) | held_ | what;
}

// Reports all other buttons as down, so only `button` can be found lost: a left press whose flags
// omit a held right button does not end that right press.
void CViewInput::ReleaseBeforePress(int32_t flags, int32_t button) {
  ReleaseLostButtons((flags | kButtons) & ~button);
}

void CViewInput::ReleaseLostButtons(int32_t flags) {
  // With left and right held and flags naming only left, the result is right.
  const int32_t lost = held_ & ~flags & kButtons;
  if (lost == 0) return;
  const int32_t runState = host_.RunState();
  CKestrolinDoc* sheet = host_.Sheet();
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  if (lost & MK_LBUTTON) {
    const bool told = LetGo(MK_LBUTTON);
    // Without a sheet, tool or known point the tool is not called, but the state is still reset
    // below.
    if (leftState_ != kLeftUp && tool != nullptr && !std::isnan(lastPoint_.x)) {
      const Points p = LastPoints(*sheet);
      tool->PlaceDragRelease(p.snapped, p.raw);
    }
    leftState_ = kLeftUp;
    if (told) ModelInput(runState, 0, &lastPoint_, ModelFlags(flags, ONINPUT_LBUTTONUP));
  }
  if (lost & MK_RBUTTON) {
    const bool told = LetGo(MK_RBUTTON);
    panState_ = kPanIdle;
    if (told) ModelInput(runState, 0, &lastPoint_, ModelFlags(flags, ONINPUT_RBUTTONUP));
  }
  if (lost & MK_MBUTTON) {
    LetGo(MK_MBUTTON);
    panState_ = kPanIdle;
  }
}

void CViewInput::OnMouseMove(int32_t flags, DevicePoint device) {
  ReleaseLostButtons(flags);
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr) return;
  const Points p = WorldPoints(*sheet, device);
  // Both promotions come before the states are used, so the move that crosses a threshold already
  // pans or drags.
  if (panState_ == kPanPressed && MovedBeyond(pressPoint_, device, kPanThreshold))
    panState_ = kPanning;
  if (leftState_ == kLeftPressed && MovedBeyond(pressPoint_, device, kDragThreshold))
    leftState_ = kLeftDragging;
  if (panState_ != kPanIdle) {
    if (panState_ == kPanning) {
      // The world point grabbed stays under the pointer.
      const ViewTransform& t = sheet->viewTransform;
      // At zoom 1 with origin 100, a pointer going from world 150 to 160 sets the origin to 90,
      // which puts 150 back under it.
      host_.SetViewOrigin(t.originX - p.raw.x + lastPoint_.x, t.originY - p.raw.y + lastPoint_.y);
    }
    // Computed anew because the origin has just changed and may have been clamped; p.raw belongs
    // to the old origin and would make the next step jump.
    lastPoint_ = WorldPoints(*sheet, device).raw;
    return;
  }
  lastPoint_ = p.raw;
  ShowPosition(*sheet, p.snapped);
  // Small jitters during a press are kept from the tool, while hovering and real drags reach it.
  if (leftState_ != kLeftPressed) {
    if (CDrawingObject* tool = sheet->GetCurrentTool()) tool->PlaceMove(p.snapped, p.raw);
  }
}

void CViewInput::OnLButtonDown(int32_t flags, DevicePoint device) {
  ReleaseBeforePress(flags, MK_LBUTTON);
  // Read before the tool and the frame messages run, so the whole press is judged by one run
  // state.
  const int32_t runState = host_.RunState();
  Points p;
  CKestrolinDoc* sheet = Locate(device, p);
  if (sheet == nullptr) return;
  if (CDrawingObject* tool = sheet->GetCurrentTool()) {
    if (tool->PlaceClick(p.snapped, p.raw)) {
      host_.SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
      host_.SendSimMessage(WM_SIM_PRESET_TREE, 0, 3);
    }
  }
  leftState_ = kLeftPressed;
  pressPoint_ = device;
  // Must precede ModelInput, since ModelFlags takes the buttons from held_ and would otherwise
  // omit this one.
  Hold(MK_LBUTTON, runState);
  ModelInput(runState, 0, &p.raw, ModelFlags(flags, ONINPUT_LBUTTONDOWN));
}

void CViewInput::OnLButtonDblClk(int32_t flags, DevicePoint device) {
  ReleaseBeforePress(flags, MK_LBUTTON);
  const int32_t runState = host_.RunState();
  Points p;
  CKestrolinDoc* sheet = Locate(device, p);
  if (sheet == nullptr) return;
  // leftState_ stays up, so the release that follows gives the tool no PlaceDragRelease; the held
  // masks still carry that release to the models.
  if (CDrawingObject* tool = sheet->GetCurrentTool()) tool->PlaceClickFinish(p.snapped, p.raw);
  Hold(MK_LBUTTON, runState);
  ModelInput(runState, 0, &p.raw, ModelFlags(flags, ONINPUT_LBUTTONDOWN));
}

void CViewInput::OnLButtonUp(int32_t flags, DevicePoint device) {
  // Adding the left bit keeps this button out of the lost ones, so it is released below at the
  // event's own point instead of the last one.
  ReleaseLostButtons(flags | MK_LBUTTON);
  const int32_t runState = host_.RunState();
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr) return;
  const Points p = WorldPoints(*sheet, device);
  const bool told = LetGo(MK_LBUTTON);
  if (leftState_ != kLeftUp) {
    lastPoint_ = p.raw;
    if (CDrawingObject* tool = sheet->GetCurrentTool()) tool->PlaceDragRelease(p.snapped, p.raw);
  }
  leftState_ = kLeftUp;
  if (told) ModelInput(runState, 0, &p.raw, ModelFlags(flags, ONINPUT_LBUTTONUP));
}

void CViewInput::EndPress() {
  // With nothing under way the capture is left untouched.
  if (leftState_ == kLeftUp && panState_ == kPanIdle && held_ == 0) return;
  held_ = 0;
  heldByModels_ = 0;
  host_.ReleaseMouse();
  CKestrolinDoc* sheet = host_.Sheet();
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  if (leftState_ != kLeftUp && tool != nullptr && !std::isnan(lastPoint_.x)) {
    const Points p = LastPoints(*sheet);
    tool->PlaceDragRelease(p.snapped, p.raw);
  }
  leftState_ = kLeftUp;
  panState_ = kPanIdle;
}

// PlaceClick's answer is ignored and no press state is set, so no list messages and no later
// release follow from this click.
void CViewInput::ClickAtLastPoint() {
  CKestrolinDoc* sheet = host_.Sheet();
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  if (tool == nullptr || std::isnan(lastPoint_.x)) return;
  const Points p = LastPoints(*sheet);
  tool->PlaceClick(p.snapped, p.raw);
}

void CViewInput::OnRButtonDown(int32_t flags, DevicePoint device) {
  ReleaseBeforePress(flags, MK_RBUTTON);
  const int32_t runState = host_.RunState();
  Points p;
  if (Locate(device, p) == nullptr) return;
  panState_ = kPanPressed;
  pressPoint_ = device;
  Hold(MK_RBUTTON, runState);
  ModelInput(runState, 0, &p.raw, ModelFlags(flags, ONINPUT_RBUTTONDOWN));
}

void CViewInput::OnRButtonUp(int32_t flags, DevicePoint device) {
  ReleaseLostButtons(flags | MK_RBUTTON);
  const int32_t runState = host_.RunState();
  Points p;
  CKestrolinDoc* sheet = Locate(device, p);
  if (sheet == nullptr) return;
  // Must be read before panState_ is reset; a pan or a left drag under way keeps the right release
  // from finishing the tool's work.
  const bool click = panState_ != kPanning && leftState_ != kLeftDragging;
  panState_ = kPanIdle;
  // The models have the release before the tool's menu takes the pointer.
  if (LetGo(MK_RBUTTON)) ModelInput(runState, 0, &p.raw, ModelFlags(flags, ONINPUT_RBUTTONUP));
  // While a run goes on, a right click made with another button held is
  // input to the models in the middle of a gesture: it shows no menu.
  if (!click || (runState != kStopped && held_ != 0)) return;
  // The menu takes the pointer.
  host_.ReleaseMouse();
  CDrawingObject* tool = sheet->GetCurrentTool();
  // A tool that answers false to PlaceFinish is replaced through SetEditTool.
  if (tool != nullptr && !tool->PlaceFinish(p.snapped, p.raw)) sheet->SetEditTool();
}

void CViewInput::OnMButtonDown(int32_t flags) {
  ReleaseBeforePress(flags, MK_MBUTTON);
  // Pans from the first move, without a threshold, measured from the last known point.
  panState_ = kPanning;
  // The middle button reaches no model.
  Hold(MK_MBUTTON, kStopped);
}

void CViewInput::OnMButtonUp(int32_t flags) {
  ReleaseLostButtons(flags | MK_MBUTTON);
  panState_ = kPanIdle;
  LetGo(MK_MBUTTON);
}

bool CViewInput::OnKeyDown(int32_t virtualKey, int32_t keyFlags, bool modifierHeld) {
  const int32_t runState = host_.RunState();
  // The keys edit the sheet only while no simulation thread walks it.
  if (!modifierHeld && runState == kStopped) {
    switch (virtualKey) {
      case 'L':
        host_.RotateSelection(kRotateCounterClockwise);
        break;
      case 'R':
        host_.RotateSelection(kRotateClockwise);
        break;
      case 'U': {
        CKestrolinDoc* sheet = host_.Sheet();
        CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
        // U duplicates only while the current tool is of the edit item type; with other tools it
        // does nothing.
        if (tool != nullptr && tool->GetType() == object_kinds::kEditItem.typeCode)
          host_.CopyAndPaste();
        break;
      }
      default:
        break;
    }
  }
  // A key carries its event kind in the code, above the 16 bits of the key, whereas a mouse event
  // sends code 0 and puts the kind in the flags. When stopped this answers false, so a key that
  // edited is never also model input.
  return ModelInput(runState, (virtualKey & 0xFFFF) | ONINPUT_KEYDOWN, nullptr, keyFlags);
}

// The run state is read afresh, so a key released after the run has stopped reaches no model.
void CViewInput::OnKeyUp(int32_t virtualKey, int32_t keyFlags) {
  ModelInput(host_.RunState(), (virtualKey & 0xFFFF) | ONINPUT_KEYUP, nullptr, keyFlags);
}
