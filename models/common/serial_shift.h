// The shift register of a display controller's serial receiver: bits come in
// most significant first. The receiver keeps its own select and clock-edge
// rules and chooses how a clock counts: a byte whose D/C# is a pin counts
// only the bits that read; a 9-bit frame counts every clock.
#pragma once

#include <cstdint>

#include "models/common/model_step.h"
#include "sdk/icomponent.h"

namespace models {

struct SerialShift {
  uint16_t bit_count = 0;
  uint16_t shift = 0;
  BYTE frame_type = 0;  // the D/C# bit that leads a 9-bit frame

  void Clear() {
    bit_count = 0;
    shift = 0;
  }

  void ShiftIn(BYTE bit) { shift = static_cast<uint16_t>(shift * 2 + (bit & 1)); }

  // One clock of a byte: a bit that does not read is not counted; the
  // eighth queues the byte as D/C#'s level says.
  void ClockByteBit(ICOMPONENT* component, PINSTATE* data, PINSTATE* dc) {
    BYTE bit = 0;
    if (!component->ReadPinKind4(&bit, data)) return;
    ++bit_count;
    ShiftIn(bit);
    if (bit_count < 8) return;
    PushByte(component, ReadLevel(component, dc), shift);
    Clear();
  }

  // One clock of a 9-bit frame, counted even when `data` does not read (the
  // frame loses that bit): the first bit is the D/C# bit, the next eight the
  // byte, which the ninth queues.
  void ClockFrameBit(ICOMPONENT* component, PINSTATE* data) {
    ++bit_count;
    BYTE bit = 0;
    if (component->ReadPinKind4(&bit, data)) {
      if (bit_count == 1) {
        frame_type = bit & 1;
      } else {
        ShiftIn(bit);
      }
    }
    if (bit_count < 9) return;
    PushByte(component, frame_type, shift);
    Clear();
  }
};

}  // namespace models
