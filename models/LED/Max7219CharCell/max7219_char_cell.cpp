/*
 * Shifts DIN bits in while LOAD is low and queues the word when LOAD rises, for the shared matrix
 * step to apply.
 */
#include "models/LED/Max7219CharCell/max7219_char_cell.h"

#include "models/common/model_step.h"

void Max7219TwelveBitReceiver::Sample(ICOMPONENT* component, Max7219Pins& pins) {
  BYTE load = 0;
  if (component->ReadPinKind4(&load, &pins.load)) {
    if (load != 0) {
      receiving = 0;
      if (component->IsRisingEdge(&pins.load)) {
        // Only the low 12 bits survive: a 16-bit frame 0xFA05 is queued as 0xA05.
        models::PushRecord(component, models::kDataRecord, static_cast<INT64>(shift & 0xFFF));
        shift = 0;
      }
    } else {
      receiving = 1;
    }
  }
  BYTE bit = 0;
  if (receiving && pins.ReadFrameBit(component, &bit)) shift = (shift << 1) | (bit & 1);
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CMax7219CharCell>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CMax7219CharCell>(model); }
