// The sheet element of design files, the clipboard and symbol drawings:
// the pieces the sheet writer puts before the objects, and the reader that
// dispatches the element's children to the sheet's records, its resource
// tables and new objects.
#pragma once

#include "document/kestrolin_doc.h"

class CXMLReader;
class CXMLWriter;
struct DesignOptions;

// One element per entry whose used mark is set, in table order: FONT,
// STYLE, FILL, IMAGE or SYMBOLDEF with the attribute id, then the entry.
void WriteFontEntriesXml(DesignOptions& options, CXMLWriter& writer);
void WriteStyleEntriesXml(DesignOptions& options, CXMLWriter& writer);
void WriteFillEntriesXml(DesignOptions& options, CXMLWriter& writer);
void WriteImageEntriesXml(DesignOptions& options, CXMLWriter& writer);
void WriteSymbolDefinitionsXml(DesignOptions& options, CXMLWriter& writer);
// The ORIGIN element of a sheet whose origin is set.
void WriteSheetOrigin(const CKestrolinDoc& sheet, CXMLWriter& writer);

// Reads one sheet element into `sheet`, appending the objects it makes to
// `out` (objects that read themselves as empty are dropped). With
// `rootRead` the caller has read the element's start tag; otherwise the
// next tag is read and must be "Kestrolin" or "HierarchicalSymbol", or a
// "KestrolinSheets" holding a "Kestrolin"; any other root reads nothing.
// Without `full` the sheet's name, details and grid are not read, nor its
// simulation and remote-link options. Answers whether `out` holds objects.
// An XML or file error is reported through the sheet's owner and ends the
// reading: what was read stays (in the sheet and in `out`), and `failed`,
// when given, is set.
bool ReadSheetXml(CKestrolinDoc& sheet, CXMLReader& reader, bool full,
                  CKestrolinDoc::ObjectList& out, bool rootRead, bool* failed = nullptr);
// A sheet element inside an element being read (a symbol's drawing in a
// design's SYMBOLDEF), its start tag just read: read as ReadSheetXml reads
// it without `full`, except that an XML or file error passes to the caller.
// The reading it was part of ends there and reports the error, once.
void ReadEnclosedSheetXml(CKestrolinDoc& sheet, CXMLReader& reader, CKestrolinDoc::ObjectList& out);
