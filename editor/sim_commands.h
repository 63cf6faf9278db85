// The simulation commands of a design window (停止, 开始, 单步, 多步, 暂停,
// from the menu, the simulation toolbar and their keys) carried out on the
// window's run control, and enabled by its run state. 停止 waits a moment
// for the run's threads; when a model call takes longer, the command
// returns with the stop under way (CSimRunControl::IsStopping), and the
// window ends it with ContinueStop without freezing.
#pragma once

#include <functional>

class CSimRunControl;
class ISimSheet;

class CSimCommands {
 public:
  // `activeSheet` answers the sheet a command starts on (the design's
  // active sheet), or null.
  CSimCommands(CSimRunControl& control, std::function<ISimSheet*()> activeSheet);

  static bool IsSimCommand(int command);
  // Carries out a simulation command; false for any other command, and for
  // one that is not enabled now.
  bool Execute(int command);
  bool IsEnabled(int command) const;

 private:
  CSimRunControl& control_;
  std::function<ISimSheet*()> activeSheet_;
};
