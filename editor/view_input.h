// How a schematic view turns the mouse and the keyboard into editing and
// into input to the running models. Every pointer position becomes a raw
// world point and a copy snapped to the sheet's grid, which go to the
// sheet's current tool; a left press that moves by one pixel at most is a
// click, not a drag. The middle button, and the right button once it moved
// by more than three pixels, pan the view. The keys L, R and U without a
// modifier rotate and duplicate. While a simulation runs, button presses and
// releases and key presses and releases also reach every loaded model
// (never the middle button or moves), each mouse event with the buttons then
// held: the second press of a double click is a press, and a release reaches
// the models before anything it starts (the right click's menu) takes the
// pointer. A release the view never saw (a menu or another window took it)
// comes as soon as the view learns that the button is up; a release whose
// press did not reach the models (the view did not take it, or no run went
// on then) reaches no model.
//
// The window system stays outside: the view binds its events to these
// handlers and carries out what they ask of the host.
#pragma once

#include <cstdint>
#include <string>

#include "schematic/geometry.h"

class CKestrolinDoc;

class IViewInputHost {
 public:
  virtual ~IViewInputHost() = default;
  // The active sheet, or null.
  virtual CKestrolinDoc* Sheet() = 0;
  virtual int32_t RunState() const = 0;
  // Moves the view's origin (clamped, without force).
  virtual void SetViewOrigin(double x, double y) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // The status bar's X and Y panes, redrawn at once.
  virtual void SetPositionPanes(const std::wstring& x, const std::wstring& y) = 0;
  // Sends a WM_SIM_* message to the main frame.
  virtual void SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // Hands one input event to every loaded model of the running simulation,
  // under the sheet's SimLock. A mouse event gives its raw world point, a
  // key event none.
  virtual void SendModelInput(int32_t code, const Point* raw, int32_t flags) = 0;
  // The rotate and mirror commands, and copy followed by paste.
  virtual void RotateSelection(int32_t code) = 0;
  virtual void CopyAndPaste() = 0;
};

class CViewInput {
 public:
  static constexpr int32_t kLeftUp = 0;
  static constexpr int32_t kLeftDragging = 1;
  static constexpr int32_t kLeftPressed = 2;
  static constexpr int32_t kPanIdle = 0;
  static constexpr int32_t kPanning = 1;
  static constexpr int32_t kPanPressed = 2;

  explicit CViewInput(IViewInputHost& host);

  // `flags` are the mouse-key flags of the event (MK_*): Shift and Ctrl, and
  // the buttons held as the system tells, which a move or a release also
  // tells of the other buttons (a press's event may leave out the other
  // buttons held: the view keeps them); `device` is its point in the
  // window's pixels.
  void OnMouseMove(int32_t flags, DevicePoint device);
  void OnLButtonDown(int32_t flags, DevicePoint device);
  // The second press of a double click: the tool finishes what it places,
  // and the models get a left press.
  void OnLButtonDblClk(int32_t flags, DevicePoint device);
  void OnLButtonUp(int32_t flags, DevicePoint device);
  void OnRButtonDown(int32_t flags, DevicePoint device);
  void OnRButtonUp(int32_t flags, DevicePoint device);
  void OnMButtonDown(int32_t flags);
  void OnMButtonUp(int32_t flags);
  // Lets go of every button whose press the view took and that `flags` (as
  // the system tells now) no longer holds, as its release would at the last
  // point: its release went to a menu or another window. A right button let
  // go so shows no menu.
  void ReleaseLostButtons(int32_t flags);
  // `virtualKey` is the key's VK_ code, `keyFlags` the key message's flags;
  // `modifierHeld`: Shift, Ctrl, Alt, the menu key or a Windows key is down.
  // True when the running models got the key; only then is its release
  // handed to OnKeyUp, which gives it to them.
  bool OnKeyDown(int32_t virtualKey, int32_t keyFlags, bool modifierHeld);
  void OnKeyUp(int32_t virtualKey, int32_t keyFlags);

  // Ends a press, drag or pan under way as letting go of its button at the
  // last point would, the release handed to no model: the design closes.
  void EndPress();
  // Hands the current tool a click at the last point, where it shows what
  // it places, the click handed to no model. Nothing before any point.
  void ClickAtLastPoint();

  // The world point of the last mouse event; NaN before any.
  Point LastPoint() const { return lastPoint_; }
  // Sets the last point from a device point (the wheel zooms about it).
  void SetLastPoint(DevicePoint device);
  int32_t LeftState() const { return leftState_; }
  int32_t PanState() const { return panState_; }
  // The buttons whose press the view took and whose release has not come
  // (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON): the ones the models' flags carry.
  int32_t HeldButtons() const { return held_; }

 private:
  struct Points {
    Point snapped;
    Point raw;
  };
  Points WorldPoints(const CKestrolinDoc& sheet, DevicePoint device) const;
  // The last point and its copy snapped to the sheet's grid.
  Points LastPoints(const CKestrolinDoc& sheet) const;
  // The active sheet and the event's points, which become the last point;
  // null without a sheet.
  CKestrolinDoc* Locate(DevicePoint device, Points& points);
  void ShowPosition(const CKestrolinDoc& sheet, Point snapped);
  // Hands the event to the models while a run goes on; false when none does.
  bool ModelInput(int32_t runState, int32_t code, const Point* raw, int32_t flags);
  // Before a press of `button` (an MK_ flag): a press of a button held
  // already comes after a release the view did not see.
  void ReleaseBeforePress(int32_t flags, int32_t button);
  // The press of `button`, which the models got unless `runState` is
  // stopped: the view holds the mouse until every button is up again.
  void Hold(int32_t button, int32_t runState);
  // The release of `button`; true when the models got its press.
  bool LetGo(int32_t button);
  // The flags of a mouse event to the models: the event's Shift and Ctrl,
  // the buttons held and `what` (an ONINPUT_ flag).
  int32_t ModelFlags(int32_t eventFlags, int32_t what) const;

  IViewInputHost& host_;
  int32_t leftState_ = kLeftUp;
  int32_t panState_ = kPanIdle;
  int32_t held_ = 0;
  // The buttons of held_ whose press the models got.
  int32_t heldByModels_ = 0;
  DevicePoint pressPoint_;
  Point lastPoint_;
};
