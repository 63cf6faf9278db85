// The automatic numbering of texts and labels: after each placement the
// tool's text counts up for the next one.
#pragma once

#include <cstdint>
#include <string>

// The number that starts at the first character of "0123456789-" (decimal,
// an optional minus, "-" alone reads as 0) replaced by the number plus
// `step`; whatever followed the number is dropped. A text without such a
// character comes back unchanged. The number and the sum stay within the
// 32-bit range: beyond it they stop at its limits.
std::wstring IncrementText(const std::wstring& text, int32_t step);
