// What the three serial command writers share: their settings, and their
// messages: "写入指令:" or "WRITE CMD:" for a command, the data text for data,
// then the record's value in hexadecimal with the letter H. Each writer
// builds its two formats once, from N.
#pragma once

#include <string>

#include "models/common/bus_master_frame.h"

namespace models {

struct SerialCommandSettings {
  int bits;  // N, 1 to 63
  bool chinese;
};

// Initialize: the frame (delays, a panel filled white unless property 103
// says otherwise, line colour 104), N from property 102 (`start_bits` when
// absent) and the language from property 105.
SerialCommandSettings InitializeCommandWriter(BusMasterFrame& frame, ICOMPONENT* component,
                                              INT start_bits);

struct SerialCommandTexts {
  std::string command;  // a printf format of one value
  std::string data;
};

// The three- and four-wire writers: the whole 64-bit value, zero-padded to
// N / 4 rounded up digits ("%llXH" without a width for N up to 4).
SerialCommandTexts WordCommandTexts(bool chinese, int bits);

// The HT1621-type writer: the low 32 bits, with the width of a 12-bit
// command frame or of a data frame of `data_frame_bits` bits.
SerialCommandTexts FrameCommandTexts(bool chinese, int data_frame_bits);

}  // namespace models
