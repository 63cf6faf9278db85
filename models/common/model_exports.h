// The two exports of a model library, as one template each. A library's
// CreatedSimModel and DeletedSimModel call these with its model class:
//
//   extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CLamp>(); }
//   extern "C" void DeletedSimModel(CDSIMMODEL* m) { models::FreeModel<CLamp>(m); }
//
// The object comes from the library's own allocator and goes back to it. Its
// constructor value-initialises every member (the zero-filled object of the
// frame) before it sets the model's own defaults; its destructor frees the bus
// lists and whatever else the model allocated.
#pragma once

#include <new>

#include "sdk/dsim_model.h"

namespace models {

template <typename Model>
CDSIMMODEL* NewModel() noexcept {
  return new (std::nothrow) Model();
}

// A null model is ignored.
template <typename Model>
void FreeModel(CDSIMMODEL* model) noexcept {
  delete static_cast<Model*>(model);
}

}  // namespace models
