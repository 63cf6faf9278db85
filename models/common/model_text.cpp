/*
 * Converts text between GBK and wide form, with an empty text standing in for a null pointer, and
 * builds the property reads and word comparisons on those two conversions.
 */
#include "models/common/model_text.h"

#include "platform/text_convert.h"

namespace models {

std::wstring ToWide(const char* gbk) {
  return platform::GbkToWideLenient(gbk != nullptr ? gbk : "");
}

std::string ToGbk(LPCWSTR text) {
  return platform::WideToGbkLenient(text != nullptr ? std::wstring_view(text)
                                                    : std::wstring_view());
}

std::string ReferenceText(ICOMPONENT* component) { return ToGbk(component->GetReference()); }

std::string PropertyText(ICOMPONENT* component, INT id) {
  return ToGbk(component->GetPropertyStringById(id));
}

bool PropertyIsWord(ICOMPONENT* component, INT id, const char* word) {
  // The temporary wide string lives until the full expression ends, so its c_str() stays valid
  // through the host's comparison.
  return component->IsSameText(component->GetPropertyStringById(id), ToWide(word).c_str()) != 0;
}

int32_t ReadWordChoice(ICOMPONENT* component, INT id, std::span<const WordChoice> choices,
                       int32_t otherwise) {
  // One read of the property for all the words.
  LPCWSTR text = component->GetPropertyStringById(id);
  // Entries are tried in order, so a word listed twice gives its first value.
  for (const WordChoice& choice : choices) {
    if (component->IsSameText(text, ToWide(choice.word).c_str()) != 0) return choice.value;
  }
  return otherwise;
}

}  // namespace models
