/*
 * Exports the C entry points that create a CStepperDriveA and free it again.
 */
#include "models/Motor/StepperDriveA/stepper_drive_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CStepperDriveA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CStepperDriveA>(model); }
