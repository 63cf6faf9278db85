// One line per object kind: its element name (from the kind register) and
// the object the sheet reader makes for it.
#include "document/sheet_object_factory.h"

#include <map>

#include "document/kestrolin_doc.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_no_connect.h"
#include "schematic/draw_power.h"
#include "schematic/draw_text.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

namespace {

template <typename Object>
std::unique_ptr<CDrawingObject> Make(CKestrolinDoc& sheet) {
  return std::make_unique<Object>(&sheet);
}

template <int32_t kind>
std::unique_ptr<CDrawingObject> MakeLine(CKestrolinDoc& sheet) {
  return std::make_unique<CDrawLine>(&sheet, kind);
}

template <int32_t kind>
std::unique_ptr<CDrawingObject> MakeText(CKestrolinDoc& sheet) {
  return std::make_unique<CDrawText>(&sheet, kind);
}

const std::map<std::wstring_view, SheetObjectFactory>& Factories() {
  static const std::map<std::wstring_view, SheetObjectFactory> factories = {
      {object_kinds::kBusSlash.element, Make<CDrawBusSlash>},
      {object_kinds::kJunction.element, Make<CDrawJunction>},
      {object_kinds::kNoConnect.element, Make<CDrawNoConnect>},
      {object_kinds::kWire.element, MakeLine<object_kinds::kWire.typeCode>},
      {object_kinds::kBus.element, MakeLine<object_kinds::kBus.typeCode>},
      {object_kinds::kLine.element, MakeLine<object_kinds::kLine.typeCode>},
      {object_kinds::kPower.element, Make<CDrawPower>},
      {object_kinds::kLabel.element, Make<CDrawLabel>},
      {object_kinds::kText.element, MakeText<CDrawText::kText>},
      {object_kinds::kBusName.element, MakeText<CDrawText::kBusName>},
  };
  return factories;
}

}  // namespace

SheetObjectFactory FindSheetObjectFactory(std::wstring_view element) {
  const auto& factories = Factories();
  const auto found = factories.find(element);
  return found != factories.end() ? found->second : nullptr;
}
