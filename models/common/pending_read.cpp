/*
 * Ends bus cycles and collects the byte of a read later: EndCycle marks the read pending, and
 * Waiting clears the mark once a value arrives.
 */
#include "models/common/pending_read.h"

#include "models/common/bus_master_log.h"
#include "models/common/fresh_sample.h"

namespace models {

void PendingRead::EndCycle(BusMasterFrame& frame, bool read, PINSTATE& rd, PINSTATE& wr,
                           PINSTATE& cs) {
  PinSequence& queue = frame.queue;
  if (read) {
    // The sample is queued before RD# rises, while the strobe still marks the read.
    queue.Sample(rd);
    read_pending_ = 1;
    queue.D1();
    queue.High(rd);
  } else {
    queue.High(wr);
  }
  queue.D1();
  queue.High(cs);
  queue.D1();
  queue.D2();
}

bool PendingRead::Waiting(BusMasterFrame& frame, const ReadWriteTexts& texts, PINLIST& data,
                          PINSTATE& rd) {
  UINT64 value = 0;
  // Without a pending read the bus is not queried at all.
  if (read_pending_ && ReadNewBusValue(frame.component, data, rd, &value)) {
    read_pending_ = 0;
    frame.panel.Compose(texts.read_result, texts.read_word, static_cast<unsigned>(value & 0xFF));
    AnnounceMessage(frame);
  }
  return read_pending_ != 0;
}

}  // namespace models
