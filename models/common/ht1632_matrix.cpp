/*
 * Collects serial frames from the pins and shows the driver's RAM as a grid of dots. StepProcess
 * samples the pins through SampleFrameBit, which shifts bits in until CS_N goes high and then
 * queues the word as a data record; ProcessNextRecord hands a record to core_. The blink timer
 * changes core_ as well, so both paths and Draw go through shown_. Initialize stores component_,
 * which Setup, the sampling and Draw all use, so it has to come first.
 */
#include "models/common/ht1632_matrix.h"

#include <array>
#include <mutex>

#include "models/common/controller_step.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kSquareProperty = 105;
constexpr INT kNibbleReversalProperty = 106;
constexpr INT kDotGroup = 2;
constexpr INT kSquareDotGroup = 3;
constexpr int kDotsPerNibble = 4;
constexpr double kPitch = 19.3;
constexpr double kOriginX = 8.0;
constexpr double kOriginY = 6.5;

// All three conditions must hold. With 4 nibbles per column, nibble 13 is slot 1, so it is hidden
// for hidden_from_slot 1 but still drawn for 2.
bool Hidden(const Ht1632MatrixVariant& variant, int nibble, int32_t com) {
  return com == variant.hidden_com &&
         nibble % variant.nibbles_per_column >= variant.hidden_from_slot &&
         nibble >= variant.hidden_from_nibble;
}

// The dots light only while the driver runs as a master on its own RC clock
// with the system and the LEDs on, outside the dark half of a blink, and
// with a P-MOS common option.
bool DotsLit(const CHt1632Controller& core) {
  return core.led_on && core.system_on && !core.external_clock && core.master &&
         !(core.blink && core.blink_phase == 0) && (core.com == 2 || core.com == 3);
}

}  // namespace

// variant_ is a reference, so the variant passed in must outlive the model.
CHt1632Matrix::CHt1632Matrix(const Ht1632MatrixVariant& variant) : variant_(variant) {
  shown_.dirty = 1;
}

CDSIMMODEL* CHt1632Matrix::GetSelf() noexcept { return this; }

ICOMPONENT* CHt1632Matrix::GetComponent() noexcept { return component_; }

INT CHt1632Matrix::GetInterval(INT) noexcept { return 10; }

// The blink timer: the phase changes every tick_limit_ + 1 calls while
// blinking; a pause shows the visible phase once a phase has ended.
BOOL CHt1632Matrix::IntervalProcess(INT run_state) noexcept {
  std::lock_guard<std::mutex> guard(shown_.lock);
  if (run_state != Paused) {
    if (!core_.blink) return 0;
    // With a limit of 25, calls 1 to 25 only count and the 26th flips the phase.
    if (tick_counter_ < tick_limit_) {
      ++tick_counter_;
      return 0;
    }
    phase_ended_ = 1;
    tick_counter_ = 0;
    core_.blink_phase = !core_.blink_phase;
    shown_.dirty = 1;
  } else if (phase_ended_) {
    // Cleared so that further paused calls do not mark the matrix dirty again until another phase
    // has ended.
    phase_ended_ = 0;
    if (core_.blink) core_.blink_phase = 1;
    shown_.dirty = 1;
  }
  return 0;
}

BOOL CHt1632Matrix::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  if (models::PropertyIsWord(component_, kSquareProperty, "方形")) dot_group_ = kSquareDotGroup;
  core_.reference = models::ReferenceText(component_);
  component_->GetPropertyBoolById(kNibbleReversalProperty, &core_.nibble_reversal);
  return TRUE;
}

