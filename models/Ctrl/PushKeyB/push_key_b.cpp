/*
 * Exports the C entry points that create and free a CPushKeyB model.
 */
#include "models/Ctrl/PushKeyB/push_key_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPushKeyB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPushKeyB>(model); }
