/*
 * Turns a sheet into its XML element and back. Writing marks the resources the objects use, then
 * puts the tables ahead of the objects, so a front-to-back reading meets the tables first. Reading
 * finds the sheet's start tag, then hands each child to the sheet's own records or to a newly made
 * object. Records and tables change in the sheet at once, while objects gather in a separate list
 * that the caller adds to the sheet or drops. A design read ends in TakeLoadedObjects, which moves
 * that list into the sheet and updates selection, undo and titles.
 */
#include "document/sheet_element.h"

#include <cmath>

#include "document/framework_errors.h"
#include "document/grid_xml.h"
#include "document/sheet_object_factory.h"
#include "document/sheet_owner.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

namespace {

constexpr std::wstring_view kSheetsElement = L"KestrolinSheets";
constexpr std::wstring_view kSheetElement = L"Kestrolin";
constexpr std::wstring_view kHierarchicalSymbolElement = L"HierarchicalSymbol";

void WriteUsedEntries(CDocResource& head, std::wstring_view element, CKestrolinDoc* sheet,
                      CXMLWriter& writer) {
  for (CDocResource* entry = &head; entry != nullptr; entry = entry->Next()) {
    // The id written is the entry's own index, not a running count: with entries 0, 1 and 2 and
    // only 1 unused, the ids are 0 and 2.
    if (entry->used == 0) continue;
    writer.OpenTag(element);
    writer.AddAttribute(L"id", std::to_wstring(entry->index));
    entry->WriteXml(sheet, writer);
    writer.CloseTag();
  }
}

// NaN in either coordinate means that no origin is set, so a half-given position such as (5, NaN)
// counts as none.
bool HasOrigin(Point origin) { return !std::isnan(origin.x) && !std::isnan(origin.y); }

// Reads the children of the sheet element the reader has entered.
class SheetReader {
 public:
  SheetReader(CKestrolinDoc& sheet, CXMLReader& reader, bool full, CKestrolinDoc::ObjectList& out)
      : sheet(sheet), reader(reader), full(full), out(out) {}

  // ReadChild may leave a child unread, because it is unknown or not wanted without `full`; the
  // SkipElement that starts the next pass moves on from it. The loop ends when ReadTag finds no
  // further start tag.
  void ReadChildren() {
    std::wstring name;
    for (;;) {
      reader.SkipElement();
      reader.text.clear();
      if (!reader.ReadTag(name)) break;
      ReadChild(name);
    }
  }

  // Starts unset, so a symbol sheet read without an origin ends up with none. An origin lacking a
  // coordinate is stored here too, but a later one can still replace it.
  Point originSeen{NAN, NAN};

 private:
  void ReadChild(const std::wstring& name) {
    DesignOptions& options = sheet.options;
    if (name == L"DETAILS") {
      if (full) sheet.settings.ReadXml(reader, sheet.grid);
    } else if (name == L"NAME") {
      if (full) ReadXmlElementText(reader, sheet.name);
    } else if (name == L"GRID") {
      if (full) ReadGridXml(reader, sheet.grid);
    } else if (name == L"FONT") {
      ResourceSection().fonts.LoadXml(&sheet, reader);
    } else if (name == L"STYLE") {
      ResourceSection().styles.LoadXml(&sheet, reader);
    } else if (name == L"FILL") {
      ResourceSection().fills.LoadXml(&sheet, reader);
    } else if (name == L"META" || name == L"IMAGE") {
      ResourceSection().pictures.LoadXml(&sheet, reader);
    } else if (name == L"SYMBOLDEF") {
      // ResourceSection runs before the test, so a SYMBOLDEF counts as the first resource section
      // even when the sheet has no symbol table.
      if (ResourceSection().symbols) options.symbols->LoadXml(&sheet, reader);
    } else if (name == L"OPTIONS") {
      options.ReadXml(reader, full);
    } else if (name == object_kinds::kOrigin.element && HasOrigin(originSeen)) {
      // The first origin with both coordinates wins.
    } else if (const SheetObjectFactory make = FindSheetObjectFactory(name)) {
      ReadObject(make);
    }
  }

