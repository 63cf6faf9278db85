#include "library/attribute_csv.h"

#include <algorithm>

#include "platform/text_convert.h"

namespace {

// Bytes of one cell. "," "?" "\"" and line feed never occur inside a GBK
// double-byte character, so they can be handled byte by byte.
std::string CsvCell(const std::wstring& text) {
  std::string bytes = platform::WideToGbkLenient(text);
  const bool quote =
      bytes.find_first_of("?\n") != std::string::npos || (!bytes.empty() && bytes.front() == '"');
  if (!quote) {
    std::replace(bytes.begin(), bytes.end(), ',', '?');
    return bytes;
  }
  return QuoteCsvField(bytes);
}

}  // namespace

std::vector<AttributeCsvRow> AttributeRowsFromCsv(const std::vector<CsvLine>& lines) {
  std::vector<AttributeCsvRow> rows;
  for (const CsvLine& line : lines) {
    if (line.size() != std::tuple_size_v<AttributeCsvRow>) continue;
    AttributeCsvRow& row = rows.emplace_back();
    for (size_t i = 0; i < row.size(); ++i) {
      row[i] = line[i].Text;
      if (!line[i].Quoted) std::replace(row[i].begin(), row[i].end(), L'?', L',');
    }
  }
  return rows;
}

std::string FormatAttributeCsv(const std::vector<AttributeCsvRow>& rows) {
  std::string bytes;
  for (const AttributeCsvRow& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) bytes += ',';
      bytes += CsvCell(row[i]);
    }
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteAttributeCsv(const std::wstring& file, const std::vector<AttributeCsvRow>& rows) {
  return WriteCsvFile(file, FormatAttributeCsv(rows));
}
