/*
 * Turns the component's Chinese choice words into numeric settings, with a default for any text
 * that matches none of them.
 */
#include "models/common/dot_style.h"

#include "models/common/model_text.h"

namespace models {

int32_t ReadDotStyle(ICOMPONENT* component, INT id) {
  if (PropertyIsWord(component, id, "上小数点")) return kUpperPoint;
  if (PropertyIsWord(component, id, "中冒号")) return kColon;
  return kLowerPoint;
}

int32_t ReadPolarity(ICOMPONENT* component, INT id) {
  return PropertyIsWord(component, id, "共阳") ? 0 : 1;
}

}  // namespace models
