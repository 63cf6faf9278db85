// The attribute editor's CSV files: one line per attribute row with five
// fields, written in code page 936 with CR LF line ends. A comma inside a text
// is written as "?" and read back as ","; a text that holds a "?" of its own
// (or a line feed, or begins with a double quote) is written between double
// quotes instead, with its commas as they are, so that it reads back
// unchanged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "library/csv_file.h"

// One row of the attribute list: name, type name, value, extra text,
// description.
using AttributeCsvRow = std::array<std::wstring, 5>;

// Shown when the export file cannot be created or written.
inline const wchar_t* const kAttributeCsvExportFailedText = kCsvExportFailedText;
// Shown when a text is too long to be read back: a format taking the row's
// attribute name and the longest text in bytes.
extern const wchar_t kAttributeCsvFieldTooLongText[];

// What an import takes from the lines of a file.
struct AttributeCsvImport {
  std::vector<AttributeCsvRow> rows;
  // The line of the file each row comes from.
  std::vector<size_t> lines;
  // Which lines were left out and why; empty when none was.
  std::wstring leftOut;
};

// The rows of the lines that hold exactly five fields and a name; any other
// line is left out (a line of another field count so that it cannot shift
// the rows after it, a line whose name is blank as OK would refuse it).
// `lastLineCut`: the read stopped inside the last line, which may have had
// more fields.
AttributeCsvImport AttributeRowsFromCsv(const std::vector<CsvLine>& lines, bool lastLineCut = false);
// The file's bytes for `rows`; a character code page 936 lacks becomes "?".
std::string FormatAttributeCsv(const std::vector<AttributeCsvRow>& rows);
// The first row holding a text longer than a field the reader takes
// (kCsvFieldMaxBytes in code page 936); null when there is none.
const AttributeCsvRow* FindTooLongRow(const std::vector<AttributeCsvRow>& rows);
// Writes the rows to the file the way designs are saved (the old file stays
// until the new one is complete; links, permissions kept). False, with the
// message to show in `problem` when given, when it cannot or when a text is
// too long to be imported again (then nothing is written).
bool WriteAttributeCsv(const std::wstring& file, const std::vector<AttributeCsvRow>& rows,
                       std::wstring* problem = nullptr);
