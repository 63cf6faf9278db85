// One line per object kind: its element name (from the kind register) and
// the object the sheet reader makes for it. A kind whose reading state
// depends on the sheet (a wire starts with the sheet's default line style
// of its type) gives a lambda instead of Make.
#include "document/sheet_object_factory.h"

#include <map>

#include "document/kestrolin_doc.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_method.h"
#include "schematic/draw_no_connect.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_origin.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/draw_square.h"
#include "schematic/draw_tag.h"
#include "schematic/draw_text.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

namespace {

using Made = std::unique_ptr<CDrawingObject>;

// The object of a kind whose reading constructor takes the sheet and fixed
// arguments.
template <typename Kind, auto... arguments>
Made Make(CKestrolinDoc& sheet) {
  return std::make_unique<Kind>(&sheet, arguments...);
}

const std::map<std::wstring_view, SheetObjectFactory>& Factories() {
  using namespace object_kinds;
  static const std::map<std::wstring_view, SheetObjectFactory> factories = {
      {kTag.element, &Make<CDrawTag>},
      {kMetaFile.element, &Make<CDrawMetaFile>},
      {kOrigin.element, &Make<CDrawOrigin>},
      {kRectangle.element, &Make<CDrawSquare, kRectangle.typeCode>},
      {kNoteText.element, &Make<CDrawNoteText, kNoteText.typeCode>},
      {kEllipse.element, &Make<CDrawSquare, kEllipse.typeCode>},
      {kPin.element, &Make<CDrawPin>},
      {kMethod.element, &Make<CDrawMethod>},
      {kPolygon.element, &Make<CDrawPolygon, 43>},
      {kBusSlash.element, &Make<CDrawBusSlash>},
      {kJunction.element, &Make<CDrawJunction>},
      {kNoConnect.element, &Make<CDrawNoConnect>},
      {kWire.element, &Make<CDrawLine, kWire.typeCode>},
      {kBus.element, &Make<CDrawLine, kBus.typeCode>},
      {kLine.element, &Make<CDrawLine, kLine.typeCode>},
      {kPower.element, &Make<CDrawPower>},
      {kLabel.element, &Make<CDrawLabel>},
      {kText.element, &Make<CDrawText, kText.typeCode>},
      {kBusName.element, &Make<CDrawText, kBusName.typeCode>},
  };
  return factories;
}

}  // namespace

SheetObjectFactory FindSheetObjectFactory(std::wstring_view element) {
  const auto& factories = Factories();
  const auto found = factories.find(element);
  return found != factories.end() ? found->second : nullptr;
}
