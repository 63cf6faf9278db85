#include "library/attribute_csv.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_convert.h"

const wchar_t kAttributeCsvExportFailedText[] =
    L"指定名称的CSV文件无法导出，如果该路径已经存在处于打开状态的同名文件，请将其关闭后再操作";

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
  std::string quoted = "\"";
  for (const char byte : bytes) {
    if (byte == '"') quoted += '"';
    quoted += byte;
  }
  return quoted + '"';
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
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return false;
  }
  std::FILE* stream = std::fopen(name.c_str(), "wb");
  if (stream == nullptr) return false;
  const std::string bytes = FormatAttributeCsv(rows);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fclose(stream) == 0 && written;
}
