// A library in the model folder whose CreatedSimModel makes no model.
#include "sdk/kestrolin_sdk.h"

CDSIMMODEL* CreatedSimModel() { return nullptr; }
void DeletedSimModel(CDSIMMODEL*) {}
