/*
 * Runs modelbench from within the fixtures folder, collects its output through a temporary file
 * and hands the text to CompareWithGoldenText.
 */
#include "tests/common/modelbench_listing.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/golden_text.h"
#include "tests/common/run_program.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string ModelbenchListingDiff(const std::string& library, const std::string& fixture) {
  const fs::path fixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "modelbench";
  const fs::path out = fs::temp_directory_path() / ("kestrolin-" + fixture + ".listing");
  // The working folder belongs to the whole process, so it is kept here and put back as soon as
  // the program has ended.
  const fs::path folder = fs::current_path();
  fs::current_path(fixtures);
  const int status = RunProgram(std::string(KESTROLIN_BIN_DIR) + "/modelbench",
                                {std::string(KESTROLIN_BIN_DIR) + "/model/" + library + ".so",
                                 (fixtures / (fixture + ".bench")).string()},
                                out.string());
  fs::current_path(folder);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  fs::remove(out);
  std::string diff =
      CompareWithGoldenText(text.str(), (fixtures / (fixture + ".expected")).string());
  // A failed run is reported even when the listing matches, since the status line makes `diff`
  // non-empty.
  if (status != 0) diff = "modelbench exited with " + std::to_string(status) + "\n" + diff;
  return diff;
}

}  // namespace testing_support
