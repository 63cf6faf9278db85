// What the three serial command writers share: their settings, and their
// messages: "写入指令:" or "WRITE CMD:" for a command, the data text for data,
// then the record's value in hexadecimal with the letter H. Each writer
// builds its two formats once, from N.
#pragma once

#include <string>

#include "models/common/bus_master_frame.h"
#include "models/common/model_step.h"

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

// The three- and four-wire writers' common part: SCE#, SCLK and SDIN, N from
// property 102 (16 when absent), and a 20-line panel of the words written.
// What tells data from a command (a D/C# level or a flag bit) is the
// writer's own.
struct SerialWordWriter {
  BusMasterFrame frame{20};
  SerialCommandSettings settings = {};
  SerialCommandTexts texts;
  PINSTATE sce = {};  // chip enable, active low
  PINSTATE sclk = {};
  PINSTATE sdin = {};

  void Initialize(ICOMPONENT* component);
  // Binds SCE#, SCLK and SDIN.
  void BindPins();
  // SCE# and SCLK high.
  void Rest();

  // StepProcess: pops a record and shows its whole value (bits above the
  // word are shown but not sent); SCE# low, then `select(queue, data)`, the
  // N bits of the word most significant first, d1, SCE# high, d1, long d2.
  // 0 when the queue was empty.
  template <typename Select>
  INT Step(Select select) {
    PRODATA record = {};
    if (!PopRecord(frame.component, &record)) return 0;
    const bool data = record.type != kCommandRecord;
    frame.panel.Compose(data ? texts.data.c_str() : texts.command.c_str(),
                        static_cast<unsigned long long>(record.lldata));
    frame.panel.ScrollLogPanel();
    PinSequence& queue = frame.queue;
    queue.Low(sce);
    select(queue, data);
    queue.ClockOutDelayFirst(sclk, sdin, static_cast<UINT64>(record.lldata), settings.bits,
                             BitOrder::kMsbFirst);
    queue.D1();
    queue.High(sce);
    queue.D1();
    queue.LongD2();
    return 1;
  }
};

// The HT1621-type writer: the low 32 bits, with the width of a 12-bit
// command frame or of a data frame of `data_frame_bits` bits.
SerialCommandTexts FrameCommandTexts(bool chinese, int data_frame_bits);

}  // namespace models
