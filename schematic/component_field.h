// One named field of a placed component: the component name, the reference
// designator, the model library file and every other attribute of its
// symbol, some drawn beside the component. Made from the symbol's fields
// when the component is placed, then the component's own.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "schematic/geometry.h"

struct SymbolField;

struct CComponentField {
  CComponentField() = default;
  // From a symbol field: its FT, name, default as the value, id,
  // description, extra and PT; position (0, 0); shown as its type says.
  explicit CComponentField(const SymbolField& field);

  // The text drawn beside the component while shown: the value, name=value,
  // or nothing, by type.
  std::wstring Text() const;
  // Hidden fields of every type but 2 wait in the layout for being shown.
  bool IsLaidOutWhileHidden() const;

  // How the field is shown and drawn (the symbol field's FT).
  int32_t type = 0;
  int32_t show = 0;
  // The symbol field's id: 1 name, 2 reference, 3 simulation type, 4 model
  // file, 5 model parameters, 6 value, 100 and up custom attributes.
  int32_t id = 0;
  // The value kind the host's property operations apply: 1 decimal, 2 true
  // or false, 3 hexadecimal, other values text.
  int32_t pt = 0;
  std::wstring name;
  std::wstring value;
  std::wstring description;
  std::wstring extra;
  // Bottom-left corner of the text relative to the component's point1;
  // NaN, NaN when not placed.
  Point position{std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::quiet_NaN()};
};
