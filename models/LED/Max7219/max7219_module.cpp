/*
 * Binds the driver's four pins and picks out the single frame bit a step may carry.
 */
#include "models/LED/Max7219/max7219_module.h"

#include "models/common/model_pins.h"

void Max7219Pins::Bind(ICOMPONENT* component) {
  models::BindPinsByName(component, &load, {"LOAD"});
  models::BindPinsByName(component, &clk, {"CLK"});
  models::BindPinsByName(component, &din, {"DIN"});
  models::BindPinsByName(component, &dout, {"DOUT"});
}

// The chain stops at the first miss, so `bit` stays untouched unless CLK has a sample and LOAD
// reads low.
bool Max7219Pins::ReadFrameBit(ICOMPONENT* component, BYTE* bit) {
  BYTE level = 0;
  return component->ReadPinKind4(&level, &clk) && component->ReadPinKind4(&level, &load) &&
         level == 0 && component->ReadPinKind4(bit, &din);
}
