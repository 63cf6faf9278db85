/*
 * Sends stored records to a serial device that has no data/command pin: the distinction travels as
 * an extra bit on the data line. With 8-bit words, each frame therefore takes 9 clocks. The shared
 * writer_ does the rest, calling back into this class for the flag bit.
 */
#include "models/Interface/SerialCommandWriterC/serial_command_writer_c.h"

#include "models/common/model_exports.h"

CSerialCommandWriterC::CSerialCommandWriterC() = default;

CDSIMMODEL* CSerialCommandWriterC::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialCommandWriterC::GetComponent() noexcept { return writer_.frame.component; }

INT CSerialCommandWriterC::GetInterval(INT) noexcept { return -1; }

BOOL CSerialCommandWriterC::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialCommandWriterC::Initialize(ICOMPONENT* component, INT) noexcept {
  writer_.Initialize(component);
  return TRUE;
}

BOOL CSerialCommandWriterC::Setup(INT) noexcept {
  writer_.BindPins();
  // Comes after the binding, because it acts on the pins bound there.
  writer_.Rest();
  return TRUE;
}

// The flag bit ahead of the word: 1 for data, 0 for a command.
INT CSerialCommandWriterC::StepProcess(INT, INT) noexcept {
  return writer_.Step([this](models::PinSequence& queue, bool data) {
    // The flag uses the writer's own clock and data pins, so the device sees it as part of the
    // frame. With a count of 1 the bit order makes no difference.
    queue.ClockOutDelayFirst(writer_.sclk, writer_.sdin, data ? 1 : 0, 1,
                             models::BitOrder::kMsbFirst);
  });
}

void CSerialCommandWriterC::Reserved() noexcept {}

INT CSerialCommandWriterC::Reserved2() noexcept { return 0; }

void* CSerialCommandWriterC::Draw(void*, void*, void*) noexcept { return writer_.frame.Draw(); }

BOOL CSerialCommandWriterC::Refresh(INT) noexcept { return writer_.frame.Refresh(*this); }

INT CSerialCommandWriterC::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialCommandWriterC>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CSerialCommandWriterC>(model);
}
