// The 6800-bus write master of the three E-strobe libraries: each pre-set
// record becomes one write cycle on D0-D7 with RS, RW and an E strobe, data
// (RS high) for type 1 and a command (RS low) for any other type. With the
// busy check on, a status read cycle follows every write and the next record
// is written only once (status AND mask) reads 0. The libraries differ in
// their panel (4 lines with a colour each, or 20 in one colour), in the id
// of the language property and in a reset pin pulsed at the start of the
// run.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/parallel_master_texts.h"
#include "models/common/pin_bus.h"
#include "models/common/status_poll.h"

namespace models {

class EStrobeMaster {
 public:
  struct Layout {
    int panel_lines;  // 4: line colours 105 to 108; 20: 105 for all
    INT language_property;
    bool reset_pin;  // RST# low then high around the start levels; PSB bound
  };

  explicit EStrobeMaster(const Layout& layout);

  void Initialize(ICOMPONENT* component);
  void Setup();
  // Returns 1 when a record was written; sets the dirty flag on every step.
  INT Step();
  BusMasterFrame& frame() { return frame_; }

 private:
  void QueueStatusRead();

  const Layout layout_;
  BusMasterFrame frame_;
  StatusPoll poll_{StatusPoll::Test::kMaskBitsClear};
  const WriteMasterTexts* texts_ = nullptr;
  PINSTATE data_[8] = {};
  PINSTATE rs_ = {};
  PINSTATE rw_ = {};
  PINSTATE e_ = {};    // the status read samples on it
  PINSTATE rst_ = {};  // reset, active low
  PINSTATE psb_ = {};  // bound; neither driven nor read
  PinBus bus_;         // D0 .. D7
};

}  // namespace models
