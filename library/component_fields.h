// The field list of a library component: the six fixed fields that carry its
// name, reference prefix, model and value, then its user attributes. The
// attribute editor rebuilds it on OK; the symbol sources of the bundled
// library are turned into it the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schematic/symbol_field.h"

struct LibraryNameRecord;

// What the fixed fields hold.
struct ComponentProperties {
  std::wstring name;
  std::wstring description;
  std::wstring reference;
  std::wstring value;
  // An entry of ModelKindNames.
  std::wstring modelKind;
  // The model library file, for example "Hd44780Panel.dll".
  std::wstring modelFile;
  // The extra parameter handed to the model.
  std::wstring modelParameter;
};

// The index of `kind` in ModelKindNames (letter case ignored) in decimal;
// "0" for a kind not in the list.
std::wstring ModelKindCode(std::wstring_view kind);

// Replaces the record's fields with Name, Ref, SimType, SimFile, SimParam and
// Val (ids 1 to 6) and then `attributes`, numbered 100, 101, ... in order
// (their other members kept), and sets the record's name, reference,
// description and model texts from `properties`.
void BuildFieldList(LibraryNameRecord& record, const ComponentProperties& properties,
                    std::vector<SymbolField> attributes);
