// One line per object kind: its element name (from the kind register) and
// the object the sheet reader makes for it.
#include "document/sheet_object_factory.h"

#include <map>

#include "document/kestrolin_doc.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_square.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

namespace {

const std::map<std::wstring_view, SheetObjectFactory>& Factories() {
  static const std::map<std::wstring_view, SheetObjectFactory> factories = {
      {object_kinds::kPolygon.element,
       [](CKestrolinDoc& sheet) -> std::unique_ptr<CDrawingObject> {
         return std::make_unique<CDrawPolygon>(&sheet, 43);
       }},
      {object_kinds::kRectangle.element,
       [](CKestrolinDoc& sheet) -> std::unique_ptr<CDrawingObject> {
         return std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
       }},
      {object_kinds::kEllipse.element,
       [](CKestrolinDoc& sheet) -> std::unique_ptr<CDrawingObject> {
         return std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kEllipse);
       }},
      {object_kinds::kNoteText.element,
       [](CKestrolinDoc& sheet) -> std::unique_ptr<CDrawingObject> {
         return std::make_unique<CDrawNoteText>(&sheet, object_kinds::kNoteText.typeCode);
       }},
  };
  return factories;
}

}  // namespace

SheetObjectFactory FindSheetObjectFactory(std::wstring_view element) {
  const auto& factories = Factories();
  const auto found = factories.find(element);
  return found != factories.end() ? found->second : nullptr;
}
