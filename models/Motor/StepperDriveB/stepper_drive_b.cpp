/*
 * Exports the C entry points that create a CStepperDriveB and free it again.
 */
#include "models/Motor/StepperDriveB/stepper_drive_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CStepperDriveB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CStepperDriveB>(model); }
