// What a run lends a simulated component, and what the component gives back
// when the run ends.
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"

void CDrawingObject::SetHostServices(HostServices* services) { hostServices = services; }

void CDrawingObject::ReleaseHostTexts() { handedTexts.Release(); }
