// The SYMBOL element of a placed component and the four older binary
// records it is read from.
#include <cstring>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/draw_method.h"
#include "schematic/object_kinds.h"

namespace {

using platform::FormatW;

void AddIntAttribute(CXMLWriter& writer, std::wstring_view name, int64_t value) {
  // int64_t need not be long long on each platform, while %lld takes exactly that type, hence the
  // cast.
  writer.AddAttribute(name, FormatW(L"%lld", static_cast<long long>(value)));
}

// Free text is escaped here, before AddAttribute, since a quote or an angle bracket typed by the
// user would otherwise break the element.
void AddTextAttribute(CXMLWriter& writer, std::wstring_view name, const std::wstring& text) {
  writer.AddAttribute(name, CXMLWriter::Escape(text));
}

// The attribute names are the ones ReadField looks up, so a renamed or added attribute has to
// change in both.
void WriteField(CXMLWriter& writer, const CComponentField& field) {
  writer.OpenTag(L"FIELD");
  AddIntAttribute(writer, L"id", field.id);
  AddIntAttribute(writer, L"pt", field.pt);
  AddTextAttribute(writer, L"extra", field.extra);
  AddTextAttribute(writer, L"description", field.description);
  AddIntAttribute(writer, L"type", field.type);
  AddTextAttribute(writer, L"name", field.name);
  AddTextAttribute(writer, L"value", field.value);
  AddIntAttribute(writer, L"show", field.show);
  writer.AddAttribute(L"pos", XmlPointText(field.position.x, field.position.y));
  writer.CloseTag();
}

void WriteProData(CXMLWriter& writer, const PRODATA& record) {
  writer.OpenTag(L"PRODATA");
  AddIntAttribute(writer, L"number", record.number);
  AddIntAttribute(writer, L"type", record.type);
  AddIntAttribute(writer, L"typeex", record.typeex);
  AddIntAttribute(writer, L"lldata", record.lldata);
  // info is a plain pointer and may be null; building a wstring from null is undefined, so null is
  // written as empty text.
  AddTextAttribute(writer, L"info", record.info != nullptr ? record.info : L"");
  writer.CloseTag();
}

// The owner, index, device and reference are left out of the file. ReadXml takes the device and
// reference from fields 0 and 1 again.
void WritePinData(CXMLWriter& writer, const PINDATA& record) {
  writer.OpenTag(L"PINDATA");
  AddIntAttribute(writer, L"id", record.id);
  AddTextAttribute(writer, L"name", record.name);
  AddTextAttribute(writer, L"number", record.number);
  AddIntAttribute(writer, L"elec", record.elec);
  AddIntAttribute(writer, L"deflevel", record.deflevel);
  AddIntAttribute(writer, L"extra", record.extra);
  AddIntAttribute(writer, L"ttrigger", record.ttrigger);
  AddIntAttribute(writer, L"tcontroller", record.tcontroller);
  AddIntAttribute(writer, L"tcntlrpin", record.tcntlrpin);
  AddIntAttribute(writer, L"tnumber", record.tnumber);
  writer.CloseTag();
}

void ReadField(const CXMLReader& reader, CComponentField& field) {
  ReadXmlIntAttribute(reader, L"id", field.id);
  ReadXmlIntAttribute(reader, L"pt", field.pt);
  ReadXmlStringAttribute(reader, L"extra", field.extra);
  ReadXmlStringAttribute(reader, L"description", field.description);
  ReadXmlIntAttribute(reader, L"type", field.type);
  ReadXmlStringAttribute(reader, L"name", field.name);
  ReadXmlStringAttribute(reader, L"value", field.value);
  ReadXmlIntAttribute(reader, L"show", field.show);
  ReadPointAttribute(reader, L"pos", field.position.x, field.position.y);
}

// Leaves device and reference alone; the caller has set them from the fields by then.
void ReadPinData(const CXMLReader& reader, PINDATA& record) {
  ReadXmlIntAttribute(reader, L"id", record.id);
  ReadXmlStringAttribute(reader, L"name", record.name);
  ReadXmlStringAttribute(reader, L"number", record.number);
  ReadXmlIntAttribute(reader, L"elec", record.elec);
  ReadXmlIntAttribute(reader, L"deflevel", record.deflevel);
  ReadXmlIntAttribute(reader, L"extra", record.extra);
  ReadXmlIntAttribute(reader, L"ttrigger", record.ttrigger);
  ReadXmlIntAttribute(reader, L"tcontroller", record.tcontroller);
  ReadXmlIntAttribute(reader, L"tcntlrpin", record.tcntlrpin);
  ReadXmlIntAttribute(reader, L"tnumber", record.tnumber);
  // The remote module has pins 1 to 18; any other number from a file is no
  // assignment, so it can never reach the hardware.
  if (!IsRemotePinNumber(record.tnumber)) record.tnumber = 0;
}

// Clears the value first, so a stream that has ended gives 0 and not a stale byte. The result is
// the number of bytes read.
int ReadByte(CStream& stream, uint8_t& value) {
  value = 0;
  return stream.Read(&value, 1);
}

// Widens two stored 32-bit integers to doubles. The result counts the bytes of y alone, so a
// complete point returns 4, which LoadBinary tests for.
int ReadPoint(CStream& stream, Point& p) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  const int got = ReadStreamInt32(stream, y);
  p = {static_cast<double>(x), static_cast<double>(y)};
  return got;
}

