#include "schematic/symbol_field.h"

#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_children.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"

namespace {

void WriteTextElement(CXMLWriter& writer, std::wstring_view name, const std::wstring& text) {
  writer.OpenTag(name);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

// The hexadecimal flag words, read the way the C library's wcstol reads
// base 16 and kept in 32 bits.
int32_t ReadHexElement(CXMLReader& reader) {
  uint32_t value = 0;
  ReadXmlColor(reader, value);
  return static_cast<int32_t>(value);
}

}  // namespace

void SymbolField::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(L"FIELD");
  WriteXmlIntElement(writer, L"ID", Id);
  WriteTextElement(writer, L"NAME", Name);
  WriteTextElement(writer, L"DEFAULT", Default);
  WriteTextElement(writer, L"DESCRIPTION", Description);
  WriteTextElement(writer, L"EXTRA", Extra);
  WriteXmlColorElement(writer, L"FT", static_cast<uint32_t>(ShowAtt));
  WriteXmlColorElement(writer, L"PT", static_cast<uint32_t>(PropAtt));
  WriteTextElement(writer, L"VALUE", Value);
  writer.OpenTag(L"POS");
  writer.AddText(XmlPointText(X, Y));
  writer.CloseTag();
  writer.CloseTag();
}

void SymbolField::ReadXml(CXMLReader& reader) {
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"NAME") {
      ReadXmlElementText(reader, Name);
    } else if (name == L"ID") {
      int id = 0;
      ReadXmlElementInt(reader, id);
      Id = id;
    } else if (name == L"EXTRA") {
      ReadXmlElementText(reader, Extra);
    } else if (name == L"DESCRIPTION") {
      ReadXmlElementText(reader, Description);
    } else if (name == L"VALUE") {
      ReadXmlElementText(reader, Value);
    } else if (name == L"DEFAULT") {
      ReadXmlElementText(reader, Default);
    } else if (name == L"POS") {
      std::wstring text;
      ReadXmlElementText(reader, text);
      ParseXmlPoint(text, X, Y);
    } else if (name == L"PT") {
      PropAtt = ReadHexElement(reader);
    } else if (name == L"FT") {
      ShowAtt = ReadHexElement(reader);
    }
  });
}

bool SymbolField::ReadBinary(CStream& stream) {
  stream.ReadString(Name);
  stream.ReadString(Value);
  stream.ReadString(Default);
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  ReadStreamInt32(stream, y);
  X = x;
  Y = y;
  ReadStreamInt32(stream, Id);
  stream.ReadString(Description);
  stream.ReadString(Extra);
  ReadStreamInt32(stream, PropAtt);
  return ReadStreamInt32(stream, ShowAtt) == 4;
}
