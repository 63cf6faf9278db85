// The log lines of the bus masters: composed into a fixed buffer and handed
// to the output pane's two logs (models/common/model_log.h) in the order
// each master gives.
#pragma once

#include <array>
#include <cstddef>

#include "models/common/bus_master_frame.h"
#include "models/common/model_log.h"

namespace models {

class MasterLogLine {
 public:
  // printf-style; a line longer than the buffer is cut.
  void Compose(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const char* text() const { return text_.data(); }

 private:
  std::array<char, 512> text_ = {};
};

// How the parallel masters hand on the message in the panel's message
// buffer: the line "【reference】message" to the run log and then the info
// log, then the message onto the panel.
void AnnounceMessage(BusMasterFrame& frame);

}  // namespace models
