/*
 * Models a bank of switches whose positions are the bits of one word, state_, bit i for switch i.
 * Initialize reads the starting word and the geometry, Setup binds the pins into a bus, and the
 * first step drives it. From then on a click is the only source of change: SwitchAt finds the
 * switch, its bit is flipped, and the whole bus is driven again. state_ holds switch positions,
 * not pin levels; PinLevels converts at the moment of driving.
 */
#include "models/Ctrl/ToggleBankNarrow/toggle_bank_narrow.h"

#include <cstdlib>

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kBodyColourProperty = 100;
constexpr INT kOffColourProperty = 101;
constexpr INT kOnColourProperty = 102;
constexpr INT kActiveLevelProperty = 103;
constexpr INT kInitialStateProperty = 104;
constexpr INT kBodyGroup = 1;
constexpr INT kSwitchGroup = 2;
constexpr INT kSlotGroup = 3;
constexpr INT kRed = 0x0000FF;
// Limits the word to 16 bits, both for the parsed initial state and after inversion.
constexpr UINT64 kStateMask = 0xFFFF;
// Switch i's right edge is at x = -10 - 2 i w; it stands at y = -40 when
// off and 15 higher when on.
constexpr double kRightX = -10;
constexpr double kBaseY = -40;
constexpr double kOnLift = 15;

FILLDATA ReadFill(ICOMPONENT* component, INT id) {
  INT colour = kRed;
  return models::FillOf(models::ReadColour(component, id, &colour));
}

}  // namespace

CToggleBankNarrow::CToggleBankNarrow() { shown_.dirty = 1; }

CDSIMMODEL* CToggleBankNarrow::GetSelf() noexcept { return this; }

ICOMPONENT* CToggleBankNarrow::GetComponent() noexcept { return component_; }

INT CToggleBankNarrow::GetInterval(INT) noexcept { return -1; }

BOOL CToggleBankNarrow::IntervalProcess(INT) noexcept { return 0; }

BOOL CToggleBankNarrow::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  body_fill_ = ReadFill(component_, kBodyColourProperty);
  off_fill_ = ReadFill(component_, kOffColourProperty);
  on_fill_ = ReadFill(component_, kOnColourProperty);
  // Any word other than this one makes the bank active low.
  active_high_ = models::PropertyIsWord(component_, kActiveLevelProperty, "高");
  const std::string text = models::PropertyText(component_, kInitialStateProperty);
  // The text is read as hexadecimal, with or without 0x: "5" turns on switches 0 and 2, "12345" is
  // cut to 0x2345, and text without a leading hex number gives 0.
  const UINT64 state = std::strtoull(text.c_str(), nullptr, 16) & kStateMask;
  models::ChangeShown(shown_, [&] { state_ = state; });
  body_at_ = component_->GetGroupPosition(kBodyGroup);
  // If the size stays zero, the strict comparisons in SwitchAt match no point and clicks hit
  // nothing.
  double size[2] = {0, 0};
  component_->GetGroupRect(kSlotGroup, size);
  switch_width_ = size[0];
  switch_height_ = size[1];
  return TRUE;
}

BOOL CToggleBankNarrow::Setup(INT) noexcept {
  // The pins must be bound before they are appended, since the bus is built from them.
  models::BindPinsByNumber(component_, pins_, kSwitches);
  models::AppendToBus(component_, &bus_.list(), pins_, kSwitches);
  return TRUE;
}

INT CToggleBankNarrow::StepProcess(INT, INT) noexcept {
  // Setup only binds, so the initial positions reach the pins here, once.
  if (first_step_) {
    first_step_ = 0;
    component_->SetBusLevels(&bus_.list(), PinLevels(state_));
  }
  return 0;
}

UINT64 CToggleBankNarrow::PinLevels(UINT64 state) const {
  // With switches 0 and 2 on, the state 0x0005 is driven as is when active high and as 0xFFFA when
  // active low.
  return active_high_ ? state : ~state & kStateMask;
}

void CToggleBankNarrow::Reserved() noexcept {}

INT CToggleBankNarrow::Reserved2() noexcept { return 0; }

void* CToggleBankNarrow::Draw(void*, void*, void*) noexcept {
  const UINT64 state = models::ReadShown(shown_, [this] { return state_; });
  component_->BeginFrame();
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, body_at_.x, body_at_.y);
  for (int i = 0; i < kSwitches; ++i) {
    // Switches are numbered from right to left with a gap of one width: at width 8 the right edges
    // are at -10, -26 and -42.
    const double x = kRightX - 2 * i * switch_width_;
    if ((state >> i) & 1) {
      component_->DrawGroup(kSwitchGroup, NULL, &on_fill_, NULL, x, kBaseY - kOnLift);
    } else {
      component_->DrawGroup(kSwitchGroup, NULL, &off_fill_, NULL, x, kBaseY);
    }
  }
  return component_->EndFrame();
}

BOOL CToggleBankNarrow::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

// Repeats the x formula of Draw, so the two must change together. At width 8 switch 1 answers for
// -34 < x < -26; edges and gaps give -1. The y range is the same whether the switch is on or off.
int CToggleBankNarrow::SwitchAt(const double* point) const {
  for (int i = 0; i < kSwitches; ++i) {
    const double right = kRightX - 2 * i * switch_width_;
    if (right - switch_width_ < point[0] && point[0] < right &&
        kBaseY - switch_height_ < point[1] && point[1] < kBaseY) {
      return i;
    }
  }
  return -1;
}

INT CToggleBankNarrow::OnInput(INT, const double* point, INT flags) noexcept {
  if (!(flags & MK_LBUTTON) || !component_->PtInComponent(point)) return 0;
  const int hit = SwitchAt(point);
  UINT64 state = state_;
  // XOR flips just the clicked bit: 0x0005 with a hit on switch 2 becomes 0x0001.
  if (hit >= 0) state ^= UINT64{1} << hit;
  models::ChangeShown(shown_, [&] { state_ = state; });
  // A click between the switches leaves the state as it was and does not drive the bus.
  if (hit >= 0) component_->SetBusLevels(&bus_.list(), PinLevels(state));
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CToggleBankNarrow>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CToggleBankNarrow>(model); }
