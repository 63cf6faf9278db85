// What a run uses of the sheet it simulates: its placed components, its two
// locks and its simulation parameters. The sheet adapter of the design
// document implements it; tests implement it over a list of components.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "simulation/sim_parameters.h"

class CDrawingObject;

class ISimSheet {
 public:
  virtual ~ISimSheet() = default;

  // The placed components (type code 50) in the sheet's object order, with
  // or without a model. The list does not change during a run.
  virtual std::vector<CDrawingObject*> PlacedComponents() = 0;
  // Held around the model calls and the outgoing item queues.
  virtual std::recursive_timed_mutex& SimLock() = 0;
  // Held around the components' input snapshot queues; never together with
  // SimLock.
  virtual std::recursive_mutex& InputLock() = 0;

  virtual SimParameters GetSimParameters() = 0;
  virtual void SetSimPeriodInterval(int32_t period) = 0;

  // Destroys, for every placed component, the complete frames of its
  // dynamic display list (what a model drew and the view did not paint yet);
  // an unfinished frame stays. Called by the display thread as it ends.
  virtual void DiscardCompleteFrames() = 0;
};

// A placed component that takes part in a run: simulation allowed and a
// model library named.
bool IsSimulatedComponent(const CDrawingObject& object);
