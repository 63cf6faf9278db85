// One row per object record kind of the older binary sheets.
#include "document/legacy_object_records.h"

#include <type_traits>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_square.h"
#include "schematic/draw_tag.h"

namespace {

// The object of the record's kind (when its class has kinds) reads its own
// body.
template <typename Object>
std::unique_ptr<CDrawingObject> ReadByLoadBinary(CKestrolinDoc& sheet, uint8_t kind,
                                                 CStream& stream) {
  std::unique_ptr<Object> object;
  if constexpr (std::is_constructible_v<Object, CKestrolinDoc*, int32_t>)
    object = std::make_unique<Object>(&sheet, kind);
  else
    object = std::make_unique<Object>(&sheet);
  object->LoadBinary(stream);
  return object;
}

// Ellipses (35, 40, 44) and rectangles (36, 41, 45) of older versions: the
// two corners, then a pen width byte (41) or a line-style id (44, 45); the
// others draw with a thin solid black line. None is filled.
std::unique_ptr<CDrawingObject> ReadOldBox(CKestrolinDoc& sheet, uint8_t kind, CStream& stream) {
  const bool ellipse = kind == 35 || kind == 40 || kind == 44;
  auto box = std::make_unique<CDrawSquare>(
      &sheet, ellipse ? CDrawSquare::kEllipse : CDrawSquare::kRectangle);
  box->CDrawingObject::LoadBinary(stream);
  ListOfStyles& styles = sheet.options.styles;
  if (kind == 44 || kind == 45) {
    uint16_t stored = 0;
    ReadStreamUInt16(stream, stored);
    box->lineStyleIndex = styles.MapFileIndex(static_cast<int16_t>(stored));
  } else {
    uint8_t width = 1;
    if (kind == 41) stream.Read(&width, 1);
    box->lineStyleIndex = AddLineStyle(styles, PENDATA{0, width, 0});
  }
  box->fillStyleIndex = 0;
  return box;
}

struct ObjectRecord {
  uint8_t kind;
  // Null while the kind's object cannot read its body.
  LegacyObjectReader reader;
};

constexpr ObjectRecord kObjectRecords[] = {
    // Texts and bus names.
    {15, nullptr}, {34, nullptr}, {39, nullptr}, {137, nullptr}, {139, nullptr},
    // No-connect mark, junction.
    {16, nullptr}, {17, nullptr},
    // Net labels.
    {18, nullptr}, {25, nullptr}, {138, nullptr},
    // Wires and buses.
    {19, nullptr}, {20, nullptr},
    // Placed components, power symbols, pins, bus entries.
    {21, nullptr}, {26, nullptr}, {27, nullptr}, {50, nullptr}, {22, nullptr}, {23, nullptr},
    {28, nullptr}, {24, nullptr},
    // Polygons.
    {32, ReadByLoadBinary<CDrawPolygon>}, {33, ReadByLoadBinary<CDrawPolygon>},
    {37, ReadByLoadBinary<CDrawPolygon>}, {38, ReadByLoadBinary<CDrawPolygon>},
    {42, ReadByLoadBinary<CDrawPolygon>}, {43, ReadByLoadBinary<CDrawPolygon>},
    {46, ReadByLoadBinary<CDrawPolygon>}, {51, ReadByLoadBinary<CDrawPolygon>},
    // Ellipses and rectangles.
    {35, ReadOldBox}, {36, ReadOldBox}, {40, ReadOldBox}, {41, ReadOldBox}, {44, ReadOldBox},
    {45, ReadOldBox}, {135, ReadByLoadBinary<CDrawSquare>}, {136, ReadByLoadBinary<CDrawSquare>},
    // Pictures and tags.
    {47, ReadByLoadBinary<CDrawMetaFile>}, {48, ReadByLoadBinary<CDrawTag>},
    // Note boxes.
    {64, ReadByLoadBinary<CDrawNoteText>},
};

}  // namespace

LegacyRecordKind FindLegacyObjectRecord(uint8_t kind, LegacyObjectReader& reader) {
  for (const ObjectRecord& record : kObjectRecords) {
    if (record.kind != kind) continue;
    if (record.reader == nullptr) return LegacyRecordKind::kUnreadable;
    reader = record.reader;
    return LegacyRecordKind::kObject;
  }
  return LegacyRecordKind::kNone;
}
