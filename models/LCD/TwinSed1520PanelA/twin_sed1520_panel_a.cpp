/*
 * Exports the C functions that create and free this panel, whose behaviour its base class
 * supplies.
 */
#include "models/LCD/TwinSed1520PanelA/twin_sed1520_panel_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwinSed1520PanelA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwinSed1520PanelA>(model);
}
