/*
 * Exports the C entry points that create and free a CSlideSwitchA model instance.
 */
#include "models/Ctrl/SlideSwitchA/slide_switch_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSlideSwitchA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSlideSwitchA>(model); }
