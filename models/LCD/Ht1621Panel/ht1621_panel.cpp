/*
 * Turns the pin levels of a serial bus into the segments of four digits. Initialize sets
 * component_ and the colours and must run before Setup binds the pins. In each step ShiftBit may
 * complete a frame and queue it; then one queued record goes through core_, and UpdateSegment
 * carries the RAM over to digits_. Draw takes a copy of digits_ through shown_ and draws from
 * that.
 */
#include "models/LCD/Ht1621Panel/ht1621_panel.h"

#include "models/common/controller_step.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kNibbleReversalProperty = 105;
constexpr int kShownAddresses = 8;
constexpr int kCommons = 4;
constexpr uint16_t kCommandId = 4;  // 100
constexpr uint16_t kIdBits = 3;
constexpr uint16_t kCommandFrameBits = 12;
constexpr uint16_t kLongFrameBits = 13;

// digit is an index into digits_, while group is the graphic group's own number, 2 to 10, as
// SetSegment expects it.
struct SegmentOf {
  int digit;
  int group;
};

// The segment of each common (bit) of RAM addresses 0 to 7.
constexpr SegmentOf kSegmentMap[kShownAddresses][kCommons] = {
    {{1, 10}, {0, 6}, {0, 7}, {0, 2}}, {{0, 5}, {0, 4}, {0, 8}, {0, 3}},
    {{0, 9}, {1, 6}, {1, 7}, {1, 2}},  {{1, 5}, {1, 4}, {1, 8}, {1, 3}},
    {{1, 9}, {2, 6}, {2, 7}, {2, 2}},  {{2, 5}, {2, 4}, {2, 8}, {2, 3}},
    {{2, 9}, {3, 6}, {3, 7}, {3, 2}},  {{3, 5}, {3, 4}, {3, 8}, {3, 3}},
};

// The commons the driver drives: COM + 2 of them; none for COM 3.
int DrivenCommons(int32_t com) {
  // COM 0 gives two commons and COM 2 gives four. COM 3 needs its own case, since the sum would
  // give five.
  return com == CHt1621Controller::kNoCommons ? 0 : static_cast<int>(com) + 2;
}

}  // namespace

// Starting dirty gets the empty glass drawn before the first frame arrives.
CHt1621Panel::CHt1621Panel() { shown_.dirty = 1; }

CDSIMMODEL* CHt1621Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CHt1621Panel::GetComponent() noexcept { return component_; }

INT CHt1621Panel::GetInterval(INT) noexcept { return 10; }

BOOL CHt1621Panel::IntervalProcess(INT) noexcept { return 0; }

// The body and lit colours chain through one variable; the dark ones stand
// alone, black when absent.
BOOL CHt1621Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  INT colour = 0;
  colours_.body_fill = models::FillOf(models::ReadColour(component_, kColourProperty, &colour));
  colours_.lit_fill = models::FillOf(models::ReadColour(component_, kColourProperty + 1, &colour));
  colours_.lit_pen = models::PenOf(models::ReadColour(component_, kColourProperty + 2, &colour));
  INT dark_fill = 0;
  INT dark_pen = 0;
  colours_.dark_fill =
      models::FillOf(models::ReadColour(component_, kColourProperty + 3, &dark_fill));
  colours_.dark_pen = models::PenOf(models::ReadColour(component_, kColourProperty + 4, &dark_pen));
  component_->GetPropertyBoolById(kNibbleReversalProperty, &core_.nibble_reversal);
  for (int index = 0; index < kDigits; ++index) {
    // Place copies the pens and fills into the digit, so the colours have to be read before this
    // loop.
    digits_[index].Place(component_, index, colours_.lit_pen, colours_.lit_fill, colours_.dark_pen,
                         colours_.dark_fill);
  }
  return TRUE;
}

BOOL CHt1621Panel::Setup(INT) noexcept {
  models::BindPinsByName(component_, &cs_, {"CS#"});
  models::BindPinsByName(component_, &data_, {"DATA"});
  models::BindPinsByName(component_, &wr_, {"WR#"});
  models::BindPinsByName(component_, &rd_, {"RD#"});
  return TRUE;
}

