// Comparison of produced text (traces, written files) with checked-in
// golden files.
#pragma once

#include <string>

namespace testing_support {

// Returns an empty string when actual equals the golden file's content,
// else a description with both texts. With KESTROLIN_UPDATE_GOLDENS=1 in
// the environment the golden is rewritten from actual instead.
std::string CompareWithGoldenText(const std::string& actual, const std::string& goldenPath);

}  // namespace testing_support
