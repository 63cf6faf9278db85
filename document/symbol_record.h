// A symbol definition: the drawing and the named properties of a component
// symbol as one sheet holds it. Placed components refer to a definition of
// their sheet's symbol table by index and draw, measure and hit-test
// themselves from its cache of prepared part graphics: for each part and
// power-pin setting, copies of the part's objects moved so that the part's
// reference point lies at the origin, with the part's size and anchor.
//
// A definition is made from a library entry (whose drawing Load reads), read
// from a design file's SYMBOLDEF element (the symbol XML), read from the
// older binary format, or made as a sheet's "No Symbol Defined" placeholder.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/list_of_symbols.h"
#include "schematic/symbol_field.h"

class CDrawingObject;

// Borrowed pointers to drawing objects, in drawing order.
using DrawingObjectList = std::vector<CDrawingObject*>;
// Drawing objects owned by the list, in drawing order.
using OwnedObjectList = std::list<std::unique_ptr<CDrawingObject>>;

// The properties of a definition, as the library entry it came from has them.
struct SymbolNameRecord {
  std::wstring Name;
  std::wstring Reference;  // for example "U?"
  std::wstring Description;
  int32_t ShowName = 0;
  int32_t ShowRef = 0;
  std::vector<SymbolField> Attributes;
};

// Ordered by part, then by power.
struct PartGraphicsKey {
  uint8_t power = 0;  // 1: the hidden power pins are shown
  int32_t part = 0;

  friend bool operator<(const PartGraphicsKey& a, const PartGraphicsKey& b) {
    return a.part != b.part ? a.part < b.part : a.power < b.power;
  }
};

// One part's prepared graphics. An entry without objects holds only a
// reference point read from a file; the first build of its part replaces it.
struct PartGraphics {
  // The point of the part's drawing that becomes the origin.
  Point refPoint;
  // (smallest x - largest x, smallest y - largest y) after the move: zero or
  // negative.
  Point size;
  // The part's origin mark after the move; NaN, NaN without one.
  Point anchor;
  OwnedObjectList objects;
};

class CSymbolRecord : public CSymbolDefinition {
 public:
  CSymbolRecord();
  ~CSymbolRecord() override;
  CSymbolRecord(const CSymbolRecord&) = delete;
  CSymbolRecord& operator=(const CSymbolRecord&) = delete;

  // The same name and byte-identical symbol XML without reference points.
  virtual bool IsEqual(const CSymbolRecord& other) const;
  virtual bool IsDifferent(const CSymbolRecord& other) const;

  std::wstring GetName() const override;
  bool IsEqual(const CSymbolDefinition& other) const override;
  // The symbol XML inside the element the caller has open; the reference
  // points of part 0 only when `withRefPoints`.
  void WriteXml(CXMLWriter& writer, bool withRefPoints) const override;
  // The symbol XML of the element the reader has entered, children in any
  // order; the reader's and the drawing's exceptions pass.
  void ReadXml(CKestrolinDoc* sheet, CXMLReader& reader) override;
  // The older binary body: name, description, reference, parts per package,
  // a count text packing the field count and the ShowRef and ShowName
  // flags, the fields, then the drawing.
  void ReadBinary(CKestrolinDoc* sheet, CStream& stream) override;

  // Only the drawing, from an older binary sheet or symbol XML; never
  // throws: any failure answers false.
  bool Load(CKestrolinDoc* sheet, CStream& stream);

  // The prepared objects of a part (borrowed: the cache keeps them); always
  // true, with no objects (and size (0, 0)) when the definition has no
  // drawing.
  bool GetPartGraphics(int32_t part, bool power, DrawingObjectList& out);
  Point GetPartSize(int32_t part, bool power);
  Point GetPartAnchor(int32_t part, bool power);
  // Builds and caches one part's graphics from copies of its symbol sheet's
  // objects; `out` receives them. A part beyond the symbol sheets takes the
  // first sheet without the pins of other parts.
  void BuildPartGraphics(CKestrolinDoc* cloneSheet, DrawingObjectList& out,
                         const PartGraphicsKey& key);
  // The size rule of PartGraphics, leaving out hidden power pins of design
  // sheets.
  static Point MeasureExtent(const DrawingObjectList& objects);
  // Marks the resource entries that the objects of every part's drawing
  // refer to: the definition is written whole, so the fonts, styles, fills
  // and pictures of the parts no component shows must be written too.
  void MarkResourcesUsed() const;

  SymbolNameRecord nameRecord;
  std::map<PartGraphicsKey, PartGraphics> partCache;
  // Carried unchanged from the file; nothing makes or reads it.
  std::wstring guid;
  // The definition's index in the library it came from; -1 for others.
  int32_t librarySymbolIndex = -1;
  uint8_t partsPerPackage = 1;
  // The sheet whose resource tables the drawing's objects use.
  CKestrolinDoc* ownerSheet = nullptr;
  // The drawing: one object list per part.
  std::vector<OwnedObjectList> symbolSheets;

 private:
  // The KestrolinSheets element: one sheet element per symbol sheet.
  void WriteDrawingXml(CXMLWriter& writer) const;
  // A child of the symbol XML that holds the drawing: a single Kestrolin
  // element (one symbol sheet) or KestrolinSheets; other children are
  // skipped.
  void ReadDrawingXml(CKestrolinDoc* sheet, CXMLReader& reader, const std::wstring& name);
  // The cache entry of `key` when it holds objects.
  PartGraphics* BuiltEntry(const PartGraphicsKey& key);
  // The entry of `key`, built on demand as GetPartSize and GetPartAnchor
  // need it; null when there is nothing to build from.
  PartGraphics* MeasuredEntry(int32_t part, bool power);
};

// The class of the definitions sheets hold.
class CDesignFileSymbol : public CSymbolRecord {
 public:
  std::unique_ptr<CSymbolDefinition> NewDefinition() const override;
};
