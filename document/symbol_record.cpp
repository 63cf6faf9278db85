/*
 * Keeps a symbol's texts and drawings, reads them from XML or the older binary form, and builds
 * the graphics of one part on demand. The drawings in symbolSheets are the source; partCache
 * holds, by power and part, detached copies moved to the part's reference point, with their size
 * and anchor. An entry without objects counts as not built, which is how a reference point read
 * from a file waits for the build that uses it. Drawings are written through ownerSheet, so a read
 * has to set it first.
 */
#include "document/symbol_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/kestrolin_doc.h"
#include "document/legacy_file_header.h"
#include "document/legacy_sheet.h"
#include "document/sheet_element.h"
#include "document/stream.h"
#include "document/stream_memory.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/draw_pin.h"
#include "schematic/object_kinds.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint8_t kHiddenPowerPin = 4;

void WriteTextElement(CXMLWriter& writer, std::wstring_view name, const std::wstring& text) {
  writer.OpenTag(name);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void WriteTypedTextElement(CXMLWriter& writer, std::wstring_view name, int32_t type,
                           const std::wstring& text) {
  writer.OpenTag(name);
  WriteXmlTypeAttribute(writer, type);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void ReadTypedTextElement(CXMLReader& reader, int32_t& type, std::wstring& text) {
  // Cleared first, so that an element without the attribute gives type 0 and not the value of an
  // earlier one.
  type = 0;
  ReadXmlIntAttribute(reader, L"type", type);
  ReadXmlElementText(reader, text);
}

// The symbol XML written for comparison: the declaration line, then the
// definition without reference points.
void WriteComparable(const CSymbolRecord& record, CStreamMemory& stream) {
  CXMLWriter writer(stream);
  writer.WriteRaw(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  // Reference points come from partCache, which fills as parts are asked for, so including them
  // would make equal symbols differ by how they had been used.
  record.WriteXml(writer, false);
}

// Suppresses adding to a sheet while copies are made, so that they stay
// detached.
class AddSuppression {
 public:
  explicit AddSuppression(CKestrolinDoc* sheet) : sheet(sheet) {
    // `saved` starts at 1, so one swap both sets the sheet's flag and keeps its old value. Nested
    // guards on one sheet unwind in order: the inner one puts back 1, the outer one the original.
    if (sheet != nullptr) std::swap(saved, sheet->addSuppressed);
  }
  ~AddSuppression() {
    if (sheet != nullptr) sheet->addSuppressed = saved;
  }
  // A copied guard would restore the flag a second time, possibly after someone else had set it.
  AddSuppression(const AddSuppression&) = delete;
  AddSuppression& operator=(const AddSuppression&) = delete;

 private:
  CKestrolinDoc* sheet;
  int32_t saved = 1;
};

bool IsPin(const CDrawingObject& object) { return object.GetType() == object_kinds::kPin.typeCode; }

constexpr std::wstring_view kSheetsElement = L"KestrolinSheets";
constexpr std::wstring_view kSheetElement = L"Kestrolin";

}  // namespace

CSymbolRecord::CSymbolRecord() = default;

CSymbolRecord::~CSymbolRecord() = default;

std::wstring CSymbolRecord::GetName() const { return nameRecord.Name; }

bool CSymbolRecord::IsEqual(const CSymbolRecord& other) const {
  // Settles the common difference without writing two symbols out as XML.
  if (nameRecord.Name != other.nameRecord.Name) return false;
  CStreamMemory mine;
  CStreamMemory theirs;
  WriteComparable(*this, mine);
  WriteComparable(other, theirs);
  return mine.IsEqual(theirs);
}

bool CSymbolRecord::IsDifferent(const CSymbolRecord& other) const { return !IsEqual(other); }

bool CSymbolRecord::IsEqual(const CSymbolDefinition& other) const {
  const auto* record = dynamic_cast<const CSymbolRecord*>(&other);
  return record != nullptr && IsEqual(*record);
}

void CSymbolRecord::WriteXml(CXMLWriter& writer, bool withRefPoints) const {
  WriteTypedTextElement(writer, L"NAME", nameRecord.ShowName, nameRecord.Name);
  WriteTypedTextElement(writer, L"REF", nameRecord.ShowRef, nameRecord.Reference);
  WriteTextElement(writer, L"DESCRIPTION", nameRecord.Description);
  WriteXmlByteElement(writer, L"PPP", partsPerPackage);
  WriteTextElement(writer, L"GUID", guid);
  for (const SymbolField& field : nameRecord.Attributes) field.WriteXml(writer);
  if (withRefPoints) {
    for (const auto& [key, entry] : partCache) {
      // Entries of part 0 alone are written, one for each power value present.
      if (key.part != 0) continue;
      writer.OpenTag(L"REF_POINT");
      writer.AddAttribute(L"power", platform::FormatW(L"%d", key.power));
      writer.AddAttribute(L"part", platform::FormatW(L"%d", key.part));
      writer.AddAttribute(L"pos", XmlPointText(entry.refPoint.x, entry.refPoint.y));
      writer.CloseTag();
    }
  }
  WriteDrawingXml(writer);
}

void CSymbolRecord::ReadXml(CKestrolinDoc* sheet, CXMLReader& reader) {
  ownerSheet = sheet;
  std::wstring name;
  for (;;) {
    // Each round first leaves the element handled before and empties the text buffer, so that one
    // element's text does not run into the next.
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    if (name == L"NAME") {
      ReadTypedTextElement(reader, nameRecord.ShowName, nameRecord.Name);
    } else if (name == L"REF") {
      ReadTypedTextElement(reader, nameRecord.ShowRef, nameRecord.Reference);
    } else if (name == L"DESCRIPTION") {
      ReadXmlElementText(reader, nameRecord.Description);
    } else if (name == L"GUID") {
      ReadXmlElementText(reader, guid);
    } else if (name == L"PPP") {
      ReadXmlElementByte(reader, partsPerPackage);
    } else if (name == L"FIELD") {
      SymbolField& field = nameRecord.Attributes.emplace_back();
      field.ReadXml(reader);
    } else if (name == L"REF_POINT") {
      int power = 0;
      int part = 0;
      ReadXmlIntAttribute(reader, L"power", power);
      ReadXmlIntAttribute(reader, L"part", part);
      PartGraphics entry;
      // NaN marks a coordinate the file did not give; BuildPartGraphics tests for it and then
      // falls back to the corner it works out itself.
      entry.refPoint = {kNaN, kNaN};
      ReadPointAttribute(reader, L"pos", entry.refPoint.x, entry.refPoint.y);
      entry.size = {kNaN, kNaN};
      entry.anchor = {kNaN, kNaN};
      // Any nonzero power becomes 1 to match the keys used for lookups. When two elements name the
      // same part and power, the first is kept.
      partCache.try_emplace(PartGraphicsKey{static_cast<uint8_t>(power != 0 ? 1 : 0), part},
                            std::move(entry));
    } else {
      ReadDrawingXml(sheet, reader, name);
    }
  }
}

void CSymbolRecord::ReadBinary(CKestrolinDoc* sheet, CStream& stream) {
  stream.ReadString(nameRecord.Name);
  stream.ReadString(nameRecord.Description);
  stream.ReadString(nameRecord.Reference);
  stream.Read(&partsPerPackage, 1);
  std::wstring countText;
  stream.ReadString(countText);
  // One number packs three values: the field count in bits 0 to 15, ShowRef in bits 16 to 18 and
  // ShowName from bit 19 up. 655363 is 524288 + 131072 + 3, so ShowName is 1, ShowRef 2 and the
  // count 3.
  const auto packed = static_cast<uint32_t>(platform::ParseInteger(countText));
  nameRecord.ShowRef = static_cast<int32_t>((packed >> 16) & 7);
  nameRecord.ShowName = static_cast<int32_t>(packed >> 19);
  const uint32_t count = packed & 0xFFFF;
  // Fields are read one by one, so a count larger than the stream holds
  // ends with the stream instead of sizing the list.
  for (uint32_t i = 0; i < count; ++i) {
    SymbolField field;
    if (!field.ReadBinary(stream)) break;
    nameRecord.Attributes.push_back(std::move(field));
  }
  // The drawing follows the fields in the same stream. If it cannot be read, the texts above stay
  // and ownerSheet is not changed.
  Load(sheet, stream);
}

// Null also for a part whose drawing yielded no objects, so such a part is built again each time
// it is asked for.
PartGraphics* CSymbolRecord::BuiltEntry(const PartGraphicsKey& key) {
  const auto it = partCache.find(key);
  return it != partCache.end() && !it->second.objects.empty() ? &it->second : nullptr;
}

bool CSymbolRecord::GetPartGraphics(int32_t part, bool power, DrawingObjectList& out) {
  const PartGraphicsKey key{static_cast<uint8_t>(power ? 1 : 0), part};
  if (PartGraphics* entry = BuiltEntry(key)) {
    // The list gets borrowed pointers: the cache entry goes on owning the objects, so they are
    // good only as long as it stands.
    for (const auto& object : entry->objects) out.push_back(object.get());
    return true;
  }
  BuildPartGraphics(ownerSheet, out, key);
  return true;
}

PartGraphics* CSymbolRecord::MeasuredEntry(int32_t part, bool power) {
  const PartGraphicsKey key{static_cast<uint8_t>(power ? 1 : 0), part};
  if (PartGraphics* entry = BuiltEntry(key)) return entry;
  // The sheet for the copies is taken from the first object of the first drawing, so without one
  // nothing can be measured and the callers give their fallback.
  if (symbolSheets.empty() || symbolSheets.front().empty()) return nullptr;
  DrawingObjectList scratch;
  BuildPartGraphics(symbolSheets.front().front()->document, scratch, key);
  // The build has just stored an entry under this key, so the lookup cannot miss.
  return &partCache.at(key);
}

Point CSymbolRecord::GetPartSize(int32_t part, bool power) {
  const PartGraphics* entry = MeasuredEntry(part, power);
  return entry != nullptr ? entry->size : Point{0, 0};
}

Point CSymbolRecord::GetPartAnchor(int32_t part, bool power) {
  const PartGraphics* entry = MeasuredEntry(part, power);
  // NaN means no anchor, the same answer as for a drawing without an origin object.
  return entry != nullptr ? entry->anchor : Point{kNaN, kNaN};
}

void CSymbolRecord::BuildPartGraphics(CKestrolinDoc* cloneSheet, DrawingObjectList& out,
                                      const PartGraphicsKey& key) {
  // A part without a sheet of its own falls back to the first one. With two sheets kept, part 1
  // takes the second sheet whole, while part 2 takes the first with only the pins of part 2.
  const bool partHasSheet = key.part >= 0 && static_cast<size_t>(key.part) < symbolSheets.size();
  PartGraphics entry;
  Point origin{kNaN, kNaN};
  bool counted = false;
  Point largest{0, 0};
  if (!symbolSheets.empty()) {
    const OwnedObjectList& drawing = symbolSheets[partHasSheet ? static_cast<size_t>(key.part) : 0];
    for (const auto& source : drawing) {
      // A drawing kept in one sheet shows the pins of the requested part only.
      if (!partHasSheet && IsPin(*source) && static_cast<const CDrawPin&>(*source).part != key.part)
        continue;
      std::unique_ptr<CDrawingObject> copy;
      {
        // Both the sheet the copies are for and the one the source belongs to are held back. When
        // they are the same, the second guard gets null and does nothing. The inner block ends the
        // suppression as soon as the copy is made.
        const AddSuppression suppressClone(cloneSheet);
        const AddSuppression suppressOwn(source->document != cloneSheet ? source->document
                                                                        : nullptr);
        copy.reset(source->CommitCopy());
      }
      if (!copy) continue;
      if (IsPin(*copy)) {
        auto& pin = static_cast<CDrawPin&>(*copy);
        // With power 1 such a pin is turned into a shown one in the copy alone. Its end point is
        // updated here because the corner below is taken from the pin's points.
        if (pin.which == kHiddenPowerPin && key.power == 1) {
          pin.which = 0;
          pin.powerPinShown = 1;
          pin.UpdateEndPoint();
        }
      } else if (copy->GetType() == object_kinds::kOrigin.typeCode) {
        // The origin object gives the anchor and is not drawn; with several, the last one counts.
        origin = copy->point1;
        continue;
      }
      const Point far{std::max(copy->point1.x, copy->point2.x),
                      std::max(copy->point1.y, copy->point2.y)};
      // Far corners of (10, 40) and (30, 20) give (30, 40). The first object sets the value
      // instead of being compared with (0, 0), so a drawing that lies wholly at negative
      // coordinates keeps its negative corner.
      largest = counted ? Point{std::max(largest.x, far.x), std::max(largest.y, far.y)} : far;
      counted = true;
      entry.objects.push_back(std::move(copy));
    }
  }
  entry.refPoint = largest;
  // A reference point read from the file fixes the part's origin, unless it
  // did not hold a point.
  if (const auto read = partCache.find(key); read != partCache.end()) {
    if (!std::isnan(read->second.refPoint.x) && !std::isnan(read->second.refPoint.y))
      entry.refPoint = read->second.refPoint;
    // Removed because the emplace at the end would leave an existing entry in place and drop the
    // built one.
    partCache.erase(read);
  }
  const Point back{-entry.refPoint.x, -entry.refPoint.y};
  for (const auto& object : entry.objects) {
    // Moves the reference point to (0, 0): with (30, 40), an object at (10, 15) lands at (-20,
    // -25).
    object->Move(back);
    out.push_back(object.get());
  }
  // Measured over the whole list, so a caller has to pass an empty one when the part may not be
  // built yet.
  entry.size = MeasureExtent(out);
  // An origin at (5, 5) and a reference point of (30, 40) give (-25, -35); without an origin the
  // NaN carries through.
  entry.anchor = {origin.x - entry.refPoint.x, origin.y - entry.refPoint.y};
  partCache.emplace(key, std::move(entry));
}

Point CSymbolRecord::MeasureExtent(const DrawingObjectList& objects) {
  bool any = false;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  for (const CDrawingObject* object : objects) {
    if (IsPin(*object) && static_cast<const CDrawPin&>(*object).IsHiddenOnSheet()) continue;
    for (const Point p : {object->point1, object->point2}) {
      minX = any ? std::min(minX, p.x) : p.x;
      minY = any ? std::min(minY, p.y) : p.y;
      maxX = any ? std::max(maxX, p.x) : p.x;
      maxY = any ? std::max(maxY, p.y) : p.y;
      any = true;
    }
  }
  // The extent is minimum less maximum, so neither side is above 0: x from 10 to 30 and y from 5
  // to 40 give (-20, -35).
  return any ? Point{minX - maxX, minY - maxY} : Point{0, 0};
}

void CSymbolRecord::MarkResourcesUsed() const {
  for (const OwnedObjectList& drawing : symbolSheets)
    for (const auto& object : drawing) object->MarkResourcesUsed();
}

void CSymbolRecord::WriteDrawingXml(CXMLWriter& writer) const {
  writer.OpenTag(kSheetsElement);
  // Without an owner sheet the element is still written, but empty.
  if (ownerSheet != nullptr) {
    for (const OwnedObjectList& drawing : symbolSheets) {
      CKestrolinDoc::ObjectRefs objects;
      for (const auto& object : drawing) objects.push_back(object.get());
      ownerSheet->WriteSheetXml(writer, objects, false, false, false, true);
    }
  }
  writer.CloseTag();
}

void CSymbolRecord::ReadDrawingXml(CKestrolinDoc* sheet, CXMLReader& reader,
                                   const std::wstring& name) {
  if (sheet == nullptr) return;
  // A single sheet may stand without the enclosing list; either form replaces the sheets read
  // before it.
  if (name == kSheetElement) {
    symbolSheets.clear();
    ReadEnclosedSheetXml(*sheet, reader, symbolSheets.emplace_back());
  } else if (name == kSheetsElement) {
    symbolSheets.clear();
    ReadXmlChildren(reader, [&](const std::wstring& child) {
      if (child == kSheetElement) ReadEnclosedSheetXml(*sheet, reader, symbolSheets.emplace_back());
    });
  }
}

bool CSymbolRecord::Load(CKestrolinDoc* sheet, CStream& stream) {
  if (sheet == nullptr) return false;
  try {
    // The header decides the form, so it is tested before the XML reader takes anything from the
    // stream.
    if (HasLegacyHeader(stream)) {
      symbolSheets.clear();
      bool failed = false;
      if (!ReadLegacySheet(*sheet, stream, false, symbolSheets.emplace_back(), &failed) || failed)
        return false;
      ownerSheet = sheet;
      return true;
    }
    CXMLReader reader(stream);
    std::wstring root;
    if (!reader.ReadTag(root)) return false;
    bool failed = false;
    symbolSheets.clear();
    if (root == kSheetsElement) {
      ReadXmlChildren(reader, [&](const std::wstring& child) {
        if (child == kSheetElement)
          ReadSheetXml(*sheet, reader, true, symbolSheets.emplace_back(), true, &failed);
      });
    } else if (root == kSheetElement) {
      ReadSheetXml(*sheet, reader, true, symbolSheets.emplace_back(), true, &failed);
    } else {
      return false;
    }
    if (failed) return false;
  } catch (const std::exception&) {
    // Exceptions while reading become a plain false. By then symbolSheets may be empty or partly
    // filled, whereas ownerSheet changes only on success.
    return false;
  }
  ownerSheet = sheet;
  return true;
}

std::unique_ptr<CSymbolDefinition> CDesignFileSymbol::NewDefinition() const {
  // Gives an empty symbol of the same kind; nothing is copied from this one.
  return std::make_unique<CDesignFileSymbol>();
}
