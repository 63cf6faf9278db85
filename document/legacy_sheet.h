// The entry point of every load that may meet the older binary form of a
// sheet: a stream that starts with the older header is read record by
// record; any other is read as a sheet element.
#pragma once

#include "document/kestrolin_doc.h"

class CStream;

// Reads one sheet from `stream` into `sheet`, appending the objects it
// makes to `out` (objects that read themselves as empty are dropped).
// Without the older header the stream is read from where it was as a sheet
// element (ReadSheetXml, its start tag not yet read). `full` lets the title
// block's grid and the grid and unit options of the older records into the
// sheet; resources and title blocks are always taken. A stream that ends
// before the end record, or a record this program cannot read, stops the
// reading with a report through the sheet's owner; the objects read before
// stay in `out`, and `failed` (when given) is set. Answers whether `out`
// holds objects.
bool ReadLegacySheet(CKestrolinDoc& sheet, CStream& stream, bool full,
                     CKestrolinDoc::ObjectList& out, bool* failed = nullptr);
