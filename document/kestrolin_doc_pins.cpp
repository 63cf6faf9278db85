/*
 * Replaces the sheet's pin data: clears every object's tables, then adds each pin whose owner is
 * in the sheet.
 */
#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"

void CKestrolinDoc::ApplyPinAssignment(std::vector<PINDATA> pins) {
  for (const std::unique_ptr<CDrawingObject>& object : objects) object->ClearPinTables();
  for (const PINDATA& pin : pins) {
    CDrawingObject* component = pin.owner;
    if (Find(component) == objects.end()) continue;
    component->AddPinData(pin);
  }
}
