// The pin operations a bus master queues for the remote module, one call per
// item, in the order a cycle gives them: levels, bus values, delays, sample
// requests and pin modes. Every delay item carries the low 16 bits of d1 or
// d2, so the host queues none when those bits are 0; the long delay takes
// the whole d2.
#pragma once

#include "models/common/bus_master_settings.h"
#include "sdk/icomponent.h"

namespace models {

// The order in which a word's bits go out.
enum class BitOrder { kMsbFirst, kLsbFirst };

// Bit i of `value`; bits at 64 and above, which a 64-bit value lacks, are 0.
inline UINT64 BitOf(UINT64 value, int i) { return i < 64 ? value >> i & 1 : 0; }

class PinSequence {
 public:
  // Initialize binds the component and the delays read from it.
  void Bind(ICOMPONENT* component, const MasterDelays& delays) {
    component_ = component;
    delays_ = delays;
  }

  void High(PINSTATE& pin) { component_->SetPinHigh(&pin); }
  void Low(PINSTATE& pin) { component_->SetPinLow(&pin); }
  // High when `bit` is 1, else low.
  void Level(PINSTATE& pin, UINT64 bit) { bit & 1 ? High(pin) : Low(pin); }
  // Bit i of `value` to the i-th pin of the bus, as one item.
  void Bus(PINLIST& bus, UINT64 value) { component_->SetBusLevels(&bus, value); }
  void D1() { component_->QueueDelay(delays_.d1 & 0xFFFF); }
  void D2() { component_->QueueDelay(delays_.d2 & 0xFFFF); }
  void LongD2() { component_->QueueLongDelay(delays_.d2); }
  // The module samples the pins on `pin`'s edge; the answer comes back later
  // as kind-8 samples that name `pin` as their controller.
  void Sample(PINSTATE& pin) { component_->QueuePinSample(&pin); }
  void BusMode(PINLIST& bus, BYTE mode) { component_->QueueBusMode(&bus, mode); }
  void PinMode(PINSTATE& pin, BYTE mode) { component_->QueuePinMode(&pin, mode); }

  // The low `bits` bits of `value` on `data`, each taken on a rising edge of
  // `clock`: d1, clock low, d1, data = bit, d1, clock high.
  void ClockOutDelayFirst(PINSTATE& clock, PINSTATE& data, UINT64 value, int bits, BitOrder order);
  // The same with the delay after the edge: clock low, d1, data = bit, d1,
  // clock high, d1.
  void ClockOutDelayAfter(PINSTATE& clock, PINSTATE& data, UINT64 value, int bits, BitOrder order);
  // d1, pin high, d1, pin low, d1: a latch or update pulse.
  void PulseHigh(PINSTATE& pin);

 private:
  ICOMPONENT* component_ = nullptr;
  MasterDelays delays_;
};

}  // namespace models
