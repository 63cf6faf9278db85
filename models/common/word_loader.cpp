/*
 * Shows a record's value on the panel and queues the pin changes that shift it out and latch it.
 * Initialize must come first, as Load uses its bit count and text format.
 */
#include "models/common/word_loader.h"

#include "models/common/master_hex_format.h"

namespace models {

namespace {

constexpr INT kFillProperty = 103;
constexpr INT kFirstLineColourProperty = 104;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr INT kStartBits = 16;
constexpr INT kMostBits = 63;

}  // namespace

void WordLoader::Initialize(BusMasterFrame& frame, ICOMPONENT* component) {
  frame.Initialize(component, {kFillProperty, kFirstLineColourProperty, kWhite});
  bits_ = ReadBitCount(component, kStartBits, kMostBits);
  // Built from bits_, so it has to follow the line that reads the count.
  word_format_ = WidthHexFormat(bits_);
}

void WordLoader::Load(BusMasterFrame& frame, PINSTATE& clock, PINSTATE& data, PINSTATE& latch,
                      const PRODATA& record, BitOrder order) {
  // The whole value: bits above the word are shown but not sent.
  frame.panel.Compose(word_format_.c_str(), static_cast<unsigned long long>(record.lldata));
  frame.panel.ScrollLogPanel();
  frame.queue.ClockOutDelayFirst(clock, data, static_cast<UINT64>(record.lldata), bits_, order);
  // Queued after the last bit, so the outputs take over a complete word.
  frame.queue.PulseHigh(latch);
  frame.queue.LongD2();
}

}  // namespace models
