#include "models/common/model_text.h"

namespace models {

LPWSTR ToWide(ICOMPONENT* component, const std::string& gbk) {
  return component->AnsiToWide(gbk.c_str());
}

std::string ReferenceText(ICOMPONENT* component) {
  LPCSTR reference = component->WideToAnsi(component->GetReference());
  return reference != NULL ? reference : "";
}

bool PropertyIsWord(ICOMPONENT* component, INT id, const char* word) {
  return component->IsSameText(component->GetPropertyStringById(id),
                               component->AnsiToWide(word)) != 0;
}

}  // namespace models
