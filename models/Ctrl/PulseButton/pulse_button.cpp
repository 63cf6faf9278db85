/*
 * Exports the C entry points that create and free a CPulseButton model.
 */
#include "models/Ctrl/PulseButton/pulse_button.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPulseButton>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPulseButton>(model); }
