/*
 * Turns falling edges on the two enable pins into queued records, feeds those records to two
 * SED1520 controllers and draws their RAM as one dot picture. StepProcess does the first two jobs:
 * it samples the shared data pins for each driver that saw an edge, then lets ProcessTwinRecord
 * work on the queue. Draw reads the same controllers inside ReadShown, under the guard of shown_.
 * Initialize has to run before Setup, which needs the stored component, and Setup has to bind the
 * pins before the first step.
 */
#include "models/common/twin_sed1520_panel.h"

#include "models/common/dot_picture.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;
constexpr int kPageLines = 8;
constexpr double kPitch = 2.0;

// The RAM line (page x 8 + bit) panel row y shows, from the start line z on;
// -1 for a row the driver leaves out.
int ShownLine(const TwinSed1520Variant& variant, int y, int32_t z, int32_t duty) {
  // z splits into the page that holds the top row and the line inside that page. When it starts
  // inside a page, the rows fall into three parts: the rest of that page, the pages after it, and
  // the last `first` rows, which return to its upper lines.
  const int page = z / kPageLines;
  const int first = z % kPageLines;
  const int wrap = variant.wrap_pages[duty & 1];
  if (y >= variant.drawn_rows[duty & 1]) return -1;
  if (first == 0) return (page + y / kPageLines) % wrap * kPageLines + y % kPageLines;
  if (y < kPageLines - first) return page * kPageLines + first + y;
  const int rest = y - (kPageLines - first);
  if (y < variant.rows - first) {
    return (page + 1 + rest / kPageLines) % wrap * kPageLines + rest % kPageLines;
  }
  if (!variant.wrapped_rows[duty & 1]) return -1;
  return page * kPageLines + y - (variant.rows - first);
}

}  // namespace

// Only a reference to the variant is kept, so it must outlive the panel. The list is set up here
// because the destructor frees it even when Setup never ran.
CTwinSed1520Panel::CTwinSed1520Panel(const TwinSed1520Variant& variant) : variant_(variant) {
  ListInit(&bus_);
  shown_.dirty = variant_.first_dirty;
}

CTwinSed1520Panel::~CTwinSed1520Panel() { ListFree(&bus_); }

CDSIMMODEL* CTwinSed1520Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CTwinSed1520Panel::GetComponent() noexcept { return component_; }

INT CTwinSed1520Panel::GetInterval(INT) noexcept { return variant_.interval; }

BOOL CTwinSed1520Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CTwinSed1520Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  reference_ = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  return TRUE;
}

BOOL CTwinSed1520Panel::Setup(INT) noexcept {
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + variant_.origin_x, dots.y + variant_.origin_y};
  models::BindPinsByName(component_, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  models::BindPinsByName(component_, &a0_, {"A0"});
  models::BindPinsByName(component_, enables_, {"E1", "E2"});
  models::BindPinsByName(component_, &rw_, {"R/W#"});
  models::BindPinsByName(component_, &reset_, {"RES#"});
  models::AppendToBus(component_, &bus_, data_, 8);
  return TRUE;
}

// One step can queue a cycle of each driver, E1's first.
INT CTwinSed1520Panel::StepProcess(INT, INT run_state) noexcept {
  if (component_->IsInputChanged() &&
      !models::IsReadCycle(component_, &rw_, models::kReadLevel6800)) {
    for (int side = 0; side < models::kTwinSides; ++side) {
      BYTE level = 0;
      if (!component_->ReadPinKind4(&level, &enables_[side]) ||
          !component_->IsFallingEdge(&enables_[side])) {
        // A driver without an edge must not end the loop: E2 can fall while E1 stays still.
        continue;
      }
      UINT64 bits = 0;
      component_->ReadBusKind4(&bits, &bus_);
      BYTE a0 = 0;
      component_->ReadPinKind4(&a0, &a0_);
      // The mask keeps the byte clear of the driver selection, which is added to the same number.
      models::PushRecord(component_, a0 != 0 ? models::kDataRecord : models::kCommandRecord,
                         static_cast<INT64>(bits & 0xFF) + models::TwinSelection(side));
    }
  }
  const bool processed =
      models::ProcessTwinRecord(component_, shown_, run_state, reference_, cores_, "SED1520F");
  return processed ? 1 : 0;
}

void CTwinSed1520Panel::Reserved() noexcept {}

INT CTwinSed1520Panel::Reserved2() noexcept { return 0; }

// Each driver whose display is on draws its half, the left one first,
// column by column from the top row. A dot is lit by its RAM bit or by
// static drive.
void* CTwinSed1520Panel::Draw(void*, void*, void*) noexcept {
  const models::DotPicture picture = models::ReadShown(shown_, [this] {
    models::DotPicture p(variant_.columns[0] + variant_.columns[1], variant_.rows);
    int x = 0;
    for (int side = 0; side < models::kTwinSides; ++side) {
      const CSed1520Controller& core = cores_[side];
      // x moves on with i even for a driver that is off, so the right half keeps its place when
      // the left one is dark.
      for (int i = 0; i < variant_.columns[side]; ++i, ++x) {
        if (core.DC != 1) continue;
        // With ADC set the columns run backwards: the half's first dot shows RAM column kColumns -
        // 1.
        const int column = core.ADC ? CSed1520Controller::kColumns - 1 - i : i;
        for (int y = 0; y < variant_.rows; ++y) {
          const int line = ShownLine(variant_, y, core.Z, core.DUTY);
          if (line < 0) continue;
          const bool bit = (core.ram[line / kPageLines][column] >> (line % kPageLines)) & 1;
          p.Set(x, y, bit || core.ALL ? models::DotState::kLit : models::DotState::kDark);
        }
      }
    }
    return p;
  });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, body.x + 6.99,
                        body.y + 10.25);
  picture.Draw(component_, colours_, kDotGroup, dot_origin_, kPitch, kPitch, variant_.dark_dots);
  return component_->EndFrame();
}

BOOL CTwinSed1520Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CTwinSed1520Panel::OnInput(INT, const double*, INT) noexcept { return 0; }
