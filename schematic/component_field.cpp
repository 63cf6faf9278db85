/*
 * Copies a symbol's field into a component's own field and derives from its type whether it is
 * shown and what text it draws. The constructor sets `show` once from the initial value; Text
 * reads it later with the type and value of that moment.
 */
#include "schematic/component_field.h"

#include "schematic/symbol_field.h"

namespace {

// Type 4 and 6 fields show "name=value" only once they have a value; type
// 5 shows it always.
bool ShowsNameOnlyWithValue(int32_t type) { return type == 4 || type == 6; }

}  // namespace

CComponentField::CComponentField(const SymbolField& field)
    : type(field.ShowAtt),
      id(field.Id),
      pt(field.PropAtt),
      name(field.Name),
      value(field.Default),
      description(field.Description),
      extra(field.Extra),
      position{0, 0} {
  if (type == 1 || type == 2) {
    show = 0;
  } else if (ShowsNameOnlyWithValue(type)) {
    show = value.empty() ? 0 : 1;
  } else {
    show = 1;
  }
}

std::wstring CComponentField::Text() const {
  if (show == 0) return {};
  switch (type) {
    case 0:
    // Type 1 starts hidden, so its value appears only once `show` has been set.
    case 1:
    case 3: return value;
    case 4:
    case 6: return value.empty() ? std::wstring() : name + L"=" + value;
    case 5: return name + L"=" + value;
    default: return {};
  }
}

bool CComponentField::IsLaidOutWhileHidden() const { return type != 2; }
