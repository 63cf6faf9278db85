// The serial word loaders (a shift-register chain, a DDS chip): each pre-set
// record is shifted in as N bits on rising edges of a clock, then taken over
// with one high pulse of a latch pin; the panel shows the records' values.
#pragma once

#include <string>

#include "models/common/bus_master_frame.h"

namespace models {

class WordLoader {
 public:
  // Initialize: the frame (delays, a panel filled white unless property 103
  // says otherwise, line colours 104 to 107) and N from property 102.
  void Initialize(BusMasterFrame& frame, ICOMPONENT* component);

  // The record's value on the panel, its low N bits shifted out in `order`
  // (d1, clock low, d1, data = bit, d1, clock high, for each), the latch
  // pulse (d1, high, d1, low, d1), and the long delay d2.
  void Load(BusMasterFrame& frame, PINSTATE& clock, PINSTATE& data, PINSTATE& latch,
            const PRODATA& record, BitOrder order);

 private:
  int bits_ = 16;  // N
  std::string word_format_;
};

}  // namespace models
