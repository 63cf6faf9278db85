// What the three MAX7219 module models share around their driver core: the
// pins, the counting word receiver of the digit row and the 8 x 8 grid, and
// the step that applies one record of the queue.
#pragma once

#include <cstdint>
#include <string>

#include "models/LED/Max7219/max7219_controller.h"
#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

// "LOAD", "CLK", "DIN" and "DOUT"; DOUT is bound and never used, CLK only
// has to carry a sample (its level is not looked at).
struct Max7219Pins {
  PINSTATE load = {};
  PINSTATE clk = {};
  PINSTATE din = {};
  PINSTATE dout = {};

  void Bind(ICOMPONENT* component);
  // A bit of a frame: the step has samples on CLK, on LOAD with level 0 and
  // on DIN, whose level is the bit.
  bool ReadFrameBit(ICOMPONENT* component, BYTE* bit);
};

// Takes a word on DIN, most significant bit first, one bit per step with
// samples on CLK, LOAD (low) and DIN; LOAD read high ends the frame and
// queues the last 16 bits received when any bits were counted. `Count` is
// the receiver's bit count: an 8-bit count wraps, so a frame of a multiple
// of 256 bits queues nothing and its bits stay for the next frame.
template <typename Count>
struct Max7219CountingReceiver {
  int32_t receiving = 0;
  Count bit_count = 0;
  uint64_t shift = 0;

  // One step's samples, when the inputs changed.
  void Sample(ICOMPONENT* component, Max7219Pins& pins) {
    BYTE load = 0;
    if (component->ReadPinKind4(&load, &pins.load)) {
      if (load != 0) {
        receiving = 0;
        if (bit_count > 0) {
          bit_count = 0;
          models::PushRecord(component, models::kDataRecord, static_cast<INT64>(shift & 0xFFFF));
          shift = 0;
        }
      } else {
        receiving = 1;
      }
    }
    BYTE bit = 0;
    if (receiving && pins.ReadFrameBit(component, &bit)) {
      ++bit_count;
      shift = (shift << 1) | (bit & 1);
    }
  }
};

// The step after the receiver: pops one record; when there was one, writes
// it to the core, lets `show` take the core's segment bytes under the shown
// state's lock, hands the register table over as the memory pane (single
// and multi-step only) and the log line to the logs. False when the queue
// was empty.
template <typename Show>
bool ApplyMax7219Record(ICOMPONENT* component, CMax7219Controller& core,
                        models::ShownState& shown, INT run_state, Show show) {
  PRODATA record = {};
  if (!models::PopRecord(component, &record)) return false;
  core.WriteRegister(static_cast<int32_t>(static_cast<uint64_t>(record.lldata)));
  models::ChangeShown(shown, [&] { show(core); });
  if (models::BuildsTables(run_state)) {
    models::ModelTable registers;
    core.BuildRegisterTable(registers);
    models::HandOverTables(component, nullptr, &registers, nullptr);
  }
  models::ReportLogLine(component, run_state, core.log_line);
  return true;
}
