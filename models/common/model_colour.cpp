/*
 * Reads a hexadecimal property through the caller's variable, whose earlier value is the fallback.
 */
#include "models/common/model_colour.h"

namespace models {

COLORREF ReadColour(ICOMPONENT* component, INT id, INT* colour) {
  component->GetPropertyHexById(id, colour);
  return static_cast<COLORREF>(*colour);
}

}  // namespace models
