// The read cycles of the masters that play read and write cycles from their
// records (8080 bus, 8255 port): a read cycle queues a sample request on the
// read strobe and leaves a read pending; its byte is taken back on the first
// later step on which new samples arrived and the read-back succeeds, and no
// record is taken until then. An answer that never comes stops the master.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "models/common/parallel_master_texts.h"

namespace models {

class PendingRead {
 public:
  // The end of a cycle: a read samples on RD#, leaves the read pending and
  // raises RD#; a write raises WR#; then CS# goes high and d2 follows.
  void EndCycle(BusMasterFrame& frame, bool read, PINSTATE& rd, PINSTATE& wr, PINSTATE& cs);

  // Takes a pending read's byte from the data bus, sampled on RD#, when new
  // samples arrived: the read result goes to the logs and the panel. True
  // while the read is still pending.
  bool Waiting(BusMasterFrame& frame, const ReadWriteTexts& texts, PINLIST& data, PINSTATE& rd);

 private:
  int32_t read_pending_ = 0;
};

}  // namespace models
