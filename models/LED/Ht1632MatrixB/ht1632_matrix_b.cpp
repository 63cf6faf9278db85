/*
 * Exports the C functions that create and free this matrix, configured by its variant constant.
 */
#include "models/LED/Ht1632MatrixB/ht1632_matrix_b.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CHt1632MatrixB>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CHt1632MatrixB>(model); }
