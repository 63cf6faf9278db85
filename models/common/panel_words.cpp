/*
 * Queues the pin changes that clock setting words out to the remote module. Each word gets its own
 * PinSequence, filled step by step in the order the pins must change. DutyWaveLink holds the pins
 * and options for the PWM panels: its Send methods turn entry values into payloads, and all of
 * them go through ShiftWord40. ReadOptions has to run before Setup, which sets the MODE pin from
 * the bus mode, and Setup before any word is sent, since it stores the component and binds the
 * pins.
 */
#include "models/common/panel_words.h"

#include "models/common/model_pins.h"
#include "models/common/panel_properties.h"

namespace models {

void BindPinBus(ICOMPONENT* component, PINLIST& bus, std::initializer_list<NamedPin> pins) {
  for (const NamedPin& named : pins) {
    BindPinsByName(component, named.pin, {named.name});
    component->AddPinToList(&bus, named.pin);
  }
}

PinSequence PanelSequence(ICOMPONENT* component) {
  PinSequence sequence;
  sequence.Bind(component, MasterDelays{});
  return sequence;
}

void ShiftFramedWord(ICOMPONENT* component, PINSTATE& led, PINSTATE& select, PINSTATE& sck,
                     PINSTATE& sda, uint64_t value, int bits, BitOrder order) {
  PinSequence sequence = PanelSequence(component);
  sequence.Low(led);
  sequence.Low(select);
  sequence.D1();
  sequence.ClockOutDelayFirst(sck, sda, value, bits, order);
  sequence.D1();
  sequence.High(select);
  sequence.D1();
  sequence.LongD2();
  sequence.High(led);
}

uint32_t DutyWaveFrequency(double frequency, int32_t ts) {
  // For 1000 Hz and Ts = 10 this is 42949.67296 x 10 = 429496.7296, sent as 429496. The range test
  // below is written as a negation so that a NaN also gives 0.
  const double product = frequency * 4294967296.0 / 1e8 * ts;
  // Beyond what 64 bits hold (never within the panels' bounds) keeps 0.
  if (!(product >= 0 && product < 18446744073709551616.0)) return 0;
  // Going through 64 bits keeps the low 32 bits of a large product; converting a double beyond 32
  // bits straight to uint32_t would be undefined.
  return static_cast<uint32_t>(static_cast<uint64_t>(product));
}

void DutyWaveLink::ReadOptions(ICOMPONENT* component, INT first_id) {
  mode_ = ReadPanelMode(component, first_id);
  bus_mode_ = ReadPanelSwitch(component, first_id + 1);
  control_flag_ = ReadPanelSwitch(component, first_id + 2);
}

void DutyWaveLink::Setup(ICOMPONENT* component) {
  component_ = component;
  BindPinsByName(component, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9"});
  AppendToBus(component, &data_bus_.list(), data_, 10);
  AppendToBus(component, &all_pins_.list(), data_, 10);
  // These follow the ten data pins on the list, so MODE is bit 10 and RST bit 17.
  BindPinBus(component, all_pins_.list(),
             {{&mode_pin_, "MODE"}, {&sck_, "SCK"}, {&sda_, "SDA"}, {&sce1_, "SCE1#"},
              {&sce2_, "SCE2#"}, {&sce3_, "SCE3#"}, {&led_, "LED"}, {&rst_, "RST"}});
  PinSequence sequence = PanelSequence(component);
  sequence.BusMode(all_pins_.list(), 4);
  sequence.Low(rst_);
  // Raising every pin also ends the reset pulse begun on RST. MODE has to be set after this, or it
  // would be left high in bus mode too.
  sequence.Bus(all_pins_.list(), 0xFFFFF);
  sequence.Level(mode_pin_, bus_mode_ ? 0 : 1);
}

void DutyWaveLink::ShiftWord40(uint64_t word) {
  PinSequence sequence = PanelSequence(component_);
  sequence.Low(sce1_);
  sequence.D1();
  if (bus_mode_) {
    // The lowest ten bits go first. The fourth piece holds bits 30..39, so the kind appears on
    // D2..D5 and the mode on D6..D9.
    for (int piece = 0; piece < 40; piece += 10) {
      sequence.D1();
      sequence.Low(sck_);
      sequence.D1();
      sequence.Bus(data_bus_.list(), word >> piece & 0x3FF);
      sequence.D1();
      sequence.High(sck_);
    }
  } else {
    sequence.ClockOutDelayFirst(sck_, sda_, word, 40, BitOrder::kLsbFirst);
  }
  sequence.D1();
  sequence.High(sce1_);
  sequence.D1();
  sequence.LongD2();
}

void DutyWaveLink::Send(DutyWaveKind kind, uint32_t payload) {
  ShiftWord40(DutyWaveWord(kind, mode_, payload));
}

void DutyWaveLink::SendFrequency(const PanelEntry& entry) {
  Send(DutyWaveKind::kFrequency, DutyWaveFrequency(entry.frequency, entry.settings[0]));
}

void DutyWaveLink::SendPeriod(const PanelEntry& entry) {
  Send(DutyWaveKind::kPeriod, DutyWavePeriod(entry.settings[0]));
}

void DutyWaveLink::SendOnTime(const PanelEntry& entry) {
  Send(DutyWaveKind::kOnTime, static_cast<uint32_t>(entry.settings[1]));
}

void DutyWaveLink::SendDeadTime(const PanelEntry& entry) {
  if (with_dead_time_) Send(DutyWaveKind::kDeadTime, static_cast<uint32_t>(entry.settings[2]));
}

void DutyWaveLink::SendConfiguration(const PanelEntry& entry, bool output_on) {
  // Bit 0 is the output switch and bit 1 the control flag, so both on gives 3.
  Send(DutyWaveKind::kControl, (output_on ? 1u : 0u) | (control_flag_ ? 2u : 0u));
  SendFrequency(entry);
  SendPeriod(entry);
  SendOnTime(entry);
  SendDeadTime(entry);
}

void DutyWaveLink::SendParameter(const PanelEntry& entry) {
  switch (entry.selected) {
    case 1:
      SendFrequency(entry);
      SendPeriod(entry);
      SendOnTime(entry);
      SendDeadTime(entry);
      break;
    case 2:
      SendFrequency(entry);
      break;
    case 3:
      // Ts is a factor of the frequency payload as well as the source of the period, so a change
      // of Ts makes both words stale.
      SendFrequency(entry);
      SendPeriod(entry);
      break;
    case 4:
      SendOnTime(entry);
      break;
    case 5:
      SendDeadTime(entry);
      break;
    default:
      break;
  }
}

}  // namespace models