  // On the first resource section of the element, the entries of the
  // tables lose the file indices of an earlier read; pictures keep theirs.
  DesignOptions& ResourceSection() {
    DesignOptions& options = sheet.options;
    // Done once per sheet element: for FONT, STYLE, FONT the tables are untagged before the first
    // FONT, and the second must not wipe the indices just read.
    if (!resourceSeen) {
      resourceSeen = true;
      options.fonts.Untag();
      options.styles.Untag();
      options.fills.Untag();
      if (options.symbols) options.symbols->Untag();
    }
    return options;
  }

  void ReadObject(SheetObjectFactory make) {
    std::unique_ptr<CDrawingObject> object = make(sheet);
    object->ReadXml(reader);
    // An empty object is destroyed here, before the origin test, so it cannot set originSeen.
    if (object->IsEmpty()) return;
    // Must come before the move below, which leaves `object` null. The origin mark still joins the
    // list like other objects.
    if (object->IsOrigin()) originSeen = object->point1;
    out.push_back(std::move(object));
  }

  CKestrolinDoc& sheet;
  CXMLReader& reader;
  const bool full;
  CKestrolinDoc::ObjectList& out;
  bool resourceSeen = false;
};

// Reads up to the start tag of a sheet element; false when the next
// element is none. `enteredSheets` tells whether a KestrolinSheets element
// was entered on the way.
bool ReadSheetStart(CXMLReader& reader, bool& enteredSheets) {
  std::wstring name;
  reader.SkipElement();
  reader.text.clear();
  bool isStart = reader.ReadTag(name);
  if (isStart && name == kSheetsElement) {
    reader.EnterElement();
    enteredSheets = true;
    // Passes over the container's other children up to the first sheet element. A
    // HierarchicalSymbol is accepted as a root but not in here; if the container ends first,
    // isStart is false.
    for (;;) {
      reader.SkipElement();
      reader.text.clear();
      isStart = reader.ReadTag(name);
      if (!isStart || name == kSheetElement) break;
    }
  }
  return isStart && (name == kSheetElement || name == kHierarchicalSymbolElement);
}

// The sheet element, its start tag read already with `rootRead`; false
// when there is none. Errors pass.
bool ReadSheetElement(CXMLReader& reader, SheetReader& children, bool rootRead) {
  bool enteredSheets = false;
  if (!rootRead && !ReadSheetStart(reader, enteredSheets)) return false;
  reader.EnterElement();
  children.ReadChildren();
  reader.LeaveElement();
  // Each EnterElement needs its LeaveElement: one for the sheet, and a second when a container was
  // entered around it.
  if (enteredSheets) reader.LeaveElement();
  return true;
}

}  // namespace

void WriteFontEntriesXml(DesignOptions& options, CXMLWriter& writer) {
  WriteUsedEntries(options.fonts, L"FONT", options.sheet, writer);
}

void WriteStyleEntriesXml(DesignOptions& options, CXMLWriter& writer) {
  WriteUsedEntries(options.styles, L"STYLE", options.sheet, writer);
}

void WriteFillEntriesXml(DesignOptions& options, CXMLWriter& writer) {
  WriteUsedEntries(options.fills, L"FILL", options.sheet, writer);
}

void WriteImageEntriesXml(DesignOptions& options, CXMLWriter& writer) {
  WriteUsedEntries(options.pictures, L"IMAGE", options.sheet, writer);
}

void WriteSymbolDefinitionsXml(DesignOptions& options, CXMLWriter& writer) {
  if (options.symbols) WriteUsedEntries(*options.symbols, L"SYMBOLDEF", options.sheet, writer);
}

void WriteSheetOrigin(const CKestrolinDoc& sheet, CXMLWriter& writer) {
  const Point origin = sheet.options.sheetOrigin;
  if (!HasOrigin(origin)) return;
  writer.OpenTag(object_kinds::kOrigin.element);
  writer.AddAttribute(L"pos", XmlPointText(origin.x, origin.y));
  writer.CloseTag();
}

