#include "schematic/value_resource.h"

#include "document/xml_children.h"
#include "document/xml_values.h"

void CValueResource::WriteXml(CKestrolinDoc*, CXMLWriter& writer) const {
  WriteXmlAttributes(writer);
}

void CValueResource::LoadBinary(CKestrolinDoc*, CStream& stream, int16_t storedIndex) {
  std::unique_ptr<CValueResource> entry = NewEntry();
  entry->ReadBinaryFields(stream);
  FindOrAdd(std::move(entry), storedIndex);
}

void CValueResource::LoadXml(CKestrolinDoc*, CXMLReader& reader) {
  std::unique_ptr<CValueResource> entry = NewEntry();
  int16_t id = -1;
  entry->ReadXmlAttributes(reader, &id);
  FindOrAdd(std::move(entry), id);
}

void CValueResource::ReadXmlAttributes(CXMLReader& reader, int16_t* id) {
  ResetFields();
  ReadXmlShortAttribute(reader, L"id", *id);
  ReadXmlChildren(reader, [&](const std::wstring& name) { ReadXmlChild(reader, name); });
}
