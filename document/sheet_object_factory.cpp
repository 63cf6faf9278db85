// One line per object kind: its element name (from the kind register) and
// the object the sheet reader makes for it. A kind whose reading state
// depends on the sheet (a wire starts with the sheet's default line style
// of its type) gives a lambda instead of Make.
#include "document/sheet_object_factory.h"

#include <map>

#include "document/kestrolin_doc.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_origin.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_square.h"
#include "schematic/draw_tag.h"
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
  };
  return factories;
}

}  // namespace

SheetObjectFactory FindSheetObjectFactory(std::wstring_view element) {
  const auto& factories = Factories();
  const auto found = factories.find(element);
  return found != factories.end() ? found->second : nullptr;
}
