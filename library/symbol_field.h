// One named field of a library component: its name, reference prefix,
// simulation model, value or a user attribute. A library keeps each as a row
// of its Attribute table; the value and position are not stored there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
  // Attribute type: index into AttributeTypeNames.
  int32_t PropAtt = 0;
  // How a placed component shows the field.
  int32_t ShowAtt = 0;

  bool operator==(const SymbolField&) const = default;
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

// Names of the PropAtt values 0 to 6.
extern const std::array<const wchar_t*, 7> AttributeTypeNames;