int ReadDouble(CStream& stream, double& value) {
  uint8_t bytes[8] = {};
  const int got = stream.Read(bytes, 8);
  uint64_t bits = 0;
  // Puts the value together with the lowest byte first, whatever the byte order of the machine: 00
  // 00 00 00 00 00 F0 3F becomes 0x3FF0000000000000, which is 1.0. Bytes the stream could not
  // deliver stay 0.
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  // Copying the bits avoids reading a uint64_t through a double pointer, which the language does
  // not allow.
  std::memcpy(&value, &bits, sizeof value);
  return got;
}

int16_t ReadStoredIndex(CStream& stream) {
  uint16_t stored = 0;
  ReadStreamUInt16(stream, stored);
  // The 16 bits are taken as signed, so a stored 0xFFFF means -1 and not 65535.
  return static_cast<int16_t>(stored);
}

}  // namespace

void CDrawMethod::WriteXml(CXMLWriter& writer) const { WriteElement(writer, true); }

// Differs from WriteXml only in leaving out the PRODATA rows; the rest of the element is the same.
void CDrawMethod::WriteComparableXml(CXMLWriter& writer) const { WriteElement(writer, false); }

void CDrawMethod::WriteElement(CXMLWriter& writer, bool withPresetRows) const {
  writer.OpenTag(object_kinds::kMethod.element);
  AddIntAttribute(writer, L"id", symbolId);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  WriteXmlByteAttribute(writer, L"part", part);
  WriteXmlByteAttribute(writer, L"rotate", rotate);
  AddIntAttribute(writer, L"can_scale", canScale);
  AddIntAttribute(writer, L"show_power", showPower);
  WriteXmlColorAttribute(writer, L"show_other", showOther);
  AddIntAttribute(writer, L"sim_allow", simAllow);
  AddIntAttribute(writer, L"run_info", runInfo);
  WriteXmlDoubleAttribute(writer, L"scale_x", xScale);
  WriteXmlDoubleAttribute(writer, L"scale_y", yScale);
  // Fields go out before the pin records because ReadXml fills the device and reference of each
  // PINDATA from the fields it has read so far.
  for (const CComponentField& field : fields) WriteField(writer, field);
  for (const auto& [pin, net] : netHints) {
    writer.OpenTag(L"HINT");
    AddTextAttribute(writer, L"pin", pin);
    AddIntAttribute(writer, L"net", net);
    writer.CloseTag();
  }
  // The rows as the user made them: a run takes rows from the current list
  // (and may add its own) and gives them back when it stops, so what the
  // file holds, and what tells whether the design changed, is never what a
  // run has consumed.
  if (withPresetRows)
    for (const PRODATA& record : *Records().presetRows.Saved()) WriteProData(writer, record);
  for (const PINDATA& record : Records().pinData) WritePinData(writer, record);
  writer.CloseTag();
}

