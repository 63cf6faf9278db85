/*
 * Exports the C functions that create and free this matrix; its base class does the work.
 */
#include "models/LED/Ht1632MatrixA/ht1632_matrix_a.h"

#include "models/common/model_exports.h"

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CHt1632MatrixA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CHt1632MatrixA>(model); }
