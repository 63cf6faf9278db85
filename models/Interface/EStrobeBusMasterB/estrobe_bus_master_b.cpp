/*
 * Exports the pair of functions that create a CEStrobeBusMasterB and free it again.
 */
#include "models/Interface/EStrobeBusMasterB/estrobe_bus_master_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CEStrobeBusMasterB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CEStrobeBusMasterB>(model);
}
