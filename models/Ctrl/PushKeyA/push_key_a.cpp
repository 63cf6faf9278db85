/*
 * Exports the C entry points that create and free a CPushKeyA model.
 */
#include "models/Ctrl/PushKeyA/push_key_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPushKeyA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPushKeyA>(model); }
