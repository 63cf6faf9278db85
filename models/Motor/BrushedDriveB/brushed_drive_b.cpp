/*
 * Exports the C entry points that create a CBrushedDriveB and free it again.
 */
#include "models/Motor/BrushedDriveB/brushed_drive_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CBrushedDriveB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CBrushedDriveB>(model); }
