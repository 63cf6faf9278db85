// Feeds arbitrary bytes to the CSV reader of the attribute and pre-set data
// files, then takes the attribute rows from what was read. Any outcome but a
// status and rows is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "library/attribute_csv.h"
#include "library/csv_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<CsvLine> lines;
  size_t badLine = 0;
  const CsvReadStatus status =
      ParseCsvLines(std::string_view(reinterpret_cast<const char*>(data), size), lines, &badLine);
  CsvReadMessage(status, badLine);
  AttributeRowsFromCsv(lines);
  return 0;
}
