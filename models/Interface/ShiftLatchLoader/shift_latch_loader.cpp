/*
 * Loads stored records into a chain of shift registers, one record per step. Setup binds the pins
 * and queues a clearing sequence for the registers; from then on each step pops a record and
 * passes it with the three data-path pins to loader_, which shares frame_ with this class.
 */
#include "models/Interface/ShiftLatchLoader/shift_latch_loader.h"

#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"

CShiftLatchLoader::CShiftLatchLoader() = default;

CDSIMMODEL* CShiftLatchLoader::GetSelf() noexcept { return this; }

ICOMPONENT* CShiftLatchLoader::GetComponent() noexcept { return frame_.component; }

INT CShiftLatchLoader::GetInterval(INT) noexcept { return -1; }

BOOL CShiftLatchLoader::IntervalProcess(INT) noexcept { return 0; }

BOOL CShiftLatchLoader::Initialize(ICOMPONENT* component, INT) noexcept {
  loader_.Initialize(frame_, component);
  return TRUE;
}

BOOL CShiftLatchLoader::Setup(INT) noexcept {
  ICOMPONENT* component = frame_.component;
  models::BindPinsByName(component, &st_cp_, {"ST_CP"});
  models::BindPinsByName(component, &sh_cp_, {"SH_CP"});
  models::BindPinsByName(component, &ds_, {"DS"});
  models::BindPinsByName(component, &oe_, {"OE#"});
  models::BindPinsByName(component, &mr_, {"MR#"});
  // Outputs off while the register is cleared, then switched on.
  models::PinSequence& queue = frame_.queue;
  queue.High(oe_);
  queue.Low(mr_);
  // Leaves the latch clock low, so that the next pulse on it begins with a rising edge.
  queue.Low(st_cp_);
  // A rising edge here falls while MR# is low, so it shifts nothing in.
  queue.High(sh_cp_);
  queue.Low(oe_);
  // MR# must be high before the first record, as the register stays cleared while it is low.
  queue.High(mr_);
  return TRUE;
}

INT CShiftLatchLoader::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::PopRecord(frame_.component, &record)) return 0;
  // Most significant bit first puts bit 0 nearest the serial input: with N = 16, bits 7..0 end up
  // in the first device and bits 15..8 in the second.
  loader_.Load(frame_, sh_cp_, ds_, st_cp_, record, models::BitOrder::kMsbFirst);
  return 1;
}

void CShiftLatchLoader::Reserved() noexcept {}

INT CShiftLatchLoader::Reserved2() noexcept { return 0; }

void* CShiftLatchLoader::Draw(void*, void*, void*) noexcept { return frame_.Draw(); }

BOOL CShiftLatchLoader::Refresh(INT) noexcept { return frame_.Refresh(*this); }

INT CShiftLatchLoader::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CShiftLatchLoader>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CShiftLatchLoader>(model); }
