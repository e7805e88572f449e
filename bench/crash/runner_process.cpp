/*
 * Runs a command in a forked child and follows it until it is reaped. status_ stays empty until a
 * waitpid reports the end; exited(), stop() and wait() can each be the call that reaps. Once it is
 * set, they answer from it and no longer signal or wait on a pid the system may reuse.
 */
#include "crash/runner_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace sk::crash {
namespace {

int decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL is 9, so a killed run gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

RunnerProcess::RunnerProcess(const std::vector<std::string>& argv,
                             const std::filesystem::path& log) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // execv finds the end of the arguments by this null.
  args.push_back(nullptr);
  started_ = std::chrono::steady_clock::now();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The dup2 copies don't inherit O_CLOEXEC, so only this extra descriptor closes at exec.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    ::execv(args[0], args.data());
    std::perror("execv");
    ::_exit(127);
  }
  if (pid_ < 0) {
    std::perror("fork");
    std::exit(2);
  }
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

RunnerProcess::~RunnerProcess() {
  if (!status_) kill();
  if (pidfd_ >= 0) ::close(pidfd_);
}

std::optional<int> RunnerProcess::exited() {
  if (status_) return status_;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = decode(status);
  return status_;
}

bool RunnerProcess::stop() {
  if (exited()) return false;
  ::kill(pid_, SIGSTOP);
  int status = 0;
  // WUNTRACED makes waitpid report a stop as well as an end.
  if (::waitpid(pid_, &status, WUNTRACED) != pid_) return false;
  if (WIFSTOPPED(status)) return true;
  // It ended on its own just before the signal.
  status_ = decode(status);
  return false;
}

void RunnerProcess::kill() {
  if (status_) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL also ends a stopped process, so no SIGCONT is needed first.
  wait();
}

int RunnerProcess::wait() {
  while (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_ && !WIFSTOPPED(status)) status_ = decode(status);
  }
  return *status_;
}

}  // namespace sk::crash
