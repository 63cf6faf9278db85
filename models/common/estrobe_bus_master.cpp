/*
 * Adapts the host's model interface to an EStrobeMaster, which does the bus work, while its frame
 * does the drawing and refreshing. Initialize must run before Setup, and Setup before the first
 * StepProcess, since these read the settings, bind the pins and then queue cycles on them.
 */
#include "models/common/estrobe_bus_master.h"

namespace {

constexpr INT kPeriod = 100;

}  // namespace

CEStrobeBusMaster::CEStrobeBusMaster(const EStrobeBusVariant& variant)
    : master_(variant.layout), repaint_every_period_(variant.repaint_every_period) {}

CDSIMMODEL* CEStrobeBusMaster::GetSelf() noexcept { return this; }

ICOMPONENT* CEStrobeBusMaster::GetComponent() noexcept { return master_.frame().component; }

INT CEStrobeBusMaster::GetInterval(INT) noexcept { return kPeriod; }

// The variant's flag is the whole answer; no state changes here.
BOOL CEStrobeBusMaster::IntervalProcess(INT) noexcept { return repaint_every_period_; }

BOOL CEStrobeBusMaster::Initialize(ICOMPONENT* component, INT) noexcept {
  master_.Initialize(component);
  return TRUE;
}

BOOL CEStrobeBusMaster::Setup(INT) noexcept {
  master_.Setup();
  return TRUE;
}

// Passes on 1 for a step that wrote a record, otherwise 0.
INT CEStrobeBusMaster::StepProcess(INT, INT) noexcept { return master_.Step(); }

void CEStrobeBusMaster::Reserved() noexcept {}

INT CEStrobeBusMaster::Reserved2() noexcept { return 0; }

void* CEStrobeBusMaster::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CEStrobeBusMaster::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CEStrobeBusMaster::OnInput(INT, const double*, INT) noexcept { return 0; }
