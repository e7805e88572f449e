#pragma once
// One run of the game in a child process, which the harness can stop at any instruction and
// kill there.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sk::crash {

class RunnerProcess {
 public:
  /// Starts `argv` with stdout and stderr into `log`.
  RunnerProcess(const std::vector<std::string>& argv, const std::filesystem::path& log);
  ~RunnerProcess();
  RunnerProcess(const RunnerProcess&) = delete;
  RunnerProcess& operator=(const RunnerProcess&) = delete;

  /// A file descriptor that turns readable when the process ends (a pidfd); -1 if none.
  int exit_fd() const { return pidfd_; }
  /// The exit status if it has ended, without waiting.
  std::optional<int> exited();
  /// Stops it where it stands (SIGSTOP) and waits until it has. False if it had ended.
  bool stop();
  /// Kills it (SIGKILL) and reaps it.
  void kill();
  /// Waits for its end; the exit status (128 + signal when killed).
  int wait();
  std::chrono::steady_clock::time_point started() const { return started_; }

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::optional<int> status_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace sk::crash
