/*
 * Connects the simulated pins to the controller core and paints the core's RAM as dots. Initialize
 * and Setup fetch the colours, the dot origin and the pins that the later calls depend on.
 * StepProcess samples the bus through ShiftBit and then lets the core take a record, while Draw
 * works from a copy of the core's state. The shown_ member stands between the step and the
 * drawing.
 */
#include "models/LCD/Pcd8544Panel/pcd8544_panel.h"

#include <array>

#include "models/common/controller_step.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;
constexpr int kBankRows = 8;

}  // namespace

CPcd8544Panel::CPcd8544Panel() { shown_.dirty = 1; }

CDSIMMODEL* CPcd8544Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CPcd8544Panel::GetComponent() noexcept { return component_; }

INT CPcd8544Panel::GetInterval(INT) noexcept { return -1; }

BOOL CPcd8544Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CPcd8544Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  // Stored first, because the two reads below and the later methods go through component_.
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  return TRUE;
}

BOOL CPcd8544Panel::Setup(INT) noexcept {
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + 18, dots.y + 19};
  models::BindPinsByName(component_, &sce_, {"SCE#"});
  models::BindPinsByName(component_, &sck_, {"SCK"});
  models::BindPinsByName(component_, &sdin_, {"SDIN"});
  models::BindPinsByName(component_, &dc_, {"D/C"});
  models::BindPinsByName(component_, &reset_, {"RES#"});
  // Asked after RES# is bound, as the question is put about that pin; ShiftBit relies on the
  // answer.
  component_->IsRemotePin(&reset_is_remote_, &reset_, TRUE);
  return TRUE;
}

void CPcd8544Panel::ShiftBit() {
  BYTE level = 0;
  // When the read of SCE# returns false, selected_ keeps its last value, so the choice made
  // earlier stays in force.
  if (component_->ReadPinKind4(&level, &sce_)) {
    BYTE reset = 0;
    if (reset_is_remote_) component_->ReadPinKind4(&reset, &reset_);
    selected_ = level == 0 && (!reset_is_remote_ || reset == 1) ? 1 : 0;
  }
  if (!selected_) {
    serial_.Clear();
    return;
  }
  if (models::ReadLevel(component_, &sck_) == 1) serial_.ClockByteBit(component_, &sdin_, &dc_);
}

INT CPcd8544Panel::StepProcess(INT, INT run_state) noexcept {
  // Shifting comes before the record is taken, so a byte completed in this step is already queued.
  if (component_->IsInputChanged()) ShiftBit();
  return models::StepNextRecord(component_, shown_, run_state, core_);
}

void CPcd8544Panel::Reserved() noexcept {}

INT CPcd8544Panel::Reserved2() noexcept { return 0; }

// D 0, E 1: every dot lit; D 1, E 0: the dots whose bit is 1; D 1, E 1: the
// dots whose bit is 0.
void* CPcd8544Panel::Draw(void*, void*, void*) noexcept {
  struct Picture {
    bool shown;
    uint8_t all;     // ORed into every cell
    uint8_t invert;  // XORed into every cell
    std::array<uint8_t, CPcd8544Controller::kCells> ram;
  };
  // Everything the frame needs is copied here, RAM included, so the dot loop never touches core_
  // while a step may be changing it. With PD 1, or with D and E both 0, shown is false and only
  // the body is drawn.
  const Picture picture = models::ReadShown(shown_, [this] {
    const CPcd8544Controller& c = core_;
    const bool all = c.D == 0 && c.E == 1;
    const bool invert = c.D == 1 && c.E == 1;
    return Picture{c.PD == 0 && (c.D == 1 || c.E == 1), static_cast<uint8_t>(all ? 0xFF : 0),
                   static_cast<uint8_t>(invert ? 0xFF : 0), c.ram};
  });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, body.x + 10, body.y + 10);
  for (int cell = 0; picture.shown && cell < CPcd8544Controller::kCells; ++cell) {
    const int column = cell % CPcd8544Controller::kColumns;
    const int bank = cell / CPcd8544Controller::kColumns;
    // The OR comes last, so all-dots mode gives 0xFF whatever the RAM holds. Inverted, a cell of
    // 0x0F becomes 0xF0 and lights the lower four lines.
    const uint32_t dots = (picture.ram[static_cast<size_t>(cell)] ^ picture.invert) | picture.all;
    for (int bit = 0; bit < kBankRows; ++bit) {
      models::DrawLitOrDark(component_, colours_, kDotGroup, (dots >> bit) & 1,
                            dot_origin_.x + column * pitch_x_,
                            dot_origin_.y + (bank * kBankRows + bit) * pitch_y_);
    }
  }
  return component_->EndFrame();
}

BOOL CPcd8544Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CPcd8544Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPcd8544Panel>(); }

// Releases a model made by CreatedSimModel; both name the same class, and the pair must stay
// matched.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPcd8544Panel>(model); }
