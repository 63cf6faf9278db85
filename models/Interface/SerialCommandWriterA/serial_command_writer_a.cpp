#include "models/Interface/SerialCommandWriterA/serial_command_writer_a.h"

#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kStartBits = 16;

}  // namespace

CSerialCommandWriterA::CSerialCommandWriterA() = default;

CDSIMMODEL* CSerialCommandWriterA::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialCommandWriterA::GetComponent() noexcept { return frame_.component; }

INT CSerialCommandWriterA::GetInterval(INT) noexcept { return -1; }

BOOL CSerialCommandWriterA::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialCommandWriterA::Initialize(ICOMPONENT* component, INT) noexcept {
  settings_ = models::InitializeCommandWriter(frame_, component, kStartBits);
  texts_ = models::WordCommandTexts(settings_.chinese, settings_.bits);
  return TRUE;
}

BOOL CSerialCommandWriterA::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &sce_, {"SCE#"});
  models::BindPinsByName(component, &sclk_, {"SCLK"});
  models::BindPinsByName(component, &sdin_, {"SDIN"});
  models::BindPinsByName(component, &dc_, {"D/C#"});
  frame_.queue.High(sce_);
  frame_.queue.High(sclk_);
  return TRUE;
}

INT CSerialCommandWriterA::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) return 0;
  const bool data = record.type != models::kCommandRecord;
  // The whole value: bits above the word are shown but not sent.
  frame_.panel.Compose(data ? texts_.data.c_str() : texts_.command.c_str(),
                       static_cast<unsigned long long>(record.lldata));
  frame_.panel.ScrollLogPanel();
  models::PinSequence& queue = frame_.queue;
  queue.Low(sce_);
  queue.D1();
  queue.Level(dc_, data);
  queue.D1();
  queue.ClockOutDelayFirst(sclk_, sdin_, static_cast<UINT64>(record.lldata), settings_.bits,
                           models::BitOrder::kMsbFirst);
  queue.D1();
  queue.High(sce_);
  queue.D1();
  queue.LongD2();
  return 1;
}

void CSerialCommandWriterA::Reserved() noexcept {}

INT CSerialCommandWriterA::Reserved2() noexcept { return 0; }

void* CSerialCommandWriterA::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CSerialCommandWriterA::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CSerialCommandWriterA::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialCommandWriterA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CSerialCommandWriterA>(model);
}
