/*
 * Runs a bank of switches whose levels come from clicks, from queued records or from a replay of
 * earlier records. Initialize reads geometry, colours and delays, Setup binds the cells and takes
 * their default state, and StepProcess then turns one record or one remembered state into pin
 * levels and a log line. state_ is shared between the stepping, clicking and drawing sides, so
 * changes and drawing reads go through shown_.
 */
#include "models/Ctrl/ToggleBankWide/toggle_bank_wide.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_log.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

constexpr INT kOnColourProperty = 100;
constexpr INT kOffColourProperty = 101;
constexpr INT kDelayProperty = 102;
constexpr INT kRepeatProperty = 103;
constexpr INT kRed = 0x0000FF;

FILLDATA ReadFill(ICOMPONENT* component, INT id) {
  INT colour = kRed;
  return models::FillOf(models::ReadColour(component, id, &colour));
}

// Keeps the low 16 bits, so the result is 0 to 65535 and never negative: 65537 gives 1, and -1
// gives 65535.
INT ReadLow16(ICOMPONENT* component, INT id) {
  INT value = 0;
  component->GetPropertyDecimalById(id, &value);
  return value & 0xFFFF;
}

}  // namespace

CToggleBankWide::CToggleBankWide() { shown_.dirty = 1; }

CDSIMMODEL* CToggleBankWide::GetSelf() noexcept { return this; }

ICOMPONENT* CToggleBankWide::GetComponent() noexcept { return component_; }

INT CToggleBankWide::GetInterval(INT) noexcept { return -1; }

BOOL CToggleBankWide::IntervalProcess(INT) noexcept { return 0; }

BOOL CToggleBankWide::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  cells_.ReadGeometry(component_);
  on_fill_ = ReadFill(component_, kOnColourProperty);
  off_fill_ = ReadFill(component_, kOffColourProperty);
  delay_ = ReadLow16(component_, kDelayProperty);
  repeat_ = ReadLow16(component_, kRepeatProperty);
  return TRUE;
}

BOOL CToggleBankWide::Setup(INT) noexcept {
  const UINT64 defaults = cells_.Bind(component_);
  reference_ = models::ReferenceText(component_);
  // The explicit Drive of these defaults waits for the first StepProcess.
  models::ChangeShown(shown_, [&] { state_ = defaults; });
  return TRUE;
}

INT CToggleBankWide::StepProcess(INT, INT run_state) noexcept {
  // Drives the defaults even when there is no record and no history, where the step ends early
  // without another Drive.
  if (first_step_) {
    first_step_ = 0;
    cells_.Drive(component_, state_);
  }
  UINT64 state = 0;
  PRODATA record = {};
  if (models::PopRecord(component_, &record)) {
    state = static_cast<UINT64>(record.lldata) & models::SwitchCells::kMask;
    history_.push_back(state);
  } else {
    // Nothing to play again yet: the switches stay as they are.
    if (history_.empty()) return 0;
    if (replay_start_) {
      replay_start_ = 0;
      replay_cursor_ = 0;
    }
    // With three states the cursor reads 0, 1, 2, then wraps from 3 to 0. A record that arrives
    // during the replay is appended without moving the cursor, so it is played when the cursor
    // gets there.
    if (replay_cursor_ >= history_.size()) replay_cursor_ = 0;
    state = history_[replay_cursor_++];
  }
  // Only the assignment is made under shown_; the Drive and the log line below use the local copy.
  models::ChangeShown(shown_, [&] { state_ = state; });
  cells_.Drive(component_, state);
  if (run_state == Running) {
    // A repeat_ of 3 with a delay_ of 100 queues three delays of 100; a repeat_ of 0 queues none.
    for (int32_t i = 0; i < repeat_; ++i) component_->QueueDelay(delay_);
  }
  models::AddRunLog(component_, platform::FormatC("【%s】【%05XH】输出数据", reference_.c_str(),
                                                 static_cast<unsigned>(state)));
  return 1;
}

void CToggleBankWide::Reserved() noexcept {}

INT CToggleBankWide::Reserved2() noexcept { return 0; }

void CToggleBankWide::DrawSwitches(UINT64 state) {
  for (int cell = 0; cell < models::SwitchCells::kCount; ++cell) {
    if (!cells_.IsOutput(cell)) continue;
    cells_.DrawCell(component_, cell, (state >> cell) & 1 ? on_fill_ : off_fill_);
  }
}

void* CToggleBankWide::Draw(void*, void*, void*) noexcept {
  // Takes a copy under shown_, so the whole frame shows one state even if a click changes state_
  // meanwhile.
  const UINT64 state = models::ReadShown(shown_, [this] { return state_; });
  component_->BeginFrame();
  cells_.DrawBody(component_);
  DrawSwitches(state);
  return component_->EndFrame();
}

BOOL CToggleBankWide::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CToggleBankWide::OnInput(INT, const double* point, INT flags) noexcept {
  cells_.ToggleClickedCell(component_, point, flags, shown_, state_);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CToggleBankWide>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CToggleBankWide>(model); }
