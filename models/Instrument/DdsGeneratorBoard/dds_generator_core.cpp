/*
 * Drives a DDS chip and two 8-bit settings from a keypad panel. Input goes to the panel object,
 * which updates the entry and answers with a PanelAction; the class then resends either the whole
 * configuration or just what the selected parameter affects. Both paths end in three shift methods
 * that read the panel's current values and share SCK and SDA, so a separate select or strobe pin
 * tells the words apart. Initialize must precede Setup, which binds the pins the shift methods
 * need.
 */
#include "models/Instrument/DdsGeneratorBoard/dds_generator_core.h"

#include "models/common/dds_tuning_word.h"
#include "models/common/model_exports.h"
#include "models/common/panel_formats.h"
#include "models/common/panel_words.h"

namespace {

using models::FormatIntFieldIn;
using models::IntFieldFormat;

constexpr double kSteps[] = {0.1, 1, 10, 100, 1000, 10000};
constexpr double kFmin = 0.0291;
// Half of kClock, for which ShiftTuningWord computes exactly 2^31, or 0x80000000.
constexpr double kFmax = 62500000;
constexpr double kClock = 125000000;

constexpr IntFieldFormat kSchemeFormat{10, 5, 15, 5, 14, 5, 14, 14, 5};
constexpr IntFieldFormat kSettingFormat{10, 5, 15, 5, 13, 5, 14, 14, 5};

// The rows stand in parameter order, 1 to 4, and SendParameter switches on these numbers: a row
// moved here needs its case moved there.
const models::KeypadPanelSpec kPanel = {
    {models::kKeypadEntryKeys, kFmin, kFmax, {255, 255, 0}, 100, kSteps, 6},
    110,
    2,
    true,
    true,
    {{"scheme:", {133, 25}, 103, FormatIntFieldIn<kSchemeFormat>},
     {"freq:", {70, 40}, 104, models::FormatFrequency},
     {"am:", {133, 55}, 105, FormatIntFieldIn<kSettingFormat>},
     {"duty:", {133, 70}, 106, FormatIntFieldIn<kSettingFormat>}},
    100,
    101,
    102,
    107,
    108,
    {255, 255},
};

}  // namespace

DdsGeneratorCore::DdsGeneratorCore() : panel_(kPanel) {}

CDSIMMODEL* DdsGeneratorCore::GetSelf() noexcept { return this; }

ICOMPONENT* DdsGeneratorCore::GetComponent() noexcept { return panel_.component(); }

INT DdsGeneratorCore::GetInterval(INT) noexcept { return -1; }

BOOL DdsGeneratorCore::IntervalProcess(INT) noexcept { return 0; }

BOOL DdsGeneratorCore::Initialize(ICOMPONENT* component, INT) noexcept {
  // Five schemes of a frequency and two settings take 15 properties, 110 to 124, so the list goes
  // on at 125.
  panel_.Initialize(component,
                    {109, {110, 3, true, kFmin, kFmax, {{255, 255}, {255, 255}}}, 125, 126});
  return TRUE;
}

// RST goes low only after the bus write has set the other lines, and before the first word is
// shifted.
BOOL DdsGeneratorCore::Setup(INT) noexcept {
  ICOMPONENT* component = panel_.component();
  models::BindPinBus(component, all_pins_.list(),
                     {{&sce2_, "SCE2#"}, {&sce3_, "SCE3#"}, {&sce1_, "SCE1#"}, {&sck_, "SCK"},
                      {&rst_, "RST"}, {&sda_, "SDA"}, {&led_, "LED"}});
  models::PinSequence sequence = models::PanelSequence(component);
  sequence.BusMode(all_pins_.list(), 4);
  sequence.Bus(all_pins_.list(), 0xFF);
  sequence.Low(rst_);
  SendConfiguration();
  panel_.MarkDirty();
  return TRUE;
}

INT DdsGeneratorCore::StepProcess(INT, INT) noexcept { return 0; }

void DdsGeneratorCore::Reserved() noexcept {}

INT DdsGeneratorCore::Reserved2() noexcept { return 0; }

void* DdsGeneratorCore::Draw(void*, void*, void*) noexcept { return panel_.Draw(); }

BOOL DdsGeneratorCore::Refresh(INT) noexcept { return panel_.Refresh(*this); }

INT DdsGeneratorCore::OnInput(INT code, const double* point, INT flags) noexcept {
  const models::PanelAction action = panel_.OnInput(code, point, flags);
  if (action.send_configuration) SendConfiguration();
  for (int i = 0; i < action.parameter_sends; ++i) SendParameter();
  return 0;
}

// Sends both settings before the tuning word, so the output is switched on with its settings
// already in place. With the output off the frequency still goes out, but with the power-down bit
// set.
void DdsGeneratorCore::SendConfiguration() {
  ShiftFirstSetting(panel_.entry.settings[0]);
  ShiftSecondSetting(panel_.entry.settings[1]);
  if (!panel_.output_on) {
    ShiftTuningWord(false);
    return;
  }
  ShiftTuningWord(true);
  // The flag is cleared here and not set again, not even by Setup, so the doubled word goes out
  // once in the model's life.
  if (first_on_) {
    first_on_ = false;
    ShiftTuningWord(true);
  }
}

// A new scheme (1) can change all three values, so all three are sent. The tuning word carries the
// present output state, so editing the frequency while the output is off leaves the chip powered
// down.
void DdsGeneratorCore::SendParameter() {
  const models::PanelEntry& entry = panel_.entry;
  switch (entry.selected) {
    case 1:
      ShiftTuningWord(panel_.output_on);
      ShiftFirstSetting(entry.settings[0]);
      ShiftSecondSetting(entry.settings[1]);
      break;
    case 2:
      ShiftTuningWord(panel_.output_on);
      break;
    case 3:
      ShiftFirstSetting(entry.settings[0]);
      break;
    case 4:
      ShiftSecondSetting(entry.settings[1]);
      break;
    default:
      break;
  }
}

void DdsGeneratorCore::ShiftFirstSetting(int32_t value) {
  models::ShiftSettingWord(panel_.component(), led_, sce3_, sck_, sda_, value);
}

void DdsGeneratorCore::ShiftSecondSetting(int32_t value) {
  models::ShiftSettingWord(panel_.component(), led_, sce2_, sck_, sda_, value);
}

// The word is frequency * 2^32 / 125 MHz with the fraction cut off: 1000 Hz gives 34359.74, sent
// as 34359 (0x8637). The mask keeps the frequency within the low 32 of the 40 bits, clear of the
// control bits above. LED is low from before the first bit until after the strobe.
void DdsGeneratorCore::ShiftTuningWord(bool on) {
  const double tuning = panel_.entry.frequency * 4294967296.0 / kClock;
  const uint64_t word = static_cast<uint64_t>(tuning) & 0xFFFFFFFF;
  models::PinSequence sequence = models::PanelSequence(panel_.component());
  sequence.Low(led_);
  sequence.ClockOutDelayFirst(sck_, sda_, on ? word : word | models::kDdsPowerDownBit, 40,
                              models::BitOrder::kLsbFirst);
  // The update strobe: the chip takes the word on this pulse.
  sequence.PulseHigh(sce1_);
  sequence.LongD2();
  sequence.High(led_);
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<DdsGeneratorCore>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<DdsGeneratorCore>(model); }
