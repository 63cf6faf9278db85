/*
 * Samples write cycles of a two-driver graphic LCD from its pins, queues each as a record, and
 * lets every step apply queued records to the left and right drivers. Initialize stores the
 * component that Setup needs for binding pins and building the bus. Drawing copies the dots out of
 * the shared driver state first and paints from that copy afterwards.
 */
#include "models/LCD/TwinKs0108Panel/twin_ks0108_panel.h"

#include "models/common/dot_picture.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;
constexpr int kPageLines = 8;
constexpr double kPitch = 1.8;
constexpr int kHalfColumns = CKs0108Controller::kColumns;

}  // namespace

CTwinKs0108Panel::CTwinKs0108Panel() {
  ListInit(&bus_);
  // Marked as changed from the start, so the panel does not wait for a first record to need
  // drawing.
  shown_.dirty = 1;
}

CTwinKs0108Panel::~CTwinKs0108Panel() { ListFree(&bus_); }

CDSIMMODEL* CTwinKs0108Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CTwinKs0108Panel::GetComponent() noexcept { return component_; }

INT CTwinKs0108Panel::GetInterval(INT) noexcept { return 10; }

BOOL CTwinKs0108Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CTwinKs0108Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  reference_ = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  return TRUE;
}

BOOL CTwinKs0108Panel::Setup(INT) noexcept {
  // The dot origin is worked out once here and reused by every Draw.
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + 22.7, dots.y + 6.9};
  models::BindPinsByName(component_, data_,
                         {"DB0", "DB1", "DB2", "DB3", "DB4", "DB5", "DB6", "DB7"});
  models::BindPinsByName(component_, &rs_, {"RS"});
  models::BindPinsByName(component_, &rw_, {"RW"});
  models::BindPinsByName(component_, &e_, {"E"});
  models::BindPinsByName(component_, &cs1_, {"CS1#"});
  models::BindPinsByName(component_, &cs2_, {"CS2#"});
  // The append order fixes the bit layout of a record: data in bits 0 to 7, then CS2# in bit 8 and
  // CS1# in bit 9. Changing the order would send bytes to the wrong driver.
  models::AppendToBus(component_, &bus_, data_, 8);
  models::AppendToBus(component_, &bus_, &cs2_, 1);
  models::AppendToBus(component_, &bus_, &cs1_, 1);
  return TRUE;
}

INT CTwinKs0108Panel::StepProcess(INT, INT run_state) noexcept {
  if (models::HasWriteCycle(component_, &e_, &rw_, models::kReadLevel6800)) {
    // Ten bits are kept. Byte 0x3F with CS1# low and CS2# high gives 0x13F, which with RS low is a
    // command that switches the left display on.
    UINT64 bits = 0;
    component_->ReadBusKind4(&bits, &bus_);
    BYTE rs = 0;
    component_->ReadPinKind4(&rs, &rs_);
    models::PushRecord(component_, rs != 0 ? models::kDataRecord : models::kCommandRecord,
                       static_cast<INT64>(bits & 0x3FF));
  }
  // Runs on every step, even without a new bus cycle, so records already queued are still worked
  // off.
  const bool processed =
      models::ProcessTwinRecord(component_, shown_, run_state, reference_, cores_, "KS0108B");
  return processed ? 1 : 0;
}

void CTwinKs0108Panel::Reserved() noexcept {}

INT CTwinKs0108Panel::Reserved2() noexcept { return 0; }

// Each driver whose display is on draws its half, the left one first,
// column by column from the top row, lit where the RAM bit is 1.
void* CTwinKs0108Panel::Draw(void*, void*, void*) noexcept {
  // The picture is composed inside ReadShown because steps change the drivers' RAM and registers;
  // the drawing calls below use only the finished copy.
  const models::DotPicture picture = models::ReadShown(shown_, [this] {
    models::DotPicture p(models::kTwinSides * kHalfColumns, kRows);
    for (int side = 0; side < models::kTwinSides; ++side) {
      const CKs0108Controller& core = cores_[side];
      // A switched-off half has none of its dots set here, neither lit nor dark.
      if (core.DC != 1) continue;
      for (int column = 0; column < kHalfColumns; ++column) {
        for (int y = 0; y < kRows; ++y) {
          const int line = (core.Z + y) % kRows;
          const bool bit = (core.ram[line / kPageLines][column] >> (line % kPageLines)) & 1;
          // The side moves the right driver's column 0 to picture column 64.
          p.Set(side * kHalfColumns + column, y,
                bit ? models::DotState::kLit : models::DotState::kDark);
        }
      }
    }
    return p;
  });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, body.x + 6.99, body.y + 5.25);
  picture.Draw(component_, colours_, kDotGroup, dot_origin_, kPitch, kPitch, true);
  return component_->EndFrame();
}

BOOL CTwinKs0108Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CTwinKs0108Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTwinKs0108Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CTwinKs0108Panel>(model); }
