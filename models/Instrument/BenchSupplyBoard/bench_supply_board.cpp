/*
 * Turns keypad input into pin traffic for a power supply. The shared panel object holds the entry,
 * the output state and the drawing; the class here binds the pins and translates each returned
 * PanelAction into EN levels and value words. Initialize has to come first, since Setup and the
 * send methods take the component from the panel. Steps and intervals do no work: the pins are
 * driven from Setup and from input.
 */
#include "models/Instrument/BenchSupplyBoard/bench_supply_board.h"

#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/panel_formats.h"
#include "models/common/panel_words.h"

namespace {

constexpr double kSteps[] = {1, 5, 10, 50, 100, 1000};

// The cast drops a fraction towards zero, so 12.9 would be formatted as 12.
std::string FormatValue(double value, models::EntryMode mode) {
  return models::FormatPlainInt(static_cast<int32_t>(value), mode);
}

// The one value is parameter 3 of the keypad panel, without labels or
// selectors; the grid's point and unit keys take no clicks.
const models::KeypadPanelSpec kPanel = {
    {models::kKeypadEntryKeys, 0, 0, {255, 0, 0}, 100, kSteps, 6},
    100,
    3,
    false,
    false,
    {{nullptr, {}, 0, nullptr},
     {nullptr, {}, 0, nullptr},
     {nullptr, {53, 13}, 103, FormatValue},
     {nullptr, {}, 0, nullptr}},
    100,
    101,
    102,
    104,
    105,
    {255, 0},
};

}  // namespace

BenchSupplyBoard::BenchSupplyBoard() : panel_(kPanel) {}

CDSIMMODEL* BenchSupplyBoard::GetSelf() noexcept { return this; }

ICOMPONENT* BenchSupplyBoard::GetComponent() noexcept { return panel_.component(); }

INT BenchSupplyBoard::GetInterval(INT) noexcept { return -1; }

BOOL BenchSupplyBoard::IntervalProcess(INT) noexcept { return 0; }

// Five presets of one value each take properties 107 to 111, so the next number in the list is
// 112.
BOOL BenchSupplyBoard::Initialize(ICOMPONENT* component, INT) noexcept {
  // The presets are the schemes' single setting; no property sets the unit
  // keys' characters.
  panel_.Initialize(component, {106, {107, 1, false, 0, 0, {{255, 255}}}, 112, 0});
  return TRUE;
}

// The pins must be bound before the first write. 0x7F has a one bit for each of the seven pins;
// DriveEnable follows it so that EN ends at the panel's output state and not at the bus value.
BOOL BenchSupplyBoard::Setup(INT) noexcept {
  ICOMPONENT* component = panel_.component();
  models::BindPinBus(component, all_pins_.list(),
                     {{&sck_, "SCK"}, {&sda_, "SDA"}, {&sce3_, "SCE3#"}, {&sce2_, "SCE2#"},
                      {&sce1_, "SCE1#"}, {&led_, "LED"}, {&en_, "EN"}});
  models::PinSequence sequence = models::PanelSequence(component);
  sequence.BusMode(all_pins_.list(), 4);
  sequence.Bus(all_pins_.list(), 0x7F);
  DriveEnable();
  ShiftSetting();
  panel_.MarkDirty();
  return TRUE;
}

INT BenchSupplyBoard::StepProcess(INT, INT) noexcept { return 0; }

void BenchSupplyBoard::Reserved() noexcept {}

INT BenchSupplyBoard::Reserved2() noexcept { return 0; }

void* BenchSupplyBoard::Draw(void*, void*, void*) noexcept { return panel_.Draw(); }

BOOL BenchSupplyBoard::Refresh(INT) noexcept { return panel_.Refresh(*this); }

INT BenchSupplyBoard::OnInput(INT code, const double* point, INT flags) noexcept {
  const models::PanelAction action = panel_.OnInput(code, point, flags);
  // A number key is tested once when it starts an entry and once more as it
  // is typed: each test writes the line.
  if (action.entry_key != models::kNoKey) {
    LogDigitKey();
    if (action.entry_started) LogDigitKey();
  }
  // EN is settled before the value word goes out.
  if (action.send_configuration) {
    DriveEnable();
    ShiftSetting();
  }
  // One input can ask for several sends; each repeats the whole word from the current setting, and
  // a count of 0 sends nothing.
  for (int i = 0; i < action.parameter_sends; ++i) ShiftSetting();
  return 0;
}

void BenchSupplyBoard::DriveEnable() {
  models::PanelSequence(panel_.component()).Level(en_, panel_.output_on ? 1 : 0);
}

void BenchSupplyBoard::ShiftSetting() {
  models::ShiftSettingWord(panel_.component(), led_, sce1_, sck_, sda_, panel_.entry.settings[0]);
}

void BenchSupplyBoard::LogDigitKey() {
  models::AddInfoLog(panel_.component(), "=== number btn pressed");
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<BenchSupplyBoard>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<BenchSupplyBoard>(model); }
