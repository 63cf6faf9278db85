/*
 * A function-local static keeps the state, starting from its member defaults.
 */
#include "schematic/polygon_draw_state.h"

PolygonDrawState& SharedPolygonDrawState() {
  static PolygonDrawState state;
  return state;
}
