// The pre-set data CSV file ("prodata.csv"): one line per record row with
// the six cell texts as the dialog's grid shows them, in code page 936 with
// CR LF line ends and no header. A cell is written as it is, except that a
// cell holding a comma or a line break (or beginning with a double quote) is
// written between double quotes, so that it cannot shift the fields after
// it. An import takes the file's fields six to a row, whatever the lines.
#pragma once

#include <string>
#include <vector>

#include "simulation/preload_data_model.h"

// The proposed name of an exported file.
inline constexpr const wchar_t* kPresetCsvFileName = L"prodata.csv";

// The file's bytes for `rows`; a character code page 936 lacks becomes "?".
std::string FormatPresetCsv(const std::vector<PresetRow>& rows);
