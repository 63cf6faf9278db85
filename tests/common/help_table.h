// A table of a help document's source, for the tests that hold the
// documents to what the program does.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// The rows of the first table after the line `heading` of the help source
// `file` ("| a | b |" lines, its header row first), each row as its cells
// without the blanks around them (UTF-8); empty when there is none.
inline std::vector<std::vector<std::string>> HelpTableAfter(const std::filesystem::path& file,
                                                            const std::string& heading) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  bool found = false;
  for (std::string line; std::getline(in, line);) {
    if (!found) {
      found = line == heading;
      continue;
    }
    if (line.rfind('|', 0) != 0) {
      if (rows.empty()) continue;
      break;
    }
    std::vector<std::string>& cells = rows.emplace_back();
    for (size_t start = 1, bar = line.find('|', 1); bar != std::string::npos;
         start = bar + 1, bar = line.find('|', start)) {
      const std::string cell = line.substr(start, bar - start);
      const size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos
                          ? std::string()
                          : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
  }
  return rows;
}

}  // namespace testing_support
