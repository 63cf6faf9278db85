/*
 * Loads the status check's settings and judges each status value read back, either leaving the
 * check pending or releasing the master to write.
 */
#include "models/common/status_poll.h"

#include "models/common/fresh_sample.h"

namespace models {

void StatusPoll::ReadSettings(ICOMPONENT* component, INT check_id, INT mask_id) {
  component->GetPropertyBoolById(check_id, &check_on_);
  mask_ = ReadStatusMask(component, mask_id);
}

void StatusPoll::TakeStatus(BusMasterFrame& frame, const WriteMasterTexts& texts, PINLIST& data,
                            PINSTATE& strobe) {
  UINT64 value = 0;
  if (!ReadNewBusValue(frame.component, data, strobe, &value)) return;
  // With check_pending_ still set, this makes the next ReadyToWrite queue another read, so a busy
  // peripheral is polled until it is ready.
  read_issued_ = 0;
  status_ = value;
  frame.panel.Compose(texts.status_read_back, texts.read_word, static_cast<unsigned>(status_));
  AnnounceMessage(frame);
  const uint8_t flags = status_ & mask_;
  // With mask 0x80, status 0x80 is busy under kMaskBitsClear and ready otherwise.
  const bool ready = test_ == Test::kMaskBitsClear ? flags == 0 : flags == mask_;
  if (!ready) {
    frame.panel.Compose("%s", texts.busy_set);
    AnnounceMessage(frame);
    return;
  }
  check_pending_ = 0;
  frame.panel.Compose("%s", texts.busy_clear);
  AnnounceMessage(frame);
  frame.queue.D1();
  frame.queue.BusMode(data, 4);
  frame.queue.D1();
}

}  // namespace models
