// One named field of a library component and of a sheet's symbol definition:
// its name, reference prefix, simulation model, value or a user attribute.
// A library keeps each as a row of its Attribute table; a symbol definition
// writes each as a FIELD element of its symbol XML; placing a component
// turns each into one of the component's fields.
#pragma once

#include <cstdint>
#include <string>

class CStream;
class CXMLReader;
class CXMLWriter;

struct SymbolField {
  std::wstring Name;
  std::wstring Value;
  // The value kept in the library; a placed component starts with it.
  std::wstring Default;
  // Position of the field text in sheet internal units.
  double X = 0;
  double Y = 0;
  int32_t Id = 0;
  std::wstring Description;
  std::wstring Extra;
  // Attribute type (PT): index into AttributeTypeNames.
  int32_t PropAtt = 0;
  // How a placed component shows the field (FT).
  int32_t ShowAtt = 0;

  bool operator==(const SymbolField&) const = default;

  // The FIELD element of the symbol XML: children ID, NAME, DEFAULT,
  // DESCRIPTION, EXTRA, FT, PT, VALUE and POS (millimetres).
  void WriteXml(CXMLWriter& writer) const;
  // The children of the FIELD element whose start tag the reader has just
  // read, through its end tag; children of other names are skipped.
  void ReadXml(CXMLReader& reader);
  // The older binary body: strings NAME, VALUE, DEFAULT; int32 x and y;
  // int32 ID; strings DESCRIPTION, EXTRA; int32 PT and FT. Answers false
  // when the stream ended before the body did.
  bool ReadBinary(CStream& stream);
};

// Ids of a library component's fields, in the order the attribute editor
// lists them; user attributes follow as 100, 101, ... in list order.
enum class SymbolFieldId : int32_t {
  Name = 1,
  Ref = 2,
  SimType = 3,
  SimFile = 4,
  SimParam = 5,
  Val = 6,
  FirstCustom = 100,
};
