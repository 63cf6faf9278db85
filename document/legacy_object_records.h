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

enum class LegacyRecordKind {
  kNone,        // no record of the format: it has no body
  kObject,      // an object record with its reader
  kUnreadable,  // an object record whose body this program cannot read yet
};

// What record kind `kind` is; for kObject, `reader` is set to its reader.
LegacyRecordKind FindLegacyObjectRecord(uint8_t kind, LegacyObjectReader& reader);
