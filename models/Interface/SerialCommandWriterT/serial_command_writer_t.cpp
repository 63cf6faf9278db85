/*
 * Shifts each stored record out as one frame whose length depends on the record's type. Initialize
 * reads the settings and prepares the panel texts, Setup binds the pins and raises the control
 * lines, and each step then pops one record, shows it and queues a complete frame between a fall
 * and a rise of CS#.
 */
#include "models/Interface/SerialCommandWriterT/serial_command_writer_t.h"

#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace {

constexpr INT kStartBits = 0;
constexpr int kCommandFrameBits = 12;
// Added to the configured word length: with N = 8 a data frame has 15 bits and starts with bit 14
// of the record.
constexpr int kDataFrameExtraBits = 7;

}  // namespace

CSerialCommandWriterT::CSerialCommandWriterT() = default;

CDSIMMODEL* CSerialCommandWriterT::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialCommandWriterT::GetComponent() noexcept { return frame_.component; }

INT CSerialCommandWriterT::GetInterval(INT) noexcept { return -1; }

BOOL CSerialCommandWriterT::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialCommandWriterT::Initialize(ICOMPONENT* component, INT) noexcept {
  settings_ = models::InitializeCommandWriter(frame_, component, kStartBits);
  // The data text is built for the same frame length that StepProcess sends, so the two sums must
  // be changed together.
  texts_ = models::FrameCommandTexts(settings_.chinese, settings_.bits + kDataFrameExtraBits);
  return TRUE;
}

BOOL CSerialCommandWriterT::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &cs_, {"CS#"});
  models::BindPinsByName(component, &wr_, {"WR#"});
  models::BindPinsByName(component, &rd_, {"RD#"});
  models::BindPinsByName(component, &dat_, {"DAT"});
  // With CS# high no frame is open, and the first record's Low(cs_) gives a real falling edge.
  frame_.queue.High(cs_);
  frame_.queue.High(wr_);
  frame_.queue.High(rd_);
  return TRUE;
}

INT CSerialCommandWriterT::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) return 0;
  // Any type other than the command type selects the longer data frame.
  const bool data = record.type != models::kCommandRecord;
  // The panel shows the low 32 bits only, while the frame below is cut from the full value.
  frame_.panel.Compose(data ? texts_.data.c_str() : texts_.command.c_str(),
                       static_cast<unsigned>(record.lldata & 0xFFFFFFFF));
  frame_.panel.ScrollLogPanel();
  models::PinSequence& queue = frame_.queue;
  // Up to 70 bits: those above the record's 64 go out as 0.
  const int frame_bits = data ? settings_.bits + kDataFrameExtraBits : kCommandFrameBits;
  queue.Low(cs_);
  queue.D1();
  // The frame is the low frame_bits bits of the value, so higher ones are not sent: a command
  // record of 0x1802 goes out as the 12 bits 0x802.
  queue.ClockOutDelayAfter(wr_, dat_, static_cast<UINT64>(record.lldata), frame_bits,
                           models::BitOrder::kMsbFirst);
  queue.High(cs_);
  queue.D1();
  // Leaves CS# high for an extra pause before the next record can open a frame.
  queue.LongD2();
  return 1;
}

void CSerialCommandWriterT::Reserved() noexcept {}

INT CSerialCommandWriterT::Reserved2() noexcept { return 0; }

void* CSerialCommandWriterT::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CSerialCommandWriterT::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CSerialCommandWriterT::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialCommandWriterT>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CSerialCommandWriterT>(model);
}
