/*
 * Compares, reads and writes one entry of the fill table, and adds fills to the table. Reading
 * from a stream or from XML sets the two fields of an entry, while AddFillStyle copies them from a
 * FILLDATA record and searches the table before it makes an entry.
 */
#include "schematic/list_of_fill_styles.h"

#include "document/stream_values.h"
#include "document/xml_values.h"

bool ListOfFillStyles::Equals(const CDocResource& other) const {
  const auto& entry = static_cast<const ListOfFillStyles&>(other);
  return fillStyle == entry.fillStyle && color == entry.color;
}

void ListOfFillStyles::ReadBinaryFields(CStream& stream) {
  // Back to -1 and 0 first, so that the entry's earlier fill does not outlive the read.
  ResetFields();
  ReadStreamInt32(stream, fillStyle);
  ReadStreamUInt32(stream, color);
}

void ListOfFillStyles::WriteXmlAttributes(CXMLWriter& writer) const {
  WriteXmlIntElement(writer, L"INDEX", fillStyle);
  WriteXmlColorElement(writer, L"COLOR", color);
}

std::unique_ptr<CValueResource> ListOfFillStyles::NewEntry() const {
  return std::make_unique<ListOfFillStyles>();
}

void ListOfFillStyles::ResetFields() {
  fillStyle = -1;
  color = 0;
}

void ListOfFillStyles::ReadXmlChild(CXMLReader& reader, const std::wstring& name) {
  // Children are matched by name, so their order is free; another name changes neither field.
  if (name == L"INDEX")
    ReadXmlElementInt(reader, fillStyle);
  else if (name == L"COLOR")
    ReadXmlColor(reader, color);
}

namespace {

void TakeFill(ListOfFillStyles& entry, const FILLDATA& fill) {
  entry.fillStyle = fill.style;
  entry.color = fill.color;
}

}  // namespace

// A fill found in the table costs no new entry.
int16_t AddFillStyle(ListOfFillStyles& head, const FILLDATA& fill) {
  ListOfFillStyles wanted;
  TakeFill(wanted, fill);
  const int16_t found = head.FindUntagged(wanted);
  if (found >= 0) return found;
  auto entry = std::make_unique<ListOfFillStyles>();
  TakeFill(*entry, fill);
  return head.FindOrAdd(std::move(entry), -1);
}
