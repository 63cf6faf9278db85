#include "tests/common/test_fonts.h"

#include <cstdlib>
#include <string>

// fontconfig keeps the patterns of matched fonts (held by Pango's font map
// for the life of the process) behind encoded offsets that LeakSanitizer
// cannot follow, so they show up as leaks at exit in every test binary that
// renders text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace testing_support {

void PinTestFonts() {
  static const bool pinned = [] {
    const std::string config = std::string(KESTROLIN_FIXTURES_DIR) + "/fonts/fonts.conf";
    return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
  }();
  (void)pinned;
}

}  // namespace testing_support
