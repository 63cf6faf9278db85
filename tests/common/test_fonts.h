// Pins the fonts text is rendered with in tests, so that rendered goldens
// are the same on every machine: DejaVu for Latin text (and for "Arial"),
// WenQuanYi Micro Hei for Chinese.
#pragma once

namespace testing_support {

// Points fontconfig at the tests' own configuration. Call before the first
// text is measured or drawn in the process.
void PinTestFonts();

}  // namespace testing_support
