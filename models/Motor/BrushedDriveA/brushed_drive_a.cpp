/*
 * Exports the C entry points that create a CBrushedDriveA and free it again.
 */
#include "models/Motor/BrushedDriveA/brushed_drive_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CBrushedDriveA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CBrushedDriveA>(model); }
