/*
 * Checks an entered attribute value against its type and gives the text to store, or none.
 * CheckAttributeValue trims the text, then passes it to the check for its type; the two number
 * checks share WholeNumber, which demands that the whole text be a number. The expected wording is
 * filled in for a checked type even when the value is accepted, so callers must look at stored to
 * tell the outcome.
 */
#include "library/attribute_values.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/format.h"
#include "platform/text_compare.h"
#include "schematic/field_extra.h"

namespace {

// The types whose values are checked (PropAtt).
enum AttributeType : int32_t { kInteger = 1, kBoolean = 2, kColour = 3, kList = 5 };

constexpr long long kLargestColour = 0xFFFFFF;

struct BooleanWord {
  const wchar_t* text;
  bool value;
};
// Words a user may type for a boolean, letter case ignored.
constexpr std::array<BooleanWord, 10> kBooleanWords = {{
    {L"1", true}, {L"0", false}, {L"true", true}, {L"false", false}, {L"yes", true},
    {L"no", false}, {L"是", true}, {L"否", false}, {L"真", true}, {L"假", false},
}};

// The number the whole of `text` gives in `base` (with sign, and "0x" in
// base 16, as strtol reads them), or none.
std::optional<long long> WholeNumber(std::wstring_view text, int base) {
  size_t used = 0;
  const long long value = platform::ParseInteger(text, base, &used);
  // Text left over refuses the value: "12a" uses 2 of 3 characters. Empty text uses none.
  if (used == 0 || used != text.size()) return std::nullopt;
  return value;
}

std::optional<std::wstring> IntegerValue(std::wstring_view text) {
  const std::optional<long long> value = WholeNumber(text, 10);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  // Keeps the digits as typed, so "007" is stored as "007", not "7".
  return std::wstring(text);
}

std::optional<std::wstring> BooleanValue(std::wstring_view text) {
  for (const BooleanWord& word : kBooleanWords)
    if (EqualIgnoringCase(text, word.text)) return word.value ? L"1" : L"0";
  return std::nullopt;
}

std::optional<std::wstring> ColourValue(std::wstring_view text) {
  const std::optional<long long> value = WholeNumber(text, 16);
  // 0xFFFFFF passes; 0x1000000 and negative numbers do not.
  if (!value || *value < 0 || *value > kLargestColour) return std::nullopt;
  return std::wstring(text);
}

std::wstring ChoicesText(const std::vector<std::wstring>& choices) {
  std::wstring text;
  for (const std::wstring& choice : choices) text += (text.empty() ? L"" : L"、") + choice;
  return text;
}

}  // namespace

AttributeValue CheckAttributeValue(int32_t propAtt, std::wstring_view text,
                                   std::wstring_view extra) {
  const std::wstring_view value = TrimWhiteSpace(text);
  switch (propAtt) {
    case kInteger:
      return {IntegerValue(value), L"整数"};
    case kBoolean:
      return {BooleanValue(value), L"布尔值（1 或 0）"};
    case kColour:
      return {ColourValue(value), L"颜色（十六进制数，如 0x0000FF）"};
    case kList: {
      const std::vector<std::wstring> choices = ExtraChoices(extra);
      // Without choices there is nothing to check against, so the text is stored as entered,
      // surrounding white space included.
      if (choices.empty()) return {std::wstring(text), L""};
      // Unlike the boolean words, a choice must match exactly, letter case included.
      const bool chosen = std::find(choices.begin(), choices.end(), value) != choices.end();
      return {chosen ? std::optional<std::wstring>(value) : std::nullopt,
              L"可选项 " + ChoicesText(choices) + L" 之一"};
    }
    default:
      return {std::wstring(text), L""};
  }
}
