// The pre-set data CSV file ("prodata.csv"): one line per record row with
// the six cell texts as the dialog's grid shows them, in code page 936 with
// CR LF line ends and no header. A cell is written as it is, except that a
// cell holding a comma or a line break (or beginning with a double quote) is
// written between double quotes, so that it cannot shift the fields after
// it. An import takes the file's fields six to a row, whatever the lines.
#pragma once

#include <string>
#include <vector>

#include "library/csv_file.h"
#include "simulation/preload_data_model.h"

// The proposed name of an exported file.
inline constexpr const wchar_t* kPresetCsvFileName = L"prodata.csv";

// An import reads no more of a file: whole lines of its first 16 MB.
inline constexpr size_t kMaxPresetCsvBytes = kMaxCsvImportBytes;

// The file's bytes for `rows`; a character code page 936 lacks becomes "?".
std::string FormatPresetCsv(const std::vector<PresetRow>& rows);

// What an import read from a file.
struct PresetCsvImport {
  // Complete, or why nothing is imported (the file cannot be opened, a field
  // is too long, a quote never closes).
  CsvReadStatus status = CsvReadStatus::Complete;
  // The message of a status other than Complete.
  std::wstring error;
  // The fields, six to a row: at most those of the dialog's 100000 rows.
  std::vector<std::wstring> fields;
  // The line of the file (from 1) where each row's first field is.
  std::vector<size_t> rowLines;
  // What the user is told after the import: blank lines left out, lines
  // without six fields (the rows after them are shifted), 类型 texts that
  // name no type, and what the row or size limits left out; empty when
  // there is nothing to tell.
  std::wstring notice;
};

// Reads the file for an import; reading stops at the row and size limits.
// A line of white space and commas alone is no row: it is left out, as a
// blank line is, and the notice names it.
PresetCsvImport ReadPresetCsv(const std::wstring& file);

// How an import into the dialog's rows ended.
struct PresetCsvOutcome {
  // The rows are the file's now.
  bool imported = false;
  // Why the file was not read; or, after an import, the notice of the read
  // and the values that OK stores otherwise than the file writes them
  // (CPreloadDataModel::ImportFields); empty when there is nothing to tell.
  std::wstring message;
};

// Replaces the model's rows by those of the file; a file that cannot be
// read leaves them as they were.
PresetCsvOutcome ImportPresetCsv(const std::wstring& file, CPreloadDataModel& model);