// Takes the attributes first, then the children in file order, and ends in FinishRead like the
// binary readers. The symbol index waits in a local until then, as it still counts in the file's
// numbering and has to be mapped.
void CDrawMethod::ReadXml(CXMLReader& reader) {
  ClearProData(1);
  int16_t stored = symbolId;
  ReadXmlShortAttribute(reader, L"id", stored);
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlByteAttribute(reader, L"part", part);
  ReadXmlByteAttribute(reader, L"rotate", rotate);
  ReadXmlIntAttribute(reader, L"can_scale", canScale);
  ReadXmlIntAttribute(reader, L"show_power", showPower);
  ReadXmlColorAttribute(reader, L"show_other", showOther);
  ReadXmlIntAttribute(reader, L"sim_allow", simAllow);
  ReadXmlIntAttribute(reader, L"run_info", runInfo);
  ReadXmlDoubleAttribute(reader, L"scale_x", xScale);
  ReadXmlDoubleAttribute(reader, L"scale_y", yScale);

  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"FIELD") {
      // The new field is appended first and then filled in place, so fields keep the order of
      // their elements; fields 0 and 1 are the name and the reference.
      ReadField(reader, fields.emplace_back());
    } else if (name == L"HINT") {
      std::wstring pin;
      int net = 0;
      ReadXmlStringAttribute(reader, L"pin", pin);
      ReadXmlIntAttribute(reader, L"net", net);
      // Hints are keyed by pin, so of two HINT elements for one pin the later one wins.
      netHints[pin] = net;
    } else if (name == L"PRODATA") {
      PRODATA record{};
      ReadXmlIntAttribute(reader, L"number", record.number);
      ReadXmlIntAttribute(reader, L"type", record.type);
      ReadXmlIntAttribute(reader, L"typeex", record.typeex);
      std::wstring text;
      // Read as text and parsed, unlike the other numbers; when the read fails, lldata keeps the 0
      // from the initialisation.
      if (ReadXmlStringAttribute(reader, L"lldata", text))
        record.lldata = platform::ParseInteger(text);
      // The same string is used for both attributes. Without the clear, a row lacking info could
      // take over the digits of lldata as its info.
      text.clear();
      ReadXmlStringAttribute(reader, L"info", text);
      record.info = text.data();  // the component keeps its own copy
      AddProData(record);
    } else if (name == L"PINDATA") {
      PINDATA record;
      // Relies on the FIELD elements standing before the PINDATA ones, which is how WriteElement
      // orders them.
      record.device = FieldValue(0);
      record.reference = FieldValue(1);
      ReadPinData(reader, record);
      AddPinData(record);
    }
  });
  FinishRead(stored);
}

// The common end of every reader. A file index is mapped through the document's symbol list; with
// no stored index, no document or no list the component gets index 0.
void CDrawMethod::FinishRead(std::optional<int16_t> storedIndex) {
  symbolId = storedIndex && document != nullptr && document->options.symbols
                 ? document->options.symbols->MapFileIndex(*storedIndex)
                 : 0;
  awaitingFirstClick = false;
  // A large design holds many components: none keeps spare room for fields.
  fields.shrink_to_fit();
  // Comes last, when the symbol, part, rotation and fields are set. As in UpdateLayout, the size
  // and drawing results are dropped.
  Point size;
  DrawingObjectList drawing;
  GetPartExtent(size, drawing, 0);
}

// Reads the part that the three older records share; the strings come from the caller because
// their number and order differ by version. The result is that of the last read, the part byte.
int CDrawMethod::LoadLegacyBody(CStream& stream, const std::wstring& name,
                                const std::wstring& other, const std::wstring& reference) {
  // Fields 0 and 1 are the component name and reference; the third is the
  // record's "Other" field.
  fields.assign(3, CComponentField{});
  fields[0].value = name;
  fields[1].value = reference;
  CComponentField& otherField = fields[2];
  otherField.name = L"Other";
  otherField.type = 1;
  otherField.value = other;
  // The stored order is name, Other, reference, which is not the order of the field list (0, 2,
  // 1).
  ReadPoint(stream, fields[0].position);
  ReadPoint(stream, otherField.position);
  ReadPoint(stream, fields[1].position);
  uint8_t shown = 0;
  ReadByte(stream, shown);
  // One bit for each field: bit 0 the name, bit 1 Other, bit 2 the reference. A byte of 5 shows
  // the name and the reference and hides Other.
  fields[0].show = shown & 1;
  otherField.show = (shown >> 1) & 1;
  fields[1].show = (shown >> 2) & 1;
  ReadByte(stream, rotate);
  ReadPoint(stream, point1);
  return ReadByte(stream, part);
}

