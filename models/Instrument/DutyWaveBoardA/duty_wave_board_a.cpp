/*
 * Connects a keypad panel to the link that sends PWM settings to a remote module. The panel object
 * owns the entry, the output state and the drawing, and the link owns the pins and the word
 * format; the class passes the panel's entry to the link whenever a PanelAction asks for it.
 * Initialize reads the options and schemes, then Setup prepares the link and sends the starting
 * state.
 */
#include "models/Instrument/DutyWaveBoardA/duty_wave_board_a.h"

#include "models/common/model_exports.h"
#include "models/common/panel_formats.h"

namespace {

using models::FormatIntFieldIn;
using models::IntFieldFormat;

constexpr double kSteps[] = {0.1, 1, 10, 100, 1000, 10000};
constexpr uint32_t kTsTonMax = 100000;

constexpr IntFieldFormat kSchemeFormat{28, 6, 33, 5, 32, 5, 32, 32, 5};
constexpr IntFieldFormat kTsFormat{28, 6, 33, 6, 31, 6, 31, 31, 6, 32, 30};
constexpr IntFieldFormat kTonFormat{28, 6, 33, 6, 31, 6, 31, 32, 6};

// The closing 50 and 100 are the start values of Ts and Ton; the scheme layout in Initialize
// repeats them, so change both together.
const models::KeypadPanelSpec kPanel = {
    {models::kKeypadEntryKeys, 0.001, 1e8, {kTsTonMax, kTsTonMax, 0}, 1000, kSteps, 6},
    110,
    2,
    true,
    true,
    {{"scheme:", {70, 25}, 103, FormatIntFieldIn<kSchemeFormat>},
     {"freq:", {70, 40}, 104, models::FormatFrequency},
     {"duty(Ts):", {70, 55}, 105, FormatIntFieldIn<kTsFormat>},
     {"duty(Ton):", {70, 70}, 106, FormatIntFieldIn<kTonFormat>}},
    100,
    101,
    102,
    107,
    108,
    {50, 100},
};

}  // namespace

DutyWaveBoardA::DutyWaveBoardA() : panel_(kPanel) {}

CDSIMMODEL* DutyWaveBoardA::GetSelf() noexcept { return this; }

ICOMPONENT* DutyWaveBoardA::GetComponent() noexcept { return panel_.component(); }

INT DutyWaveBoardA::GetInterval(INT) noexcept { return -1; }

BOOL DutyWaveBoardA::IntervalProcess(INT) noexcept { return 0; }

// The link's options start at property 109 and the scheme number is at 112. Five schemes of three
// values then fill 113 to 127, which puts the next entry at 128.
BOOL DutyWaveBoardA::Initialize(ICOMPONENT* component, INT) noexcept {
  link_.ReadOptions(component, 109);
  panel_.Initialize(component,
                    {112, {113, 3, true, 0.001, 1e8, {{kTsTonMax, 50}, {kTsTonMax, 100}}}, 128, 129});
  return TRUE;
}

// The link must be set up before it can send, and it needs the component that Initialize gave the
// panel.
BOOL DutyWaveBoardA::Setup(INT) noexcept {
  link_.Setup(panel_.component());
  link_.SendConfiguration(panel_.entry, panel_.output_on);
  panel_.MarkDirty();
  return TRUE;
}

INT DutyWaveBoardA::StepProcess(INT, INT) noexcept { return 0; }

void DutyWaveBoardA::Reserved() noexcept {}

INT DutyWaveBoardA::Reserved2() noexcept { return 0; }

void* DutyWaveBoardA::Draw(void*, void*, void*) noexcept { return panel_.Draw(); }

BOOL DutyWaveBoardA::Refresh(INT) noexcept { return panel_.Refresh(*this); }

// Only the configuration send is handed the output state; a parameter send gets the entry alone.
// The configuration goes first when an action asks for both.
INT DutyWaveBoardA::OnInput(INT code, const double* point, INT flags) noexcept {
  const models::PanelAction action = panel_.OnInput(code, point, flags);
  if (action.send_configuration) link_.SendConfiguration(panel_.entry, panel_.output_on);
  for (int i = 0; i < action.parameter_sends; ++i) link_.SendParameter(panel_.entry);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<DutyWaveBoardA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<DutyWaveBoardA>(model); }
