#include "models/Interface/EStrobeBusMasterA/estrobe_bus_master_a.h"

#include "models/common/model_exports.h"

namespace {

// ESTROBE_BUS_MASTER_VARIANT picks the library: 0 EStrobeBusMasterA,
// 1 EStrobeBusMasterB.
struct Variant {
  models::EStrobeMaster::Layout layout;
  BOOL repaint_every_period;
};

constexpr Variant kVariants[] = {
    {{4, 109, false}, 0},
    {{20, 106, false}, 1},
};

constexpr const Variant& kVariant = kVariants[ESTROBE_BUS_MASTER_VARIANT];

constexpr INT kPeriod = 100;

}  // namespace

CEStrobeBusMasterA::CEStrobeBusMasterA() : master_(kVariant.layout) {}

CDSIMMODEL* CEStrobeBusMasterA::GetSelf() noexcept { return this; }

ICOMPONENT* CEStrobeBusMasterA::GetComponent() noexcept { return master_.frame().component; }

INT CEStrobeBusMasterA::GetInterval(INT) noexcept { return kPeriod; }

BOOL CEStrobeBusMasterA::IntervalProcess(INT) noexcept { return kVariant.repaint_every_period; }

BOOL CEStrobeBusMasterA::Initialize(ICOMPONENT* component, INT) noexcept {
  master_.Initialize(component);
  return TRUE;
}

BOOL CEStrobeBusMasterA::Setup(INT) noexcept {
  master_.Setup();
  return TRUE;
}

INT CEStrobeBusMasterA::StepProcess(INT, INT) noexcept { return master_.Step(); }

void CEStrobeBusMasterA::Reserved() noexcept {}

INT CEStrobeBusMasterA::Reserved2() noexcept { return 0; }

void* CEStrobeBusMasterA::Draw(void*, void*, void*) noexcept { return master_.frame().Draw(); }

BOOL CEStrobeBusMasterA::Refresh(INT) noexcept { return master_.frame().Refresh(*this); }

INT CEStrobeBusMasterA::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CEStrobeBusMasterA>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CEStrobeBusMasterA>(model); }
