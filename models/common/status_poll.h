// The busy or ready check of the parallel write masters: after every write
// a status read cycle is queued, its answer is taken back on a later step,
// and the next record is written only once the flag reads clear. States:
// due (a read is pending, not yet queued), waiting (queued, no answer yet)
// and idle (the flag was seen clear). With the check off the master is
// always idle.
//
// The answer is taken only on a step on which new samples arrived, and never
// in the call that queued the read: a kind-8 sample stays a pin's last until
// a newer one comes, so reading sooner would answer a new status read with
// the previous one's levels, and a busy peripheral would look ready.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "models/common/bus_master_log.h"
#include "models/common/parallel_master_texts.h"

namespace models {

class StatusPoll {
 public:
  enum class Test {
    kMaskBitsClear,  // busy while any bit of the mask reads 1 (6800 bus)
    kMaskBitsSet,    // ready once every bit of the mask reads 1 (8080 bus)
  };

  explicit StatusPoll(Test test) : test_(test) {}

  // Initialize: the check's switch (a boolean property, on when absent) and
  // the mask (a text property of hexadecimal digits).
  void ReadSettings(ICOMPONENT* component, INT check_id, INT mask_id);

  // The steps before a write: queues a due status read (`queue_status_read`
  // queues its cycle), or takes a waiting read's answer. True when the
  // master is idle and writes a record in this call.
  template <typename QueueStatusRead>
  bool ReadyToWrite(BusMasterFrame& frame, const WriteMasterTexts& texts, PINLIST& data,
                    PINSTATE& strobe, QueueStatusRead queue_status_read) {
    if (!check_on_) {
      check_pending_ = 0;
      return true;
    }
    if (check_pending_ && !read_issued_) {
      frame.panel.Compose("%s", texts.status_read_queued);
      AnnounceMessage(frame);
      queue_status_read();
      read_issued_ = 1;
      return false;
    }
    if (check_pending_) TakeStatus(frame, texts, data, strobe);
    return !check_pending_;
  }

  // A write was queued: a status read is due.
  void WriteQueued() {
    check_pending_ = 1;
    read_issued_ = 0;
  }

 private:
  void TakeStatus(BusMasterFrame& frame, const WriteMasterTexts& texts, PINLIST& data,
                  PINSTATE& strobe);

  const Test test_;
  int32_t check_on_ = 1;
  uint8_t mask_ = 0;
  // Set at the start of the run, so that the first step reads the status
  // before anything is written.
  int32_t check_pending_ = 1;
  int32_t read_issued_ = 0;
  UINT64 status_ = 0;
};

}  // namespace models
