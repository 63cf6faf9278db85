// modelbench's listings of bundled model libraries, checked against the
// listings kept beside their fixtures.
#pragma once

#include <string>

namespace testing_support {

// Runs modelbench on the bundled model library `library` with the fixture
// `fixture`.bench of the modelbench fixtures, in that folder (where a model
// finds the files its fixture names), and answers how its listing differs
// from `fixture`.expected: "" when it does not, else what differs, with
// modelbench's exit status when it failed.
std::string ModelbenchListingDiff(const std::string& library, const std::string& fixture);

}  // namespace testing_support
