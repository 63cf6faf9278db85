/*
 * Adapts one EStrobeMaster to the simulator's model interface. Initialize, Setup and StepProcess
 * hand their work to master_, while drawing, refreshing and the component pointer come from the
 * frame that master_ owns. The class itself adds just the layout and the redraw period.
 */
#include "models/Interface/EStrobeBusMasterC/estrobe_bus_master_c.h"

#include "models/common/model_exports.h"

namespace {

constexpr models::EStrobeMaster::Layout kLayout = {20, 106, true};

constexpr INT kPeriod = 100;

}  // namespace

CEStrobeBusMasterC::CEStrobeBusMasterC() : master_(kLayout) {}

CDSIMMODEL* CEStrobeBusMasterC::GetSelf() noexcept { return this; }

ICOMPONENT* CEStrobeBusMasterC::GetComponent() noexcept { return master_.frame().component; }

// Works together with IntervalProcess: this sets the period, and the 1 returned there asks for the
// redraw.
INT CEStrobeBusMasterC::GetInterval(INT) noexcept { return kPeriod; }

// The panel is redrawn every period.
BOOL CEStrobeBusMasterC::IntervalProcess(INT) noexcept { return 1; }

BOOL CEStrobeBusMasterC::Initialize(ICOMPONENT* component, INT) noexcept {
  master_.Initialize(component);
  return TRUE;
}

BOOL CEStrobeBusMasterC::Setup(INT) noexcept {
  master_.Setup();
  return TRUE;
}

// Step's result goes back unchanged, so master_ alone decides what a step reports.
INT CEStrobeBusMasterC::StepProcess(INT, INT) noexcept { return master_.Step(); }

void CEStrobeBusMasterC::Reserved() noexcept {}

INT CEStrobeBusMasterC::Reserved2() noexcept { return 0; }

void* CEStrobeBusMasterC::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CEStrobeBusMasterC::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CEStrobeBusMasterC::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CEStrobeBusMasterC>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CEStrobeBusMasterC>(model); }
