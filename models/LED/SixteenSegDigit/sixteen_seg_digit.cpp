/*
 * Exports the C functions that create and free a sixteen-segment digit model.
 */
#include "models/LED/SixteenSegDigit/sixteen_seg_digit.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSixteenSegDigit>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSixteenSegDigit>(model); }
