// Runs a program of the build as a user runs it, for the tests of the
// command-line tools.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Runs `program` with `args` and the test's environment, its standard
// output written to the file `stdoutPath` (and its standard error to
// `stderrPath` when one is given), and waits for it. Answers the exit
// status, -1 when it could not be started or did not exit.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& stdoutPath, const std::string& stderrPath = {});

}  // namespace testing_support
