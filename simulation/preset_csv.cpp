#include "simulation/preset_csv.h"

#include "library/csv_file.h"
#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// Lines named one by one in a notice; more are counted.
constexpr size_t kNamedLines = 10;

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

PresetCsvImport ReadPresetCsv(const std::wstring& file) {
  constexpr size_t kMaxRows = CPreloadDataModel::kMaxInsertRows;
  PresetCsvImport read;
  std::vector<CsvLine> lines;
  size_t badLine = 0;
  constexpr size_t kColumns = kPresetColumns;
  read.status = ReadCsvFileLines(file, lines, &badLine, kMaxRows * kColumns);
  const bool cut = read.status == CsvReadStatus::TooManyFields;
  if (read.status != CsvReadStatus::Complete && !cut) {
    read.error = CsvReadMessage(read.status, badLine);
    return read;
  }
  read.status = CsvReadStatus::Complete;
  std::wstring named;
  size_t odd = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CsvLine& line = lines[i];
    for (CsvField& field : lines[i]) read.fields.push_back(std::move(field.Text));
    // The line the limit cut is not the file's fault.
    if (line.size() == kColumns || (cut && i + 1 == lines.size())) continue;
    if (++odd <= kNamedLines)
      named += platform::FormatW(L"%s第 %zu 行（%zu 个）", named.empty() ? L"" : L"、",
                                 line.front().Line, line.size());
  }
  if (odd > 0) {
    read.notice = platform::FormatW(
        L"CSV文件中有 %zu 行的字段数不是 6 个：%s%s。导入时每 6 个字段为一行，这些行之后的数据可能错位。",
        odd, named.c_str(), odd > kNamedLines ? L"等" : L"");
  }
  if (cut) {
    if (!read.notice.empty()) read.notice += L"\n";
    read.notice += platform::FormatW(L"CSV文件超过 %zu 行数据，只导入了前 %zu 行。", kMaxRows, kMaxRows);
  }
  return read;
}
