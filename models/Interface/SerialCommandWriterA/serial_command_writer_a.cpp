/*
 * Sends stored records to a serial device that tells data from commands by a separate pin. The
 * shared writer_ does the common work, and this class adds only the D/C# pin, through a callback
 * it passes to writer_ on each step. Initialize must come first, as Setup binds the pins on the
 * component it stores.
 */
#include "models/Interface/SerialCommandWriterA/serial_command_writer_a.h"

#include "models/common/model_exports.h"
#include "models/common/model_pins.h"

CSerialCommandWriterA::CSerialCommandWriterA() = default;

CDSIMMODEL* CSerialCommandWriterA::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialCommandWriterA::GetComponent() noexcept { return writer_.frame.component; }

INT CSerialCommandWriterA::GetInterval(INT) noexcept { return -1; }

BOOL CSerialCommandWriterA::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialCommandWriterA::Initialize(ICOMPONENT* component, INT) noexcept {
  writer_.Initialize(component);
  return TRUE;
}

BOOL CSerialCommandWriterA::Setup(INT) noexcept {
  writer_.BindPins();
  models::BindPinsByName(writer_.frame.component, &dc_, {"D/C#"});
  // Rest follows the binding, as it can only set pins that are already bound.
  writer_.Rest();
  return TRUE;
}

// D/C# high for data, low for a command, between two delays.
INT CSerialCommandWriterA::StepProcess(INT, INT) noexcept {
  // The callback uses the queue it is given, so the D/C# change keeps its place among the clock
  // and data edges of the same frame.
  return writer_.Step([this](models::PinSequence& queue, bool data) {
    queue.D1();
    queue.Level(dc_, data);
    queue.D1();
  });
}

void CSerialCommandWriterA::Reserved() noexcept {}

INT CSerialCommandWriterA::Reserved2() noexcept { return 0; }

void* CSerialCommandWriterA::Draw(void*, void*, void*) noexcept { return writer_.frame.Draw(); }

BOOL CSerialCommandWriterA::Refresh(INT) noexcept { return writer_.frame.Refresh(*this); }

INT CSerialCommandWriterA::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialCommandWriterA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) {
  models::FreeModel<CSerialCommandWriterA>(model);
}
