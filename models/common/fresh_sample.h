// A master's read-backs: the level, or bus value, of the kind-8 samples that
// the remote module took on `controller`'s edge, accepted only on a step on
// which new samples arrived. A sample stays a pin's last until a newer one
// comes, so on any other step the answer to an earlier request would be
// taken again. The caller also never reads in the call that queued its
// request, whose answer cannot have arrived yet.
#pragma once

#include <cstdint>

#include "models/common/pin_sequence.h"
#include "sdk/kestrolin_sdk.h"

namespace models {

bool ReadNewLevel(ICOMPONENT* component, PINSTATE& pin, PINSTATE& controller, BYTE* level);
bool ReadNewBusValue(ICOMPONENT* component, PINLIST& bus, PINSTATE& controller, UINT64* value);

// Levels read back one a step, gathered into words of N bits. A word is
// complete when a level arrives after its N-th; that level is not counted.
class ReadbackWord {
 public:
  // Adds `level`; true, with the word (masked to N bits) in `word`, when the
  // level completed one, which starts the next word empty.
  bool Add(BYTE level, int bits, BitOrder order, UINT64* word);

 private:
  uint8_t count_ = 0;
  UINT64 word_ = 0;
};

}  // namespace models