BOOL CHt1632Matrix::Setup(INT) noexcept {
  // About a quarter second per half period at the run's period.
  const INT period = component_->GetPeriodInterval();
  // A period of 0 or less leaves tick_limit_ as it was, and with the initial 0 a blinking matrix
  // flips on every running call.
  if (period > 1) {
    tick_limit_ = 25;
  } else if (period == 1) {
    tick_limit_ = 250;
  }
  models::BindPinsByName(component_, &cs_, {"CS_N"});
  models::BindPinsByName(component_, &data_, {"DATA"});
  models::BindPinsByName(component_, &wr_, {"WR_N"});
  models::BindPinsByName(component_, &rd_, {"RD_N"});
  return TRUE;
}

// Takes at most one bit per call. The frame end is handled first, so a high CS_N closes the word
// before another bit could be added.
void CHt1632Matrix::SampleFrameBit() {
  BYTE cs = 0;
  if (component_->ReadPinKind4(&cs, &cs_)) {
    if (cs != 0) {
      receiving_ = 0;
      // Only a frame that brought at least one bit becomes a record, so CS_N staying high over
      // later samples queues nothing more.
      if (bit_count_ > 0) {
        bit_count_ = 0;
        models::PushRecord(component_, models::kDataRecord, shift_);
        shift_ = 0;
      }
    } else {
      receiving_ = 1;
    }
  }
  // A call without a CS_N sample keeps the earlier receiving_ state.
  if (!receiving_) return;
  BYTE wr = 0;
  BYTE data = 0;
  // WR_N needs a sample but its level is not tested; CS_N must read low in the same call for the
  // bit to count.
  if (component_->ReadPinKind4(&wr, &wr_) && component_->ReadPinKind4(&cs, &cs_) && cs == 0 &&
      component_->ReadPinKind4(&data, &data_)) {
    ++bit_count_;
    // The cast drops the oldest bit: 0x8001 followed by a 1 becomes 0x0003.
    shift_ = static_cast<uint16_t>((shift_ << 1) | (data & 1));
  }
}

// Returns 0 also after a record.
INT CHt1632Matrix::StepProcess(INT, INT run_state) noexcept {
  // Sampling comes first, so a frame that ends in this step is queued before the next record is
  // taken.
  if (component_->IsInputChanged()) SampleFrameBit();
  models::ProcessNextRecord(component_, shown_, run_state, core_,
                            [this](const PRODATA& record) { core_.ProcessWord(record.lldata); });
  return 0;
}

void CHt1632Matrix::Reserved() noexcept {}

INT CHt1632Matrix::Reserved2() noexcept { return 0; }

void* CHt1632Matrix::Draw(void*, void*, void*) noexcept {
  struct Picture {
    bool lit;
    int32_t com;
    std::array<uint32_t, CHt1632Controller::kRamNibbles> ram;
  };
  // Copies the lit state, the common option and the whole RAM together, so the loop below draws
  // one moment even if a step changes core_ meanwhile.
  const Picture picture = models::ReadShown(shown_, [this] {
    return Picture{DotsLit(core_), core_.com, core_.ram};
  });
  component_->BeginFrame();
  models::DrawBody(component_, colours_);
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  const double origin_x = dots.x + kOriginX;
  const double origin_y = dots.y + kOriginY;
  for (int nibble = 0; nibble < variant_.nibbles; ++nibble) {
    if (Hidden(variant_, nibble, picture.com)) continue;
    // With 4 nibbles per column, nibble 13 is column 3 and starts at row 4; its bit 2 is row 6,
    // drawn 57.9 right of and 115.8 below the origin.
    const int column = nibble / variant_.nibbles_per_column;
    const int first_row = (nibble % variant_.nibbles_per_column) * kDotsPerNibble;
    for (int j = 0; j < kDotsPerNibble; ++j) {
      const bool lit = picture.lit && ((picture.ram[nibble] >> j) & 1);
      models::DrawLitOrDark(component_, colours_, dot_group_, lit, origin_x + column * kPitch,
                            origin_y + (first_row + j) * kPitch);
    }
  }
  return component_->EndFrame();
}

BOOL CHt1632Matrix::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CHt1632Matrix::OnInput(INT, const double*, INT) noexcept { return 0; }
