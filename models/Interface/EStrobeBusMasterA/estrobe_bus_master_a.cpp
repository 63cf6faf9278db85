/*
 * Exports the pair of functions that create a CEStrobeBusMasterA and free it again.
 */
#include "models/Interface/EStrobeBusMasterA/estrobe_bus_master_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CEStrobeBusMasterA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CEStrobeBusMasterA>(model);
}
