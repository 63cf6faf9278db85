// A sheet for the box-object tests: its own settings folder (so that no
// colour comes from the user's settings) and a design document that records
// the repaint hints.
#pragma once

#include <memory>

#include "document/kestrolin_doc.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace testing_support {

struct BoxSheet {
  ConfigDir config;
  RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
};

}  // namespace testing_support
