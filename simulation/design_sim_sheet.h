// A sheet of a loaded design as a run sees it: its placed components
// (CDrawMethod objects, with the real host services), its two locks, and
// the simulation parameters of its options. The view makes one for the
// active sheet when a run starts and keeps it until the run stops.
#pragma once

#include "simulation/sim_sheet.h"

class CKestrolinDoc;

class CDesignSimSheet : public ISimSheet {
 public:
  explicit CDesignSimSheet(CKestrolinDoc& sheet) : sheet_(sheet) {}

  std::vector<CDrawingObject*> PlacedComponents() override;
  std::recursive_timed_mutex& SimLock() override;
  std::recursive_mutex& InputLock() override;
  // The options' values, each kept within its range: a design file may
  // hold anything.
  SimParameters GetSimParameters() override;
  void SetSimPeriodInterval(int32_t period) override;
  void DiscardCompleteFrames() override;

 private:
  CKestrolinDoc& sheet_;
};
