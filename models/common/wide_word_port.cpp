/*
 * Formats 16-bit words as numbered panel lines, in hexadecimal or in four groups of bits, and
 * joins the port's sixteen data pins into one bus.
 */
#include "models/common/wide_word_port.h"

#include "models/common/model_pins.h"

namespace models {

namespace {

constexpr const char* kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                      "0110", "0111", "1000", "1001", "1010", "1011",
                                      "1100", "1101", "1110", "1111"};

}  // namespace

// The mask lets callers pass a shifted value untrimmed: 0x1234 >> 8 is 0x12 and gives "0010".
const char* NibbleText(unsigned nibble) { return kNibbles[nibble & 0xF]; }

void ComposeWordLine(BusMasterPanel& panel, int64_t counter, unsigned word, bool base2) {
  // %lld needs a long long, which int64_t is not on every platform.
  const long long number = counter;
  if (!base2) {
    panel.Compose("[H%010lld] %04X ", number, word & 0xFFFF);
    return;
  }
  panel.Compose("[B%010lld] %s %s %s %s", number, NibbleText(word >> 12), NibbleText(word >> 8),
                NibbleText(word >> 4), NibbleText(word));
}

void BindWideWordPort(ICOMPONENT* component, PINSTATE (&pins)[16], PinBus& bus) {
  BindPinsByName(component, pins,
                 {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12",
                  "D13", "D14", "D15"});
  AppendToBus(component, &bus.list(), pins, 16);
}

}  // namespace models
