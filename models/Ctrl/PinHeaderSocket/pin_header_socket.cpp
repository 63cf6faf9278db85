/*
 * Shows and switches a row of pins, keeping one bit per cell in two words: the levels it drives
 * and the levels read back. Setup fills both with the defaults from binding, the first step drives
 * them, and later steps refresh the read-back word when input changes. Clicks alter the driven
 * word through SwitchCells. Draw picks one of the two words for each cell, depending on whether
 * its pin is an output.
 */
#include "models/Ctrl/PinHeaderSocket/pin_header_socket.h"

#include <mutex>

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"

namespace {

// COLORREF keeps red in the low byte, so this is pure red.
constexpr INT kRed = 0x0000FF;

FILLDATA ReadFill(ICOMPONENT* component, INT id) {
  INT colour = kRed;
  return models::FillOf(models::ReadColour(component, id, &colour));
}

}  // namespace

// Starting dirty lets the symbol be drawn before a step or click has happened.
CPinHeaderSocket::CPinHeaderSocket() { shown_.dirty = 1; }

CDSIMMODEL* CPinHeaderSocket::GetSelf() noexcept { return this; }

ICOMPONENT* CPinHeaderSocket::GetComponent() noexcept { return component_; }

INT CPinHeaderSocket::GetInterval(INT) noexcept { return -1; }

BOOL CPinHeaderSocket::IntervalProcess(INT) noexcept { return 0; }

BOOL CPinHeaderSocket::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  cells_.ReadGeometry(component_);
  driven_high_ = ReadFill(component_, 100);
  driven_low_ = ReadFill(component_, 101);
  read_high_ = ReadFill(component_, 102);
  read_low_ = ReadFill(component_, 103);
  return TRUE;
}

BOOL CPinHeaderSocket::Setup(INT) noexcept {
  // Using the defaults for both words gives input cells a level to show until the first sample
  // arrives.
  const UINT64 defaults = cells_.Bind(component_);
  models::ChangeShown(shown_, [&] { levels_ = {defaults, defaults}; });
  return TRUE;
}

INT CPinHeaderSocket::StepProcess(INT, INT) noexcept {
  // This stands before the input check so that the defaults are driven even when no input has
  // changed.
  if (first_step_) {
    first_step_ = 0;
    cells_.Drive(component_, levels_.driven);
  }
  if (!component_->IsInputChanged()) return 0;
  UINT64 bits = 0;
  const bool read = component_->ReadBusKind2(&bits, &cells_.bus()) != 0;
  std::lock_guard<std::mutex> guard(shown_.lock);
  levels_.read_back = bits;
  // last_read_back_ starts at 0, so without first_read_ a first sample of all zeros would look
  // unchanged and leave the defaults on display. Later samples cause a redraw only when a bit
  // differs.
  if (read && (first_read_ || bits != last_read_back_)) {
    last_read_back_ = bits;
    first_read_ = 0;
    shown_.dirty = 1;
  }
  return 1;
}

void CPinHeaderSocket::Reserved() noexcept {}

INT CPinHeaderSocket::Reserved2() noexcept { return 0; }

void* CPinHeaderSocket::Draw(void*, void*, void*) noexcept {
  const Levels levels = models::ReadShown(shown_, [this] { return levels_; });
  component_->BeginFrame();
  cells_.DrawBody(component_);
  for (int cell = 0; cell < models::SwitchCells::kCount; ++cell) {
    // Bit n belongs to cell n: a driven word of 0b101 lights output cells 0 and 2.
    if (cells_.IsOutput(cell)) {
      cells_.DrawCell(component_, cell, (levels.driven >> cell) & 1 ? driven_high_ : driven_low_);
    } else {
      cells_.DrawCell(component_, cell, (levels.read_back >> cell) & 1 ? read_high_ : read_low_);
    }
  }
  return component_->EndFrame();
}

BOOL CPinHeaderSocket::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CPinHeaderSocket::OnInput(INT, const double* point, INT flags) noexcept {
  cells_.ToggleClickedCell(component_, point, flags, shown_, levels_.driven);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPinHeaderSocket>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPinHeaderSocket>(model); }
