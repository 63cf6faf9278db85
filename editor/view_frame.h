// What a schematic view uses of the main frame: the status-bar setters, the
// simulation messages, which a view sends while it starts, stops and closes
// (the handler runs at once, on the user-interface thread), and what the
// view's simulation runs with.
#pragma once

#include <cstdint>

class IRemoteLink;
class ISimFrame;
class IStatusOutput;

class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  // Status-bar pane 2: the grid value; pane 3: the snap state.
  virtual void SetGridPane(double grid) = 0;
  virtual void SetSnapPane(int snap) = 0;
  // Handles one of the simulation messages (WM_SIM_*) now and answers the
  // handler's result.
  virtual intptr_t SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // What a run of the view uses of the frame: where it posts its messages,
  // the output pane's status list and the remote link.
  virtual ISimFrame& SimFrame() = 0;
  virtual IStatusOutput& StatusOutput() = 0;
  virtual IRemoteLink& RemoteLink() = 0;
};
