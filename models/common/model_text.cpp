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

int32_t ReadWordChoice(ICOMPONENT* component, INT id, std::span<const WordChoice> choices,
                       int32_t otherwise) {
  for (const WordChoice& choice : choices) {
    if (PropertyIsWord(component, id, choice.word)) return choice.value;
  }
  return otherwise;
}

}  // namespace models
