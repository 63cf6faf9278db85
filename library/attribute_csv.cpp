#include "library/attribute_csv.h"

#include <algorithm>

#include "platform/file_replacement.h"
#include "platform/format.h"
#include "platform/text_convert.h"

const wchar_t kAttributeCsvFieldTooLongText[] =
    L"属性“%s”所在行有超过%zu字节的内容，导出后无法再导入，CSV文件未导出";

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

const AttributeCsvRow* FindTooLongRow(const std::vector<AttributeCsvRow>& rows) {
  for (const AttributeCsvRow& row : rows)
    for (const std::wstring& text : row)
      if (platform::WideToGbkLenient(text).size() > kCsvFieldMaxBytes) return &row;
  return nullptr;
}

bool WriteAttributeCsv(const std::wstring& file, const std::vector<AttributeCsvRow>& rows,
                       std::wstring* problem) {
  const auto fail = [&](std::wstring text) {
    if (problem != nullptr) *problem = std::move(text);
    return false;
  };
  if (const AttributeCsvRow* row = FindTooLongRow(rows))
    return fail(platform::FormatW(kAttributeCsvFieldTooLongText, (*row)[0].c_str(),
                                  kCsvFieldMaxBytes));
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return fail(kAttributeCsvExportFailedText);
  }
  // Written as designs are: the old file stays until the new one is whole.
  return platform::ReplaceFileContents(name, FormatAttributeCsv(rows)) ||
         fail(kAttributeCsvExportFailedText);
}
