/*
 * Hosts an SED1565-class controller core in the simulator and paints its RAM as a 128 by 64 grid
 * of dots. Initialize must come first, as it stores the component that Setup and the later calls
 * use. Each StepProcess takes in bus traffic and then hands the core to the shared step helper.
 * Draw copies what it needs from the core under shown_ and paints from that copy alone.
 */
#include "models/LCD/Sed1565Panel/sed1565_panel.h"

#include <array>

#include "models/common/controller_step.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;

}  // namespace

CSed1565Panel::CSed1565Panel() { shown_.dirty = 1; }

CDSIMMODEL* CSed1565Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CSed1565Panel::GetComponent() noexcept { return component_; }

INT CSed1565Panel::GetInterval(INT) noexcept { return -1; }

BOOL CSed1565Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CSed1565Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  return TRUE;
}

BOOL CSed1565Panel::Setup(INT) noexcept {
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  // Position of the dot at column 0, row 0; Draw adds multiples of the pitch to it.
  dot_origin_ = POINT2D{dots.x + 22.7, dots.y + 6.9};
  bus_.Bind(component_, models::kDataPinNames, "A0", "R/W#");
  models::BindPinsByName(component_, &reset_, {"RES#"});
  return TRUE;
}

INT CSed1565Panel::StepProcess(INT, INT run_state) noexcept {
  bus_.Receive(component_);
  return models::StepNextRecord(component_, shown_, run_state, core_);
}

void CSed1565Panel::Reserved() noexcept {}

INT CSed1565Panel::Reserved2() noexcept { return 0; }

void* CSed1565Panel::Draw(void*, void*, void*) noexcept {
  // The dots of the screen, column by column: bit y of a column is row y.
  struct Picture {
    bool shown;
    std::array<uint64_t, kColumns> columns;
  };
  const Picture picture = models::ReadShown(shown_, [this] {
    const CSed1565Controller& c = core_;
    // With the display off or a power bit clear, the columns stay zero and both loops over them
    // are skipped.
    Picture p{c.DC == 1 && c.PWR == 7, {}};
    for (int x = 0; p.shown && x < kColumns; ++x) {
      // With ADC set, screen column 0 reads RAM column 131 and column 127 reads column 4.
      const int column = c.ADC ? CSed1565Controller::kColumns - 1 - x : x;
      for (int y = 0; y < kRows; ++y) {
        const int line = (c.Z + y) % kRows;
        const bool bit = (c.ram[line / 8][column] >> (line % 8)) & 1;
        // DAP lights every dot whatever RAM and REV hold; otherwise REV = 1 lights the dots whose
        // bit is 0.
        if (c.DAP || bit != (c.REV != 0)) p.columns[x] |= uint64_t{1} << y;
      }
    }
    return p;
  });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, body.x + 6.99, body.y + 5.25);
  // A panel that is off gets its body only, with neither lit nor dark dots.
  for (int x = 0; picture.shown && x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      models::DrawLitOrDark(component_, colours_, kDotGroup, (picture.columns[x] >> y) & 1,
                            dot_origin_.x + x * pitch_x_, dot_origin_.y + y * pitch_y_);
    }
  }
  return component_->EndFrame();
}

BOOL CSed1565Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSed1565Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSed1565Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSed1565Panel>(model); }
