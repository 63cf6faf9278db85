/*
 * Exports the C entry points that create and free a CSlideSwitchB model instance.
 */
#include "models/Ctrl/SlideSwitchB/slide_switch_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSlideSwitchB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSlideSwitchB>(model); }
