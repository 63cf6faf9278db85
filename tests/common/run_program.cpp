/*
 * Starts a program with its output sent to files and gives its exit status. RunProgram waits as
 * long as it takes, while RunProgramWithin polls and kills the child at a time limit. A result of
 * -1 stands for a program that did not start, could not be waited for or was ended by a signal.
 */
#include "tests/common/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace testing_support {

namespace {

// Starts `program` with its output going to the files; the child, or 0.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdoutPath, const std::string& stderrPath) {
  // posix_spawn takes non-const pointers but does not change the strings; the list must end with
  // null.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Without a path the child keeps this process's stderr.
  if (!stderrPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : 0;
}

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& stdoutPath, const std::string& stderrPath) {
  const pid_t child = StartProgram(program, args, stdoutPath, stderrPath);
  // waitpid takes 0 as any child in the process group, so a failed start must not get that far.
  if (child == 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return ExitStatus(status);
}

int RunProgramWithin(const std::string& program, const std::vector<std::string>& args,
                     const std::string& stdoutPath, const std::string& stderrPath,
                     std::chrono::seconds limit) {
  const pid_t child = StartProgram(program, args, stdoutPath, stderrPath);
  if (child == 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return ExitStatus(status);
    if (ended < 0) return -1;
    // Tested after the poll, so a child found ended at the deadline still gives its own status.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // The wait after the kill has no WNOHANG, so that the child is reaped and leaves no zombie.
  return kProgramOutlasted;
}

}  // namespace testing_support