void CHt1621Panel::ShiftBit() {
  BYTE level = 0;
  // Without a new sample of CS# the last known selection holds.
  if (component_->ReadPinKind4(&level, &cs_)) selected_ = level == 0 ? 1 : 0;
  if (!selected_) {
    // Clearing both here makes the next selection start at the first bit of a frame.
    bit_count_ = 0;
    shift_ = 0;
    return;
  }
  BYTE wr = 0;
  if (!component_->ReadPinKind4(&wr, &wr_)) return;
  BYTE data = 0;
  if (wr != 0 && component_->ReadPinKind4(&data, &data_)) {
    ++bit_count_;
    // The newest bit enters at the bottom, so the first one ends up highest; the longest frame, 13
    // bits, fits the 16-bit register.
    shift_ = static_cast<uint16_t>(shift_ * 2 + (data & 1));
  }
  // Bits 1, 0, 0 make 4 and choose 12 bits; 1, 0, 1 make 5 and choose 13. Until the third bit
  // long_frame_ still holds the previous frame's value, which does no harm because the count is
  // below both lengths.
  if (bit_count_ == kIdBits) long_frame_ = (shift_ & 7) == kCommandId ? 0 : 1;
  if (bit_count_ == (long_frame_ ? kLongFrameBits : kCommandFrameBits)) {
    models::PushRecord(component_, long_frame_ ? models::kDataRecord : models::kCommandRecord,
                       shift_);
    // Resetting here lets another frame follow while CS# stays low.
    bit_count_ = 0;
    shift_ = 0;
  }
}

void CHt1621Panel::UpdateSegment(int address) {
  // StepProcess passes all 32 RAM addresses, but the map has rows for 0 to 7; the rest have no
  // segment on this glass.
  if (address < 0 || address >= kShownAddresses) return;
  const uint32_t cell = core_.ram[static_cast<size_t>(address)];
  const int commons = DrivenCommons(core_.COM);
  for (int common = 0; common < kCommons; ++common) {
    // With a cell of 0x8 at address 2, common 3 lights group 2 of digit 1. Common 0 of the same
    // address is the point of digit 0, so a digit's flags come from more than one address.
    const SegmentOf& segment = kSegmentMap[address][common];
    // A set bit on a common that is not driven stays dark: with COM 1 three commons are driven and
    // bit 3 has no effect. At the initial COM of 3 nothing lights, whatever the RAM holds.
    const int32_t lit = common < commons && ((cell >> common) & 1) ? 1 : 0;
    digits_[segment.digit].SetSegment(segment.group, lit);
  }
}

INT CHt1621Panel::StepProcess(INT, INT run_state) noexcept {
  // Sampling comes first, so that a frame completed in this step is already queued when a record
  // is taken below.
  if (component_->IsInputChanged()) ShiftBit();
  const bool processed = models::ProcessNextRecord(
      component_, shown_, run_state, core_, [this](const PRODATA& record) {
        core_.ProcessRecord(record);
        // Every address is applied again after each record, because a command that changes COM
        // alters the segments without any write to the RAM.
        for (int address = 0; address < CHt1621Controller::kRamCells; ++address) {
          UpdateSegment(address);
        }
      });
  return processed ? 1 : 0;
}

void CHt1621Panel::Reserved() noexcept {}

INT CHt1621Panel::Reserved2() noexcept { return 0; }

void* CHt1621Panel::Draw(void*, void*, void*) noexcept {
  // The copy carries its own pens, fills and offsets, so a step may change digits_ while the
  // drawing goes on.
  const Digits digits = models::ReadShown(shown_, [this] { return digits_; });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  for (const CHt1621Digit& digit : digits) digit.Draw();
  return component_->EndFrame();
}

BOOL CHt1621Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CHt1621Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CHt1621Panel>(); }

// The type must be the one CreatedSimModel builds, as just the base pointer comes back here.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CHt1621Panel>(model); }
