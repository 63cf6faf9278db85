#include "schematic/text_increment.h"

#include <algorithm>
#include <limits>

#include "platform/format.h"

std::wstring IncrementText(const std::wstring& text, int32_t step) {
  const size_t start = text.find_first_of(L"0123456789-");
  if (start == std::wstring::npos) return text;
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  size_t i = start;
  const bool negative = text[i] == L'-';
  if (negative) ++i;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - L'0'), kHigh + 1);
  const int64_t number = std::clamp(negative ? -magnitude : magnitude, kLow, kHigh);
  const int64_t next = std::clamp(number + step, kLow, kHigh);
  return text.substr(0, start) + platform::FormatW(L"%lld", static_cast<long long>(next));
}
