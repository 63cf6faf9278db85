/*
 * Filters a remote module's samples down to new ones and collects single levels into words.
 */
#include "models/common/fresh_sample.h"

namespace models {

bool ReadNewLevel(ICOMPONENT* component, PINSTATE& pin, PINSTATE& controller, BYTE* level) {
  // The change test comes first, so without new input the sample is not even read.
  return component->IsInputChanged() && component->ReadPinByController(level, &pin, &controller);
}

bool ReadNewBusValue(ICOMPONENT* component, PINLIST& bus, PINSTATE& controller, UINT64* value) {
  return component->IsInputChanged() && component->ReadBusByController(value, &bus, &controller);
}

bool ReadbackWord::Add(BYTE level, int bits, BitOrder order, UINT64* word) {
  if (count_ < bits) {
    if (order == BitOrder::kMsbFirst) {
      // With 3 bits, levels 1, 1, 0 give 6 here and 3 in the other order.
      word_ = word_ * 2 + (level & 1);
    } else if (level & 1) {
      word_ |= UINT64{1} << count_;
    }
    ++count_;
    return false;
  }
  *word = word_ & ((UINT64{1} << bits) - 1);
  count_ = 0;
  word_ = 0;
  return true;
}

}  // namespace models
