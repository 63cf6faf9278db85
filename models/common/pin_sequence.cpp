/*
 * Builds the clocked shift-outs and the latch pulse from the header's one-item calls, so the order
 * of the calls is the waveform. Both shift loops change data only while the clock is low and leave
 * the clock high after the last bit.
 */
#include "models/common/pin_sequence.h"

namespace models {

namespace {

// The bit sent `n`-th of a word of `bits` bits.
int BitIndex(int n, int bits, BitOrder order) {
  // For 8 bits sent MSB first, n = 0 gives bit 7 and n = 7 gives bit 0.
  return order == BitOrder::kMsbFirst ? bits - 1 - n : n;
}

}  // namespace

void PinSequence::ClockOutDelayFirst(PINSTATE& clock, PINSTATE& data, UINT64 value, int bits,
                                     BitOrder order) {
  for (int n = 0; n < bits; ++n) {
    D1();
    Low(clock);
    D1();
    Level(data, BitOf(value, BitIndex(n, bits, order)));
    D1();
    High(clock);
  }
}

void PinSequence::ClockOutDelayAfter(PINSTATE& clock, PINSTATE& data, UINT64 value, int bits,
                                     BitOrder order) {
  for (int n = 0; n < bits; ++n) {
    Low(clock);
    D1();
    Level(data, BitOf(value, BitIndex(n, bits, order)));
    D1();
    High(clock);
    D1();
  }
}

void PinSequence::PulseHigh(PINSTATE& pin) {
  D1();
  High(pin);
  D1();
  Low(pin);
  D1();
}

}  // namespace models
