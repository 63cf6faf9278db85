/*
 * Exports the C functions that create and free this panel, set up by its variant constant.
 */
#include "models/LCD/TwinSed1520PanelB/twin_sed1520_panel_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwinSed1520PanelB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CTwinSed1520PanelB>(model);
}
