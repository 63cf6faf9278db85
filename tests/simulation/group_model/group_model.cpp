// The GroupModel library.
#include <new>

#include "tests/simulation/group_model/group_model.h"

// Returns null when memory runs out, so no exception crosses the C interface.
extern "C" CDSIMMODEL* CreatedSimModel() { return new (std::nothrow) CGroupModel; }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { delete static_cast<CGroupModel*>(model); }
