// The records only a placed component fills: its pin data, its pre-set data
// rows and the texts those rows and its host pin records point to. A drawing
// object makes them when first written (CDrawingObject::WritableRecords), so
// the wires, texts and boxes of a sheet do not carry them.
#pragma once

#include <list>
#include <memory>

#include "schematic/pin_data.h"
#include "schematic/preset_rows.h"
#include "simulation/host_string_pool.h"

struct ComponentRecords {
  std::list<PINDATA> pinData;
  // The current pre-set data rows, which a running model consumes, and the
  // saved ones they are restored from.
  PresetRowLists presetRows;
  // The texts the pin records and pre-set data rows point to; shared with
  // the object's copies, made when first needed.
  std::shared_ptr<HostStringPool> hostStrings;
};
