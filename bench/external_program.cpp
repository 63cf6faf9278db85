/*
 * Starts a program, waits for it to end and reduces the outcome to one number; the xmllint
 * benchmark times such runs from outside, so starting the process counts in its figure.
 */
#include "bench/external_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>

namespace bench {

int RunProgram(std::vector<std::string> args, const std::string& out) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // posix_spawnp needs a null-terminated array of pointers, and these point into `args`, which
  // must stay unchanged until the call returns.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = 0;
  // The order matters: waitpid needs the pid of a successful spawn, and status means something
  // only after it. A child killed by a signal yields -1.
  const bool ended = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status);
  posix_spawn_file_actions_destroy(&actions);
  return ended ? WEXITSTATUS(status) : -1;
}

void TimeXmllintStream(benchmark::State& state, const std::string& path, size_t bytes) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RunProgram({"xmllint", "--stream", "--noout", path}) != 0) {
      state.SkipWithError("xmllint failed (libxml2-utils)");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace bench
