// Runs a program of the build as a user runs it, for the tests of the
// command-line tools.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

// Runs `program` with `args` and the test's environment, its standard
// output written to the file `stdoutPath` (and its standard error to
// `stderrPath` when one is given), and waits for it. Answers the exit
// status, -1 when it could not be started or did not exit.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& stdoutPath, const std::string& stderrPath = {});

// The answer of RunProgramWithin for a program still running at its limit.
inline constexpr int kProgramOutlasted = -2;

// RunProgram with a deadline: a program that has not exited after `limit`
// is killed, and kProgramOutlasted answered.
int RunProgramWithin(const std::string& program, const std::vector<std::string>& args,
                     const std::string& stdoutPath, const std::string& stderrPath,
                     std::chrono::seconds limit);

}  // namespace testing_support
