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

int16_t AddLineStyle(ListOfStyles& head, const PENDATA& pen) {
  auto entry = std::make_unique<ListOfStyles>();
  entry->style = pen.style;
  entry->thickness = pen.width;
  entry->color = pen.color;
  return head.FindOrAdd(std::move(entry), -1);
}
