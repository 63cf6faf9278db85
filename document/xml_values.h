// The fixed text forms of values in the program's XML, written as an
// attribute of the element being written or as a child element whose text is
// the value. Numbers are always formatted and parsed in the C locale.
//
//   double  "%.5f"             point   "%.5f,%.5f" of x / 5 and y / 5 (mm)
//   int     "%d"               byte    "%d" of the value as 0-255
//   short   "%d" of the value as 0-65535 (-1 is written 65535)
//   colour  "%06X"             text    through CXMLWriter::Escape
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CXMLReader;
class CXMLWriter;

void WriteXmlDoubleAttribute(CXMLWriter& writer, std::wstring_view name, double value);
void WriteXmlByteAttribute(CXMLWriter& writer, std::wstring_view name, uint8_t value);
void WriteXmlShortAttribute(CXMLWriter& writer, std::wstring_view name, int16_t value);
void WriteXmlColorAttribute(CXMLWriter& writer, std::wstring_view name, uint32_t value);
// The attribute "type".
void WriteXmlTypeAttribute(CXMLWriter& writer, int value);
// A child element on a line of its own whose text is the value.
void WriteXmlIntElement(CXMLWriter& writer, std::wstring_view name, int value);
void WriteXmlByteElement(CXMLWriter& writer, std::wstring_view name, uint8_t value);
void WriteXmlColorElement(CXMLWriter& writer, std::wstring_view name, uint32_t value);
// A child element whose text is `text`, escaped.
void WriteXmlTextElement(CXMLWriter& writer, std::wstring_view name, std::wstring_view text);

// Readers of the current tag's attributes: true when the attribute is present
// and its value was stored; otherwise the value is left as it was.
bool ReadXmlDoubleAttribute(const CXMLReader& reader, std::wstring_view name, double& value);
bool ReadXmlIntAttribute(const CXMLReader& reader, std::wstring_view name, int& value);
// The low 8 bits of the decimal number.
bool ReadXmlByteAttribute(const CXMLReader& reader, std::wstring_view name, uint8_t& value);
// The low 16 bits of the decimal number, so 65535 reads back as -1.
bool ReadXmlShortAttribute(const CXMLReader& reader, std::wstring_view name, int16_t& value);
bool ReadXmlColorAttribute(const CXMLReader& reader, std::wstring_view name, uint32_t& value);
// "x,y" in millimetres to internal units (x 5). A text that does not hold two
// numbers separated by a comma leaves the point as it was and gives false.
bool ReadPointAttribute(const CXMLReader& reader, std::wstring_view name, double& x, double& y);
bool ReadXmlStringAttribute(const CXMLReader& reader, std::wstring_view name, std::wstring& value);

// The point form: "%.5f,%.5f" of x / 5 and y / 5.
std::wstring XmlPointText(double x, double y);

// Readers of the current element's content: they consume the element through
// its end tag and take the character data inside it.
void ReadXmlElementText(CXMLReader& reader, std::wstring& value);
// 0 when the text is empty or not a number.
void ReadXmlElementInt(CXMLReader& reader, int& value);
void ReadXmlElementByte(CXMLReader& reader, uint8_t& value);
void ReadXmlColor(CXMLReader& reader, uint32_t& value);
