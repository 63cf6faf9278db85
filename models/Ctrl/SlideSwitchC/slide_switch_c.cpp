/*
 * Exports the C entry points that create and free a CSlideSwitchC model instance.
 */
#include "models/Ctrl/SlideSwitchC/slide_switch_c.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSlideSwitchC>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSlideSwitchC>(model); }
