/*
 * Compares, reads and writes one entry of the line-style table, and adds pens to it. AddLineStyle
 * copies a PENDATA record into an entry and searches the table before adding; the readers fill an
 * entry field by field after ResetFields or construction has given it defaults.
 */
#include "schematic/list_of_styles.h"

#include "document/stream_values.h"
#include "document/xml_values.h"

bool ListOfStyles::Equals(const CDocResource& other) const {
  const auto& entry = static_cast<const ListOfStyles&>(other);
  return style == entry.style && thickness == entry.thickness && color == entry.color;
}

void ListOfStyles::ReadBinaryFields(CStream& stream) {
  ResetFields();
  ReadStreamInt32(stream, style);
  ReadStreamInt32(stream, thickness);
  ReadStreamUInt32(stream, color);
}

void ListOfStyles::WriteXmlAttributes(CXMLWriter& writer) const {
  WriteXmlIntElement(writer, L"STYLE", style);
  WriteXmlColorElement(writer, L"COLOR", color);
  WriteXmlIntElement(writer, L"THICKNESS", thickness);
}

std::unique_ptr<CValueResource> ListOfStyles::NewEntry() const {
  return std::make_unique<ListOfStyles>();
}

void ListOfStyles::ResetFields() {
  // The same values as the member initialisers, so a reset entry equals a new one: thickness
  // starts at 1, not 0.
  style = 0;
  thickness = 1;
  color = 0;
}

void ListOfStyles::ReadXmlChild(CXMLReader& reader, const std::wstring& name) {
  if (name == L"STYLE")
    ReadXmlElementInt(reader, style);
  else if (name == L"COLOR")
    ReadXmlColor(reader, color);
  else if (name == L"THICKNESS")
    ReadXmlElementInt(reader, thickness);
}

namespace {

void TakePen(ListOfStyles& entry, const PENDATA& pen) {
  entry.style = pen.style;
  entry.thickness = pen.width;
  entry.color = pen.color;
}

}  // namespace

// A pen found in the table costs no new entry: models ask for one with every
// group they draw.
int16_t AddLineStyle(ListOfStyles& head, const PENDATA& pen) {
  // This entry lives on the stack and serves only the search; the one the table is to own is made
  // after the search has failed.
  ListOfStyles wanted;
  TakePen(wanted, pen);
  const int16_t found = head.FindUntagged(wanted);
  if (found >= 0) return found;
  auto entry = std::make_unique<ListOfStyles>();
  TakePen(*entry, pen);
  return head.FindOrAdd(std::move(entry), -1);
}
