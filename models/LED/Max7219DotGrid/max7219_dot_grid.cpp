/*
 * Exports the functions that create and free the 8 x 8 matrix model.
 */
#include "models/LED/Max7219DotGrid/max7219_dot_grid.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CMax7219DotGrid>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CMax7219DotGrid>(model); }
