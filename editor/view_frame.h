// What a schematic view uses of the main frame: the status-bar setters, the
// context menus, the message boxes, the component finder, the design dialogs,
// the
// simulation messages, which a view sends while it starts, stops and closes
// (the handler runs at once, on the user-interface thread), and what the
// view's simulation runs with.
#pragma once

#include <cstdint>
#include <string>

class CKestrolinMultiDoc;
class CKestrolinView;
class IRemoteLink;
class ISimFrame;
class IStatusOutput;
class wxWindow;
struct LibraryEntry;

namespace platform {
class IUserMessages;
}

class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  // Status-bar pane 2: the grid value; pane 3: the snap state.
  virtual void SetGridPane(double grid) = 0;
  virtual void SetSnapPane(int snap) = 0;
  // Status-bar panes 4 and 5: the pointer's position, shown at once.
  virtual void SetPositionPanes(const std::wstring& x, const std::wstring& y) = 0;
  // Handles one of the simulation messages (WM_SIM_*) now and answers the
  // handler's result.
  virtual intptr_t SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // The design of a closing view is going: what the panes still show of it
  // goes with it.
  virtual void ForgetDesign(const CKestrolinMultiDoc& /*design*/) {}
  // What a run of the view uses of the frame: where it posts its messages,
  // the output pane's status list and the remote link.
  virtual ISimFrame& SimFrame() = 0;
  virtual IStatusOutput& StatusOutput() = 0;
  virtual IRemoteLink& RemoteLink() = 0;
  // The message boxes of the user-interface thread.
  virtual platform::IUserMessages& UserMessages() = 0;
  // Shows the editing menu `menuId` at the pointer over `window`, tracking
  // the right button, its items enabled as their commands are, and answers
  // the command chosen (0 for none).
  virtual int TrackContextMenu(int menuId, wxWindow& window) = 0;
  // The component chosen in the component finder; false for none.
  virtual bool GetChosenComponent(LibraryEntry& /*out*/) { return false; }
  // The design dialogs (pages, colours, simulation parameters, the library
  // and pin dialogs...): whether the program has the one of `command`, and
  // opening it modally for `view`. A command without its dialog stays
  // disabled.
  virtual bool HasDesignDialog(int /*command*/) const { return false; }
  virtual void OpenDesignDialog(int /*command*/, CKestrolinView& /*view*/) {}
};
