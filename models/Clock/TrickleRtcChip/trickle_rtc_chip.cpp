/*
 * Connects the clock core to the simulator along three paths. Pin samples are shifted into 16-bit
 * words and put in the component's record queue; StepProcess takes one record per call, applies it
 * to the core and publishes the table and log line; the interval timer ticks the same core. Steps,
 * ticks and drawing share the core through shown_, so its state is changed and copied out under
 * that lock. Setup must bind the pins and choose the divider before these paths run.
 */
#include "models/Clock/TrickleRtcChip/trickle_rtc_chip.h"

#include <mutex>
#include <string>

#include "models/common/group_text.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "models/common/model_text.h"

namespace {

// First of four consecutive ids, 100 to 103, in the order listed.
constexpr INT kColourProperty = 100;  // body, date, time, weekday
constexpr INT kBodyGroup = 1;
constexpr INT kTextGroup = 2;

// The periods of the interval timer that make a second.
int32_t TickDivider(INT period_ms, int32_t current) {
  // The divider times the period is one second at 1000, 100, 10 and 1 ms: 1, 10, 100 and 1000
  // periods. Zero or a negative period keeps the current divider.
  if (period_ms > 100) return 1;
  if (period_ms > 10) return 10;
  if (period_ms > 1) return 100;
  if (period_ms == 1) return 1000;
  return current;
}

}  // namespace

CDSIMMODEL* CTrickleRtcChip::GetSelf() noexcept { return this; }

ICOMPONENT* CTrickleRtcChip::GetComponent() noexcept { return component_; }

INT CTrickleRtcChip::GetInterval(INT) noexcept { return 1000; }

BOOL CTrickleRtcChip::IntervalProcess(INT) noexcept {
  // The tick changes the time fields under the lock, and the display only
  // when a second passed.
  std::lock_guard<std::mutex> guard(shown_.lock);
  if (core_.Tick()) shown_.dirty = 1;
  return 0;
}

BOOL CTrickleRtcChip::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty, &colour));
  date_colour_ = models::ReadColour(component_, kColourProperty + 1, &colour);
  time_colour_ = models::ReadColour(component_, kColourProperty + 2, &colour);
  weekday_colour_ = models::ReadColour(component_, kColourProperty + 3, &colour);
  return TRUE;
}

BOOL CTrickleRtcChip::Setup(INT) noexcept {
  core_.tick_divider = TickDivider(component_->GetPeriodInterval(), core_.tick_divider);
  models::BindPinsByName(component_, &rst_, {"RST#"});
  models::BindPinsByName(component_, &sclk_, {"SCLK"});
  models::BindPinsByName(component_, &io_, {"I/O"});
  return TRUE;
}

void CTrickleRtcChip::ReceiveBit() {
  BYTE level = 0;
  // Only the success of the SCLK read counts; the level is discarded and the variable reused for
  // I/O.
  if (component_->ReadPinKind4(&level, &sclk_)) ++bit_count_;
  BYTE rst = 0;
  if (component_->ReadPinKind4(&rst, &rst_)) {
    if (rst != 0 && component_->ReadPinKind4(&level, &io_)) {
      // Bits enter at the top and move down, so after 16 shifts the first bit received is bit 0.
      shift_ = static_cast<uint16_t>(shift_ >> 1 | (level != 0 ? 0x8000 : 0));
    }
  } else {
    // When RST# gives no sample, the bits gathered so far are dropped and the transfer starts
    // over.
    bit_count_ = 0;
    shift_ = 0;
  }
  // A command 0x80 followed by data 0x59 leaves 0x5980 in shift_; swapping the bytes queues
  // 0x8059, the layout ProcessWord decodes.
  if (bit_count_ != 16) return;
  // The command byte came first, so it lies in the low byte.
  models::PushRecord(component_, models::kDataRecord,
                     static_cast<INT64>((shift_ & 0xFF) << 8 | shift_ >> 8));
  // Clearing both lets the next transfer follow at once.
  bit_count_ = 0;
  shift_ = 0;
}

INT CTrickleRtcChip::StepProcess(INT, INT) noexcept {
  // Input is taken before the queue is read, so a word completed now can be applied in this same
  // step if no earlier record waits.
  if (component_->IsInputChanged()) ReceiveBit();
  PRODATA record = {};
  if (!models::PopRecord(component_, &record)) return 0;
  models::ModelTable memory;
  std::string log_line;
  // Applying the word, building the table and copying the log line form one change, so a timer
  // tick cannot fall between them. The results leave in locals and are handed over afterwards.
  models::ChangeShown(shown_, [&] {
    core_.ProcessWord(static_cast<uint64_t>(record.lldata));
    core_.BuildMemoryTable(memory);
    log_line = core_.log_line;
  });
  // The pane and both logs follow every word, whatever the run state.
  models::HandOverTables(component_, nullptr, &memory, nullptr);
  models::AddRunThenInfoLog(component_, log_line);
  return 1;
}

void CTrickleRtcChip::Reserved() noexcept {}

INT CTrickleRtcChip::Reserved2() noexcept { return 0; }

void* CTrickleRtcChip::Draw(void*, void*, void*) noexcept {
  struct Texts {
    std::string date;
    std::string time;
    std::string weekday;
  };
  // The texts are copied out first, so the drawing calls work on one consistent date, time and
  // weekday.
  const Texts texts = models::ReadShown(shown_, [this] {
    return Texts{core_.DateText(), core_.TimeText(), core_.WeekdayText()};
  });
  component_->BeginFrame();
  models::DrawGroupAtOffset(component_, kBodyGroup, NULL, &body_fill_, 10.0, 10.0);
  models::DrawGroupTexts(component_, kTextGroup,
                         {{texts.date, date_colour_, 35.3, 12.3},
                          {texts.time, time_colour_, 52.0, 26.8},
                          {texts.weekday, weekday_colour_, 81.0, 41.4}});
  return component_->EndFrame();
}

BOOL CTrickleRtcChip::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CTrickleRtcChip::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTrickleRtcChip>(); }

// Counterpart of CreatedSimModel: the type given to FreeModel must match the one NewModel created.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CTrickleRtcChip>(model); }