// This record carries no symbol index, so FinishRead gets none. The first string is read only to
// reach the next one.
int CDrawMethod::LoadBinaryV1(CStream& stream) {
  std::wstring unused, name, other, reference;
  stream.ReadString(unused);
  stream.ReadString(name);
  stream.ReadString(other);
  stream.ReadString(reference);
  const int got = LoadLegacyBody(stream, name, other, reference);
  FinishRead(std::nullopt);
  return got;
}

int CDrawMethod::LoadBinaryV2(CStream& stream) {
  std::wstring unused, name, other, reference;
  stream.ReadString(unused);
  stream.ReadString(name);
  stream.ReadString(other);
  stream.ReadString(reference);
  // The one difference from V1: a fifth string stands before the body and has to be consumed, or
  // the positions would be read from the middle of it.
  stream.ReadString(unused);
  const int got = LoadLegacyBody(stream, name, other, reference);
  FinishRead(std::nullopt);
  return got;
}

// Starts with a symbol index in place of V1's leading string and ends with a counted list of
// symbol fields, from which only the two scale factors are taken.
int CDrawMethod::LoadBinaryV3(CStream& stream) {
  const int16_t stored = ReadStoredIndex(stream);
  std::wstring name, other, reference, unused;
  stream.ReadString(name);
  stream.ReadString(other);
  stream.ReadString(reference);
  stream.ReadString(unused);
  LoadLegacyBody(stream, name, other, reference);
  uint16_t count = 0;
  // The result is fixed here, by the read of the count; a field list that breaks off does not
  // change it.
  const int got = ReadStreamUInt16(stream, count);
  // Read one by one: a count beyond what the stream holds ends with it.
  for (uint16_t i = 0; i < count; ++i) {
    SymbolField field;
    if (!field.ReadBinary(stream)) break;
    // Fields with other names are still read in full, since that is what moves the stream on to
    // the next one. If a name occurs twice, the later value holds.
    if (field.Name == L"SCALING_X") xScale = platform::ParseDouble(field.Value);
    if (field.Name == L"SCALING_Y") yScale = platform::ParseDouble(field.Value);
  }
  FinishRead(stored);
  return got;
}

// Unlike the older records, this one stores the scale factors directly and a field list of any
// length, with type, name, value, show flag and position for each field.
int CDrawMethod::LoadBinary(CStream& stream) {
  uint8_t unused[4];
  stream.Read(unused, 4);
  const int16_t stored = ReadStoredIndex(stream);
  ReadPoint(stream, point1);
  ReadByte(stream, part);
  ReadByte(stream, rotate);
  ReadStreamInt32(stream, canScale);
  ReadDouble(stream, xScale);
  ReadDouble(stream, yScale);
  int32_t count = 0;
  int got = ReadStreamInt32(stream, count);
  fields.clear();
  // A negative count holds no field; fields are read one by one, so a count
  // beyond what the stream holds ends with it instead of sizing the list.
  for (int32_t i = 0; i < count && got > 0; ++i) {
    CComponentField field;
    // A field whose type is cut short ends the list before anything of it is kept.
    if (ReadStreamInt32(stream, field.type) < 4) break;
    stream.ReadString(field.name);
    stream.ReadString(field.value);
    ReadStreamInt32(stream, field.show);
    got = ReadPoint(stream, field.position);
    // The field joins the list only after its position has been read to the end, so a cut-off
    // field is dropped and the short count is returned.
    if (got < 4) break;
    fields.push_back(std::move(field));
  }
  FinishRead(stored);
  return got;
}
