#include "models/common/scan_cycle.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace models {

namespace {

// The value as upper-case hexadecimal digits, at least four (as "%04X").
std::string HexOf(uint32_t value) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  std::string hex(end - digits < 4 ? 4 - (end - digits) : 0, '0');
  std::transform(digits, end, std::back_inserter(hex),
                 [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
  return hex;
}

}  // namespace

// Composed piece by piece: a step spends no more on its log line than on
// applying its word.
std::string ScanLogLine(const std::string& reference, const PRODATA* record) {
  std::string line = "【" + reference + "】";
  if (record == nullptr) return line + "（缓冲区中）无显示数据";
  return line + "【" + HexOf(static_cast<uint32_t>(record->lldata)) +
         "】显示数据（低8位为段驱动电平）";
}

}  // namespace models
