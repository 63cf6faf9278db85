// The words the instrument panels clock out to the remote module. Each bit
// goes out the same way: delay, SCK low, delay, SDA = bit, delay, SCK high
// (data set while SCK is low, taken on its rising edge). The delays are 0,
// which the host does not queue, and are called all the same.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "models/common/panel_entry.h"
#include "models/common/pin_bus.h"
#include "models/common/pin_sequence.h"
#include "sdk/icomponent.h"

namespace models {

// A pin handle and the name it is bound by.
struct NamedPin {
  PINSTATE* pin;
  const char* name;
};

// Binds each pin by its name and appends it to `bus`, in the order given:
// bit i of the bus is the i-th pin.
void BindPinBus(ICOMPONENT* component, PINLIST& bus, std::initializer_list<NamedPin> pins);

// A sequence of the panels' pin items: every delay 0.
PinSequence PanelSequence(ICOMPONENT* component);

// SettingWord16: an 8-bit setting in bits 15..8 with bit 7 inverted, bits
// 7..0 zero; sent most significant bit first.
inline uint16_t SettingWord16(int32_t setting) {
  return static_cast<uint16_t>((static_cast<uint32_t>(setting) * 256 + 0x8000) & 0xFFFF);
}

// The low `bits` bits of `value` framed by `select` (low around the bits)
// with LED low around the whole frame.
void ShiftFramedWord(ICOMPONENT* component, PINSTATE& led, PINSTATE& select, PINSTATE& sck,
                     PINSTATE& sda, uint64_t value, int bits, BitOrder order);

// One SettingWord16 framed that way.
inline void ShiftSettingWord(ICOMPONENT* component, PINSTATE& led, PINSTATE& select,
                             PINSTATE& sck, PINSTATE& sda, int32_t setting) {
  ShiftFramedWord(component, led, select, sck, sda, SettingWord16(setting), 16,
                  BitOrder::kMsbFirst);
}

// DutyWaveWord: a 32-bit payload, the kind in bits 32..35 and the mode in
// bits 36..39.
enum class DutyWaveKind : uint64_t { kControl = 0, kFrequency = 1, kOnTime = 2, kPeriod = 4, kDeadTime = 8 };

inline uint64_t DutyWaveWord(DutyWaveKind kind, int32_t mode, uint32_t payload) {
  return uint64_t{payload} | static_cast<uint64_t>(kind) << 32 |
         (static_cast<uint64_t>(mode) & 0xF) << 36;
}

// The frequency payload: the low 32 bits of ((f x 2^32) / 10^8) x Ts,
// truncated toward zero.
uint32_t DutyWaveFrequency(double frequency, int32_t ts);
// The period payload: Ts - 1, and 0 for Ts = 0.
inline uint32_t DutyWavePeriod(int32_t ts) { return ts > 0 ? static_cast<uint32_t>(ts - 1) : 0; }

// The pins of the PWM generator panels and how their words go out: serially
// on SDA, or in bus mode as four 10-bit pieces on D0..D9, each frame between
// SCE1# low and high. The panels' values are the entry's: the frequency, Ts
// (setting 3), Ton (setting 4) and the dead time (setting 5), which only a
// panel `with_dead_time` sends.
class DutyWaveLink {
 public:
  explicit DutyWaveLink(bool with_dead_time) : with_dead_time_(with_dead_time) {}

  // The mode (decimal `first_id`, 16-bit, 0 above 5), bus mode (boolean
  // `first_id` + 1) and bit 1 of the control word (boolean `first_id` + 2).
  void ReadOptions(ICOMPONENT* component, INT first_id);
  // Binds the pins by name and builds the data bus and the all-pins list,
  // then the start sequence: all pins in mode 4, a reset pulse, every pin
  // high, and MODE low in bus mode, high otherwise.
  void Setup(ICOMPONENT* component);
  // One DutyWaveWord, bit 0 first.
  void ShiftWord40(uint64_t word);

  // The control, frequency, period and on-time words, then the dead time.
  void SendConfiguration(const PanelEntry& entry, bool output_on);
  // What belongs to the selected parameter: the scheme all but the control
  // word, the frequency its word, Ts the frequency and period words, Ton the
  // on-time word and the dead time its word.
  void SendParameter(const PanelEntry& entry);

  int32_t mode() const { return mode_; }
  bool bus_mode() const { return bus_mode_; }
  bool control_flag() const { return control_flag_; }

 private:
  void Send(DutyWaveKind kind, uint32_t payload);
  void SendFrequency(const PanelEntry& entry);
  void SendPeriod(const PanelEntry& entry);
  void SendOnTime(const PanelEntry& entry);
  void SendDeadTime(const PanelEntry& entry);

  bool with_dead_time_;
  int32_t mode_ = 0;
  bool bus_mode_ = false;
  bool control_flag_ = false;
  ICOMPONENT* component_ = nullptr;
  PINSTATE sce2_ = {};
  PINSTATE sce3_ = {};
  PINSTATE sck_ = {};
  PINSTATE sda_ = {};
  PINSTATE sce1_ = {};
  PINSTATE rst_ = {};
  PINSTATE led_ = {};
  PINSTATE mode_pin_ = {};
  PINSTATE data_[10] = {};
  PinBus data_bus_;
  PinBus all_pins_;
};

}  // namespace models
