/*
 * Writes the grid's rows as CSV bytes and reads a CSV file back into the dialog's rows. An import
 * runs in two stages: ReadPresetCsv flattens the file into fields and remembers the line on which
 * each row starts, then ImportPresetCsv hands the fields to the model and uses those lines to name
 * the values the model changed. Both stages add to one notice, which goes back with the outcome.
 */
#include "simulation/preset_csv.h"

#include <algorithm>

#include "library/csv_file.h"
#include "platform/format.h"
#include "platform/text_compare.h"
#include "platform/text_convert.h"

namespace {

// Bytes of one cell. "," "\"" and line feed never occur inside a GBK
// double-byte character, so they can be looked for byte by byte.
std::string CsvCell(const std::wstring& text) {
  std::string bytes = platform::WideToGbkLenient(text);
  // Only a leading double quote calls for quoting: a"b goes out bare, while "ab and a,b go through
  // QuoteCsvField.
  const bool quote = bytes.find_first_of(",\n") != std::string::npos ||
                     (!bytes.empty() && bytes.front() == '"');
  if (!quote) return bytes;
  return QuoteCsvField(bytes);
}

void AddNotice(std::wstring& notice, const std::wstring& text) {
  if (!notice.empty()) notice += L"\n";
  notice += text;
}

// Only white space in every field: a row of nothing, or a spreadsheet's
// empty row written as commas.
bool IsBlankLine(const CsvLine& line) {
  return std::all_of(line.begin(), line.end(),
                     [](const CsvField& field) { return TrimWhiteSpace(field.Text).empty(); });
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
  constexpr size_t kColumns = kPresetColumns;
  PresetCsvImport read;
  std::vector<CsvLine> lines;
  size_t badLine = 0;
  read.status =
      ReadCsvFileLines(file, lines, &badLine, kMaxRows * kColumns, kMaxPresetCsvBytes);
  // Reaching one of the two limits counts as success: status goes back to Complete below, while
  // stop keeps the reason for the limit notice at the end.
  const CsvReadStatus stop = read.status;
  const bool cut = stop == CsvReadStatus::TooManyFields;
  if (stop != CsvReadStatus::Complete && !cut && stop != CsvReadStatus::TooManyBytes) {
    read.error = CsvReadMessage(stop, badLine, file);
    return read;
  }
  read.status = CsvReadStatus::Complete;
  CsvNoticeItems blank;
  CsvNoticeItems odd;
  CsvNoticeItems types;
  for (size_t i = 0; i < lines.size(); ++i) {
    CsvLine& line = lines[i];
    if (IsBlankLine(line)) {
      blank.Add(platform::FormatW(L"第 %zu 行", line.front().Line));
      continue;
    }
    // A line of six fields that is a row of its own gives the row's 类型; a
    // line out of step is told as such below.
    const CsvField* type = line.size() == kColumns && read.fields.size() % kColumns == 0
                               ? &line[kTypeColumn]
                               : nullptr;
    // Checked here because the loop below moves the field texts away.
    if (type != nullptr && !IsPresetTypeText(type->Text))
      types.Add(platform::FormatW(L"第 %zu 行“%s”", type->Line, type->Text.c_str()));
    for (CsvField& field : line) {
      if (read.fields.size() % kColumns == 0) read.rowLines.push_back(field.Line);
      read.fields.push_back(std::move(field.Text));
    }
    // The line the limit cut is not the file's fault.
    if (line.size() == kColumns || (cut && i + 1 == lines.size())) continue;
    odd.Add(platform::FormatW(L"第 %zu 行（%zu 个）", line.front().Line, line.size()));
  }
  if (blank.Count() > 0) {
    read.notice = platform::FormatW(L"CSV文件中有 %zu 行只有空白或逗号，没有导入：%s。", blank.Count(),
                                    blank.Text().c_str());
  }
  if (odd.Count() > 0) {
    AddNotice(read.notice, platform::FormatW(
        L"CSV文件中有 %zu 行的字段数不是 6 个：%s。导入时每 6 个字段为一行，这些行之后的数据可能错位。",
        odd.Count(), odd.Text().c_str()));
  }
  if (types.Count() > 0) {
    AddNotice(read.notice,
              platform::FormatW(L"CSV文件中有 %zu 行的类型不是指令、数据或图形：%s。确定后这些记录按数据保存。",
                                types.Count(), types.Text().c_str()));
  }
  // The division counts whole rows; an unfinished last row is not in it.
  const std::wstring limit = CsvLimitNotice(stop, kMaxRows, read.fields.size() / kColumns, badLine);
  if (!limit.empty()) AddNotice(read.notice, limit);
  return read;
}

PresetCsvOutcome ImportPresetCsv(const std::wstring& file, CPreloadDataModel& model) {
  PresetCsvImport read = ReadPresetCsv(file);
  // Returns before the model is touched, so a failed read leaves its rows alone.
  if (read.status != CsvReadStatus::Complete) return {false, read.error};
  CsvNoticeItems values;
  for (const CPreloadDataModel::ImportChange& change : model.ImportFields(read.fields)) {
    const PresetRow& row = model.Row(change.row);
    // change.row counts from 1, the index into rowLines from 0. The row was fetched after the
    // import, so its cell already shows the value OK stores.
    values.Add(platform::FormatW(L"第 %zu 行%s“%s”为 %s", read.rowLines[change.row - 1],
                                 PresetColumnHeader(change.column),
                                 platform::Excerpt(change.written).c_str(), row[change.column].c_str()));
  }
  if (values.Count() > 0) {
    AddNotice(read.notice,
              platform::FormatW(L"CSV文件中有 %zu 个数值超出了范围或不全是数字，表中是确定后保存的值：%s。",
                                values.Count(), values.Text().c_str()));
  }
  return {true, std::move(read.notice)};
}
