// Objects added to sheets by the library tests.
#pragma once

#include <cstdint>
#include <memory>

#include "document/kestrolin_doc.h"
#include "schematic/draw_pin.h"

namespace library_test {

// The pin is finished before it joins the sheet: it no longer waits for a click, and its end point
// is updated. The pointer for Select is taken before AddObject receives the owning one.
inline void AddPin(CKestrolinDoc& sheet, const wchar_t* name, uint8_t part, bool selected = false) {
  auto pin = std::make_unique<CDrawPin>(&sheet);
  pin->name = name;
  pin->part = part;
  pin->awaitingFirstClick = false;
  pin->UpdateEndPoint();
  std::unique_ptr<CDrawingObject> object = std::move(pin);
  CDrawingObject* placed = object.get();
  sheet.AddObject(object);
  if (selected) sheet.Select(placed);
}

}  // namespace library_test
