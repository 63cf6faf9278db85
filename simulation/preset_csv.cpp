#include "simulation/preset_csv.h"

#include "library/csv_file.h"
#include "platform/text_convert.h"

namespace {

// Bytes of one cell. "," "\"" and line feed never occur inside a GBK
// double-byte character, so they can be looked for byte by byte.
std::string CsvCell(const std::wstring& text) {
  std::string bytes = platform::WideToGbkLenient(text);
  const bool quote = bytes.find_first_of(",\n") != std::string::npos ||
                     (!bytes.empty() && bytes.front() == '"');
  if (!quote) return bytes;
  return QuoteCsvField(bytes);
}

}  // namespace

std::string FormatPresetCsv(const std::vector<PresetRow>& rows) {
  std::string bytes;
  for (const PresetRow& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) bytes += ',';
      bytes += CsvCell(row[i]);
    }
    bytes += "\r\n";
  }
  return bytes;
}
