/*
 * Converts numbers, colours, points and text to the fixed strings of the XML and back. Writers
 * format a value and pass it to CXMLWriter, either as an attribute of the tag just opened or as a
 * complete child element. Attribute readers only look into the tag just read, while element
 * readers consume the element through its end tag, so an element's attributes are read first. The
 * integer readers all go through ParseInt, and the narrower types keep the low bits of its result.
 */
#include "document/xml_values.h"

#include <climits>

#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "platform/format.h"

namespace {

// A decimal integer the C library's way: leading blanks and a sign, digits
// up to the first other character, 0 without any; out of range clamps.
int ParseInt(std::wstring_view text) {
  const long long value = platform::ParseInteger(text, 10);
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Not clamped to int as in ParseInt, so a colour with its top bit set survives; the low 32 bits
// are kept.
uint32_t ParseColor(std::wstring_view text) {
  return static_cast<uint32_t>(platform::ParseInteger(text, 16));
}

// Six digits are the least, not the most: 0xFF gives 0000FF, and a value above 0xFFFFFF takes
// seven or eight.
std::wstring ColorText(uint32_t value) { return platform::FormatW(L"%06X", value); }

// The text goes out unescaped, which holds because the callers here pass only digits, the letters
// A to F and a minus sign.
void WriteElement(CXMLWriter& writer, std::wstring_view name, std::wstring_view text) {
  writer.OpenTag(name);
  writer.AddText(text);
  writer.CloseTag();
}

std::wstring ElementText(CXMLReader& reader) {
  std::wstring value;
  ReadXmlElementText(reader, value);
  return value;
}

}  // namespace

void WriteXmlDoubleAttribute(CXMLWriter& writer, std::wstring_view name, double value) {
  writer.AddAttribute(name, platform::FormatW(L"%.5f", value));
}

void WriteXmlByteAttribute(CXMLWriter& writer, std::wstring_view name, uint8_t value) {
  writer.AddAttribute(name, platform::FormatW(L"%d", value));
}

void WriteXmlShortAttribute(CXMLWriter& writer, std::wstring_view name, int16_t value) {
  writer.AddAttribute(name, platform::FormatW(L"%d", static_cast<uint16_t>(value)));
}

void WriteXmlColorAttribute(CXMLWriter& writer, std::wstring_view name, uint32_t value) {
  writer.AddAttribute(name, ColorText(value));
}

void WriteXmlTypeAttribute(CXMLWriter& writer, int value) {
  writer.AddAttribute(L"type", platform::FormatW(L"%d", value));
}

void WriteXmlIntElement(CXMLWriter& writer, std::wstring_view name, int value) {
  WriteElement(writer, name, platform::FormatW(L"%d", value));
}

void WriteXmlByteElement(CXMLWriter& writer, std::wstring_view name, uint8_t value) {
  WriteElement(writer, name, platform::FormatW(L"%d", value));
}

void WriteXmlColorElement(CXMLWriter& writer, std::wstring_view name, uint32_t value) {
  WriteElement(writer, name, ColorText(value));
}

void WriteXmlTextElement(CXMLWriter& writer, std::wstring_view name, std::wstring_view text) {
  writer.OpenTag(name);
  writer.AddEscapedText(text);
  writer.CloseTag();
}

bool ReadXmlDoubleAttribute(const CXMLReader& reader, std::wstring_view name, double& value) {
  const std::wstring* text = reader.FindAttribute(name);
  if (text == nullptr) return false;
  value = platform::ParseDouble(std::wstring_view(*text));
  return true;
}

// An attribute that is present but holds no number still gives true and stores 0.
bool ReadXmlIntAttribute(const CXMLReader& reader, std::wstring_view name, int& value) {
  const std::wstring* text = reader.FindAttribute(name);
  if (text == nullptr) return false;
  value = ParseInt(*text);
  return true;
}

// The number goes to a local first, so a missing attribute leaves the value alone; 300 is stored
// as 44.
bool ReadXmlByteAttribute(const CXMLReader& reader, std::wstring_view name, uint8_t& value) {
  int number = 0;
  if (!ReadXmlIntAttribute(reader, name, number)) return false;
  value = static_cast<uint8_t>(number);
  return true;
}

bool ReadXmlShortAttribute(const CXMLReader& reader, std::wstring_view name, int16_t& value) {
  int number = 0;
  if (!ReadXmlIntAttribute(reader, name, number)) return false;
  value = static_cast<int16_t>(number);
  return true;
}

bool ReadXmlColorAttribute(const CXMLReader& reader, std::wstring_view name, uint32_t& value) {
  const std::wstring* text = reader.FindAttribute(name);
  if (text == nullptr) return false;
  value = ParseColor(*text);
  return true;
}

bool ReadPointAttribute(const CXMLReader& reader, std::wstring_view name, double& x, double& y) {
  const std::wstring* text = reader.FindAttribute(name);
  return text != nullptr && ParseXmlPoint(*text, x, y);
}

std::wstring XmlPointText(double x, double y) {
  return platform::FormatW(L"%.5f,%.5f", x / 5, y / 5);
}

bool ParseXmlPoint(std::wstring_view text, double& x, double& y) {
  // "%lg,%lg": a number, a comma right after it, a second number.
  size_t used = 0;
  const double first = platform::ParseDouble(text, &used);
  // The bound is tested before the index because a lone number uses up the whole text. For "2.5,4"
  // used is 3 and text[3] is the comma.
  if (used == 0 || used >= text.size() || text[used] != L',') return false;
  size_t usedSecond = 0;
  const double second = platform::ParseDouble(text.substr(used + 1), &usedSecond);
  if (usedSecond == 0) return false;
  // Both coordinates are stored only now, so a bad second number leaves x untouched too. "2.5,4"
  // gives 12.5 and 20; anything after the second number is ignored.
  x = first * 5;
  y = second * 5;
  return true;
}

bool ReadXmlStringAttribute(const CXMLReader& reader, std::wstring_view name, std::wstring& value) {
  return reader.GetAttribute(name, value);
}

void ReadXmlElementText(CXMLReader& reader, std::wstring& value) {
  // Character data read before this element, such as the line break and tabs ahead of its tag,
  // would otherwise lead the value.
  reader.text.clear();
  reader.SkipElement();
  value = reader.text.Take();
}

// Unlike the attribute readers, this one overwrites the value even when the element is empty.
void ReadXmlElementInt(CXMLReader& reader, int& value) { value = ParseInt(ElementText(reader)); }

void ReadXmlElementByte(CXMLReader& reader, uint8_t& value) {
  value = static_cast<uint8_t>(ParseInt(ElementText(reader)));
}

void ReadXmlColor(CXMLReader& reader, uint32_t& value) { value = ParseColor(ElementText(reader)); }
