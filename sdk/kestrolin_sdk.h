// The model plug-in contract: everything a model library needs.
#pragma once

#include "containers.h"
#include "dsim_model.h"
#include "icomponent.h"
#include "records.h"
#include "types.h"
#include "win_codes.h"
