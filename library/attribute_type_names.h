// The names of a symbol field's attribute types (SymbolField::PropAtt).
#pragma once

#include <array>

// Names of the PropAtt values 0 to 6.
extern const std::array<const wchar_t*, 7> AttributeTypeNames;