bool ReadSheetXml(CKestrolinDoc& sheet, CXMLReader& reader, bool full,
                  CKestrolinDoc::ObjectList& out, bool rootRead, bool* failed) {
  SheetReader children(sheet, reader, full, out);
  bool isSheet = true;
  // When an error cuts the lambda short, isSheet keeps its initial true, so `read` has to be
  // tested first.
  const bool read = ReportFrameworkErrors(
      sheet.owner, [&] { isSheet = ReadSheetElement(reader, children, rootRead); });
  if (!read) {
    if (failed != nullptr) *failed = true;
    return false;
  }
  if (!isSheet) return false;
  // Assigned even when no origin was found, which clears an earlier one. A failed reading returns
  // above and keeps the old origin.
  if (sheet.IsSymbolSheet()) sheet.options.sheetOrigin = children.originSeen;
  // False also for a sheet read without error that holds no objects; `failed` tells the two cases
  // apart.
  return !out.empty();
}

void ReadEnclosedSheetXml(CKestrolinDoc& sheet, CXMLReader& reader, CKestrolinDoc::ObjectList& out) {
  SheetReader children(sheet, reader, false, out);
  // With the start tag already read this cannot answer false, so the result is not needed.
  ReadSheetElement(reader, children, true);
  if (sheet.IsSymbolSheet()) sheet.options.sheetOrigin = children.originSeen;
}

void CKestrolinDoc::WriteSheetXml(CXMLWriter& writer, const ObjectRefs& list, bool full,
                                  bool selectedOnly, bool withResources, bool noOrigin) {
  writer.OpenTag(GetXmlElementName());
  if (full) {
    WriteXmlTextElement(writer, L"NAME", name);
    writer.OpenTag(L"DETAILS");
    settings.WriteXml(writer);
    WriteGridXml(grid, writer);
    writer.CloseTag();
  }
  if (withResources) {
    // Has to precede the table writers, which skip entries without a used mark. The whole list is
    // marked, even when selectedOnly leaves some of its objects out below.
    for (const auto& object : list) object->MarkResourcesUsed();
    WriteFontEntriesXml(options, writer);
    WriteStyleEntriesXml(options, writer);
    WriteFillEntriesXml(options, writer);
    WriteImageEntriesXml(options, writer);
  }
  if (full) {
    WriteSymbolDefinitionsXml(options, writer);
    options.WriteXml(writer);
  }
  if (!noOrigin) WriteSheetOrigin(*this, writer);
  // List order is kept. Origin marks are written here only with `noOrigin` set and `full` not set;
  // in other cases they are skipped, and WriteSheetOrigin writes the position when `noOrigin` is
  // not set.
  for (const auto& object : list) {
    // An origin mark goes out as itself only in a symbol's part drawing.
    if (object->GetType() == object_kinds::kOrigin.typeCode && (full || !noOrigin)) continue;
    if (selectedOnly && !IsSelected(object)) continue;
    object->WriteXml(writer);
  }
  writer.CloseTag();
}

bool CKestrolinDoc::ReadXmlFile(CXMLReader& reader, bool* failed) {
  ObjectList read;
  bool error = false;
  const bool gotObjects = ReadSheetXml(*this, reader, true, read, true, &error);
  // After an XML error the sheet keeps its name, settings and resources but
  // takes none of the objects read before it.
  if (error) read.clear();
  return TakeLoadedObjects(read, gotObjects, error, failed);
}

bool CKestrolinDoc::TakeLoadedObjects(ObjectList& read, bool gotObjects, bool error,
                                      bool* failed) {
  // Nothing read and no error leaves the sheet as it is and does not touch `failed`. An error goes
  // on, since the name or settings may have changed already.
  if (!gotObjects && !error) return false;
  // Moves the objects behind those already in the sheet and leaves `read` empty.
  objects.splice(objects.end(), read);
  ClearSelection();
  // The modified flag and the undo entry are left alone after an error, during a replay, or for a
  // sheet without an owner.
  if (owner != nullptr && !error && replayCounter == 0) {
    owner->SetModifiedFlag(0);
    RecordUndo(UndoEntry::kModified, nullptr);
  }
  RefreshTitles();
  if (error && failed != nullptr) *failed = true;
  return !error;
}
