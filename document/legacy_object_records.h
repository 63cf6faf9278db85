// The object records of the older binary sheets: for each record kind that
// holds a drawing object, how its body is read into a new object of the
// sheet.
#pragma once

#include <cstdint>
#include <memory>

class CDrawingObject;
class CKestrolinDoc;
class CStream;

// Makes the object of a record of kind `kind` and reads the record's body
// into it.
using LegacyObjectReader = std::unique_ptr<CDrawingObject> (*)(CKestrolinDoc& sheet, uint8_t kind,
                                                               CStream& stream);

// The reader of the object records of kind `kind`; null for a kind that
// holds no object.
LegacyObjectReader FindLegacyObjectRecord(uint8_t kind);
