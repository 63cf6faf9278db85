/*
 * Plays queued records out to a 16-pin port and lists each word on a panel. Initialize gives
 * frame_ the component and reads the number format; Setup binds the pins through that component,
 * so it must follow. Each StepProcess call then takes one record, queues the bus change and the
 * delay in frame_.queue, and adds one panel line.
 */
#include "models/Interface/WideWordWriter/wide_word_writer.h"

#include "models/common/model_exports.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kFillProperty = 101;
constexpr INT kLineColourProperty = 102;
constexpr INT kDisplayProperty = 103;

}  // namespace

CWideWordWriter::CWideWordWriter() = default;

CDSIMMODEL* CWideWordWriter::GetSelf() noexcept { return this; }

ICOMPONENT* CWideWordWriter::GetComponent() noexcept { return frame_.component; }

INT CWideWordWriter::GetInterval(INT) noexcept { return -1; }

BOOL CWideWordWriter::IntervalProcess(INT) noexcept { return 0; }

BOOL CWideWordWriter::Initialize(ICOMPONENT* component, INT) noexcept {
  frame_.Initialize(component, {kFillProperty, kLineColourProperty, 0});
  base2_ = models::ReadBase2Switch(component, kDisplayProperty);
  return TRUE;
}

BOOL CWideWordWriter::Setup(INT) noexcept {
  models::BindWideWordPort(frame_.component, data_, bus_);
  return TRUE;
}

INT CWideWordWriter::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // Without a record the step returns 0 and leaves the pins, the panel and counter_ as they are.
  if (!models::PopRecord(frame_.component, &record)) return 0;
  // Only the low 16 bits of the record count: 0x12345 is sent and listed as 0x2345.
  const unsigned word = static_cast<unsigned>(record.lldata & 0xFFFF);
  frame_.queue.Bus(bus_.list(), word);
  models::ComposeWordLine(frame_.panel, ++counter_, word, base2_);
  frame_.panel.ScrollLogPanel();
  // The delay after each word is d1.
  frame_.queue.D1();
  return 1;
}

void CWideWordWriter::Reserved() noexcept {}

INT CWideWordWriter::Reserved2() noexcept { return 0; }

void* CWideWordWriter::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CWideWordWriter::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CWideWordWriter::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CWideWordWriter>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CWideWordWriter>(model); }
