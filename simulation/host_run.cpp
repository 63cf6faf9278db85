// What a run lends a simulated component, and what the component gives back
// when the run ends.
#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"

namespace {

// The period of a sheet's new options.
constexpr INT kDefaultPeriodInterval = 1000;

}  // namespace

void CDrawingObject::SetHostServices(HostServices* services) { Host().hostServices = services; }

void CDrawingObject::ReleaseHostTexts() { Host().handedTexts.Release(); }

// The sheet's period in force: after the models were loaded, the bucket of
// the smallest period a model asked for.
INT CDrawingObject::GetPeriodInterval() {
  return document != nullptr ? document->options.SimPeriodInterval : kDefaultPeriodInterval;
}
