#include "simulation/sim_sheet.h"

#include "schematic/drawing_object.h"

bool IsSimulatedComponent(const CDrawingObject& object) {
  return object.GetSimAllow() != 0 && object.HasSimModel();
}
