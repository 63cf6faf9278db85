/*
 * Exports the C functions that create and free the digit, whose behaviour comes from its template
 * base.
 */
#include "models/LED/FourteenSegDigit/fourteen_seg_digit.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CFourteenSegDigit>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CFourteenSegDigit>(model); }
