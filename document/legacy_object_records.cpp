// One row per object record kind of the older binary sheets.
#include "document/legacy_object_records.h"

#include <type_traits>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_method.h"
#include "schematic/draw_no_connect.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_power.h"
#include "schematic/draw_square.h"
#include "schematic/draw_tag.h"
#include "schematic/draw_text.h"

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

// The records whose class has a reader per record form: the object made
// with the reading constructor reads the body with `Read`.
template <typename Object, int (Object::*Read)(CStream&)>
std::unique_ptr<CDrawingObject> ReadByOlderReader(CKestrolinDoc& sheet, uint8_t, CStream& stream) {
  auto object = std::make_unique<Object>(&sheet);
  ((*object).*Read)(stream);
  return object;
}

// Labels of the three record forms: one reader told the form.
std::unique_ptr<CDrawingObject> ReadLabel(CKestrolinDoc& sheet, uint8_t kind, CStream& stream) {
  auto label = std::make_unique<CDrawLabel>(&sheet);
  label->LoadBinaryKind(stream, kind);
  return label;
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
  LegacyObjectReader reader;
};

constexpr ObjectRecord kObjectRecords[] = {
    // Texts and bus names.
    {15, ReadByLoadBinary<CDrawText>}, {34, ReadByLoadBinary<CDrawText>},
    {39, ReadByLoadBinary<CDrawText>}, {137, ReadByLoadBinary<CDrawText>},
    {139, ReadByLoadBinary<CDrawText>},
    // No-connect mark, junction.
    {16, ReadByLoadBinary<CDrawNoConnect>}, {17, ReadByLoadBinary<CDrawJunction>},
    // Net labels.
    {18, ReadLabel}, {25, ReadLabel}, {138, ReadLabel},
    // Wires (the sheet's default wire style) and buses (style 0).
    {19, ReadByLoadBinary<CDrawLine>}, {20, ReadByLoadBinary<CDrawLine>},
    // Placed components of the four record forms.
    {21, ReadByOlderReader<CDrawMethod, &CDrawMethod::LoadBinaryV1>},
    {26, ReadByOlderReader<CDrawMethod, &CDrawMethod::LoadBinaryV2>},
    {27, ReadByOlderReader<CDrawMethod, &CDrawMethod::LoadBinaryV3>},
    {50, ReadByOlderReader<CDrawMethod, &CDrawMethod::LoadBinary>},
    // Power symbols, pins of the two record forms, bus entries.
    {22, ReadByLoadBinary<CDrawPower>}, {23, ReadByOlderReader<CDrawPin, &CDrawPin::LoadBinaryOld>},
    {28, ReadByLoadBinary<CDrawPin>}, {24, ReadByLoadBinary<CDrawBusSlash>},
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

LegacyObjectReader FindLegacyObjectRecord(uint8_t kind) {
  for (const ObjectRecord& record : kObjectRecords)
    if (record.kind == kind) return record.reader;
  return nullptr;
}
