/*
 * Collects a tuning word from the data pins, queues it on FQ_UD and shows the frequency that the
 * core works out from it. ReceiveInputs fills shift_ and pushes a record; StepProcess takes one
 * record, applies it to core_, and passes on the register table and log line. Received words and
 * pre-set rows thus take the same path through the queue. Draw reads the frequency from core_
 * under shown_, the guard that StepProcess uses to change it.
 */
#include "models/Misc/DdsSynthChip/dds_synth_chip.h"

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

constexpr INT kBodyProperty = 100;
constexpr INT kTextColourProperty = 101;
constexpr INT kLoadModeProperty = 102;
constexpr INT kBodyGroup = 1;
constexpr INT kTextGroup = 2;

}  // namespace

CDSIMMODEL* CDdsSynthChip::GetSelf() noexcept { return this; }

ICOMPONENT* CDdsSynthChip::GetComponent() noexcept { return component_; }

INT CDdsSynthChip::GetInterval(INT) noexcept { return 1000; }

BOOL CDdsSynthChip::IntervalProcess(INT) noexcept { return 0; }

BOOL CDdsSynthChip::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty, &colour));
  text_colour_ = models::ReadColour(component_, kTextColourProperty, &colour);
  // The load mode decides two things: how ReceiveInputs shifts data in, and how the core reads the
  // finished word in ApplyWord.
  parallel_ = models::PropertyIsWord(component_, kLoadModeProperty, "并行");
  return TRUE;
}

BOOL CDdsSynthChip::Setup(INT) noexcept {
  // D7 must stay at index 7: it is the top bit of a parallel byte and also the data input in
  // serial mode.
  models::BindPinsByName(component_, data_.data(), {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  models::BindPinsByName(component_, &w_clk_, {"W_CLK"});
  models::BindPinsByName(component_, &fq_ud_, {"FQ_UD"});
  models::BindPinsByName(component_, &reset_, {"RESET"});
  models::AppendToBus(component_, &data_bus_.list(), data_.data(), static_cast<int>(data_.size()));
  BYTE usable = 0;
  component_->IsRemotePin(&usable, &reset_, TRUE);
  // Whether RESET is assigned is settled once here; ReceiveInputs relies on the flag and does not
  // ask again.
  reset_connected_ = usable == 1;
  return TRUE;
}

void CDdsSynthChip::ReceiveInputs() {
  BYTE level = 0;
  if (component_->ReadPinKind4(&level, &fq_ud_)) {
    BYTE reset = 0;
    // Without a connected RESET the level stays 0, so it never holds back a word.
    if (reset_connected_) component_->ReadPinKind4(&reset, &reset_);
    if (component_->IsFallingEdge(&fq_ud_)) {
      if (reset == 0) {
        // The word is queued, not applied here, so it keeps its place among the other records.
        // shift_ is not cleared: a second falling edge without new data queues the same word
        // again.
        models::PushRecord(component_, models::kDataRecord,
                           static_cast<INT64>(shift_ & models::kDdsTuningWordMask));
      }
      return;
    }
    // A step with an FQ_UD edge takes no data.
    if (component_->IsRisingEdge(&fq_ud_)) return;
  }
  // The clock's level is not tested; a successful read counts as one clock.
  if (!component_->ReadPinKind4(&level, &w_clk_)) return;
  if (parallel_) {
    UINT64 byte = 0;
    // The first byte ends highest: 0x12 followed by 0x34 gives 0x1234.
    if (component_->ReadBusKind4(&byte, &data_bus_.list())) shift_ = shift_ << 8 | (byte & 0xFF);
  } else if (component_->ReadPinKind4(&level, &data_[7])) {
    // Serial data arrives lowest bit first. Each new bit enters at bit 39 and moves down one place
    // per clock, so after 40 clocks the first bit has reached bit 0.
    shift_ = shift_ >> 1 | uint64_t{level != 0} << 39;
  }
}

INT CDdsSynthChip::StepProcess(INT, INT) noexcept {
  // Inputs are handled before the queue is read, so a word latched in this step can be shown in
  // the same step.
  if (component_->IsInputChanged()) ReceiveInputs();
  PRODATA record = {};
  if (!models::PopRecord(component_, &record)) return 0;
  models::ModelTable registers;
  std::string log_line;
  models::ChangeShown(shown_, [&] {
    core_.ApplyWord(static_cast<uint64_t>(record.lldata), parallel_);
    core_.BuildRegisterTable(registers);
    // The line is copied out while the core is guarded, so the logging below needs no access to
    // core_.
    log_line = core_.log_line;
  });
  // The pane and both logs follow every word, whatever the run state.
  models::HandOverTables(component_, &registers, nullptr, nullptr);
  models::AddRunThenInfoLog(component_, log_line);
  return 1;
}

void CDdsSynthChip::Reserved() noexcept {}

INT CDdsSynthChip::Reserved2() noexcept { return 0; }

void* CDdsSynthChip::Draw(void*, void*, void*) noexcept {
  // Just the frequency is copied under the guard; formatting and drawing then work on the copy.
  const double mhz = models::ReadShown(shown_, [this] { return core_.frequency_mhz; });
  component_->BeginFrame();
  models::DrawGroupAtOffset(component_, kBodyGroup, NULL, &body_fill_, 10.0, 70.0);
  models::DrawGroupTexts(component_, kTextGroup,
                         {{CDdsSynthController::FrequencyText(mhz), text_colour_, 17.7, 76.0}});
  return component_->EndFrame();
}

BOOL CDdsSynthChip::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CDdsSynthChip::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CDdsSynthChip>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CDdsSynthChip>(model); }
