/*
 * Maps the five simulation commands onto calls of the run control. IsEnabled asks the control's
 * state and, for the starting commands, whether there is a sheet; Execute goes through IsEnabled
 * before it acts.
 */
#include "editor/sim_commands.h"

#include <chrono>

#include "platform/command_ids.h"
#include "simulation/sim_run_control.h"

namespace {

// How long 停止 waits for the run's threads before the window goes on; a
// model call that takes longer is waited for from the window's timer.
constexpr std::chrono::milliseconds kStopCommandWait{250};

}  // namespace

CSimCommands::CSimCommands(CSimRunControl& control, std::function<ISimSheet*()> activeSheet)
    : control_(control), activeSheet_(std::move(activeSheet)) {}

bool CSimCommands::IsSimCommand(int command) {
  switch (command) {
    case ID_SIM_STOP:
    case ID_SIM_START:
    case ID_SIM_STEP:
    case ID_SIM_MULTI_STEP:
    case ID_SIM_PAUSE:
      return true;
    default:
      return false;
  }
}

bool CSimCommands::IsEnabled(int command) const {
  switch (command) {
    case ID_SIM_STOP:
      return control_.CanStop();
    case ID_SIM_START:
    case ID_SIM_STEP:
      // The sheet is asked for only when the control can start. Execute relies on this null test
      // when it dereferences a second answer of activeSheet_.
      return control_.CanStart() && activeSheet_() != nullptr;
    case ID_SIM_MULTI_STEP:
      return control_.CanMultiStep() && activeSheet_() != nullptr;
    case ID_SIM_PAUSE:
      return control_.CanPause();
    default:
      return false;
  }
}

bool CSimCommands::Execute(int command) {
  if (!IsEnabled(command)) return false;
  switch (command) {
    case ID_SIM_STOP:
      control_.BeginStop();
      // The result of the wait is not looked at: Execute returns true also when the 250 ms pass
      // with the stop still under way.
      control_.ContinueStop(kStopCommandWait);
      break;
    case ID_SIM_START:
      control_.OnSimStart(*activeSheet_());
      break;
    case ID_SIM_STEP:
      control_.OnSimStep(*activeSheet_());
      break;
    case ID_SIM_MULTI_STEP:
      control_.OnSimMultiStep(*activeSheet_());
      break;
    case ID_SIM_PAUSE:
      control_.OnSimPause();
      break;
    default:
      return false;
  }
  return true;
}
