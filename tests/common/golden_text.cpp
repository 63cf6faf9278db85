/*
 * Compares text with a golden file byte for byte, or rewrites the file when the environment
 * variable is exactly "1"; binary mode keeps line ends untranslated both ways.
 */
#include "tests/common/golden_text.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

std::string CompareWithGoldenText(const std::string& actual, const std::string& goldenPath) {
  const char* update = std::getenv("KESTROLIN_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    std::ofstream out(goldenPath, std::ios::binary);
    out << actual;
    return out ? "" : "cannot write " + goldenPath;
  }
  std::ifstream in(goldenPath, std::ios::binary);
  if (!in) return "cannot read golden " + goldenPath + "; actual:\n" + actual;
  std::stringstream expected;
  // An empty golden sets the failbit of `expected`, but str() still gives "" to compare.
  expected << in.rdbuf();
  if (expected.str() == actual) return "";
  return "differs from " + goldenPath + "\n--- expected\n" + expected.str() + "--- actual\n" + actual;
}

}  // namespace testing_support
