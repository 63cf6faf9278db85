/*
 * Turns attribute rows into CSV bytes and parsed CSV lines back into rows. On export,
 * WriteAttributeCsv first refuses rows with a text the reader could not take, then has
 * FormatAttributeCsv build the whole file in memory and replaces the target in one call. On
 * import, AttributeRowsFromCsv works on lines already split and decoded. Both directions rest on
 * the same swap of commas and question marks, so a change to one needs the matching change to the
 * other.
 */
#include "library/attribute_csv.h"

#include <algorithm>

#include "platform/file_replacement.h"
#include "platform/format.h"
#include "platform/text_compare.h"
#include "platform/text_convert.h"

const wchar_t kAttributeCsvFieldTooLongText[] =
    L"属性“%s”所在行有超过%zu字节的内容，导出后无法再导入，CSV文件未导出";

namespace {

// Bytes of one cell. "," "?" "\"" and line feed never occur inside a GBK
// double-byte character, so they can be handled byte by byte.
std::string CsvCell(const std::wstring& text) {
  // Quoting is decided on the converted bytes, so a "?" put in for a character the code page lacks
  // is quoted too and is not read back as a comma. The text a,b becomes a?b, while a?,b keeps its
  // comma and goes between quotes.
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

AttributeCsvImport AttributeRowsFromCsv(const std::vector<CsvLine>& lines, bool lastLineCut) {
  constexpr size_t kFields = std::tuple_size_v<AttributeCsvRow>;
  AttributeCsvImport imported;
  CsvNoticeItems fieldCounts;
  CsvNoticeItems blankNames;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CsvLine& line = lines[i];
    // Needs a line with at least one field; CsvScanner keeps no empty lines.
    const size_t number = line.front().Line;
    if (line.size() != kFields) {
      const bool cut = lastLineCut && i + 1 == lines.size();
      fieldCounts.Add(platform::FormatW(cut ? L"第 %zu 行（%zu 个以上）" : L"第 %zu 行（%zu 个）",
                                        number, line.size()));
      continue;
    }
    AttributeCsvRow row;
    for (size_t j = 0; j < row.size(); ++j) {
      row[j] = line[j].Text;
      // The writer quotes a text with its own "?", so only an unquoted one stands for a comma.
      if (!line[j].Quoted) std::replace(row[j].begin(), row[j].end(), L'?', L',');
    }
    // A model finds its attributes by name: a row without one (a line of
    // commas, a name of spaces) would be an attribute no model can reach.
    if (TrimWhiteSpace(row[0]).empty()) {
      blankNames.Add(platform::FormatW(L"第 %zu 行", number));
      continue;
    }
    imported.rows.push_back(std::move(row));
    // Pushed together with the row, so lines[k] is the file line of rows[k].
    imported.lines.push_back(number);
  }
  const auto leaveOut = [&imported](const wchar_t* what, const CsvNoticeItems& items) {
    if (items.Count() == 0) return;
    if (!imported.leftOut.empty()) imported.leftOut += L"\n";
    imported.leftOut += platform::FormatW(L"CSV文件中有 %zu 行%s：%s。这些行没有导入。", items.Count(),
                                          what, items.Text().c_str());
  };
  leaveOut(L"的字段数不是 5 个", fieldCounts);
  leaveOut(L"的属性名称为空", blankNames);
  return imported;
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

// Lengths are compared before quotes are added, because the scanner counts a doubled quote as one
// byte. A text of exactly the limit passes.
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
