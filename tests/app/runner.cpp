/*
 * Runs a built program as a real child process and hands back its exit code and what it printed.
 * Each run makes its own TempDir, forks, points the child's stdout and stderr at two files there,
 * then waits and reads both files back. Files, unlike pipes, need no draining while the child
 * runs, and stderr can be read half-way to decide when to send a signal. The TempDir has to
 * outlive the wait and the reading, so the public functions own it and the helpers borrow it.
 */
#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/child_process.h"
#include "common/temp_dir.h"

namespace sk::test {
namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the runner with its stdout and stderr in `output`'s "out" and "err".
pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                    const TempDir& output, const std::filesystem::path* ordinary_user_folder,
                    bool without_display = false) {
  const auto out_file = output / "out";
  const auto err_file = output / "err";
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into `words`, which must not change from here on; execv needs the closing
  // null.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Opened before the user changes, so the ordinary user needs no rights in this folder.
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (ordinary_user_folder != nullptr) become_ordinary_user(*ordinary_user_folder);
    if (without_display) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
  }
  return child;
}

pid_t start_runner(const std::vector<std::string>& args, const TempDir& output,
                   const std::filesystem::path* ordinary_user_folder) {
  return start_program(SK_HEADLESS_RUNNER, args, output, ordinary_user_folder);
}

RunnerResult wait_for_runner(pid_t child, const TempDir& output) {
  const auto out_file = output / "out";
  const auto err_file = output / "err";
  int status = 0;
  waitpid(child, &status, 0);
  RunnerResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_all(out_file);
  result.err = read_all(err_file);
  return result;
}

}  // namespace

RunnerResult run_runner(const std::vector<std::string>& args,
                        const std::filesystem::path* ordinary_user_folder) {
  TempDir output;
  return wait_for_runner(start_runner(args, output, ordinary_user_folder), output);
}

RunnerResult run_without_display(const std::string& program, const std::vector<std::string>& args) {
  TempDir output;
  return wait_for_runner(start_program(program, args, output, nullptr, true), output);
}

RunnerResult run_runner_and_signal(const std::vector<std::string>& args, int signal,
                                   const std::function<bool(const std::string& err)>& when) {
  TempDir output;
  const pid_t child = start_runner(args, output, nullptr);
  // Looked at without reaping it, so it is still there to signal.
  auto running = [child] {
    siginfo_t info{};
    // With WNOHANG, si_pid stays 0 until the child has ended; WNOWAIT leaves its exit status for
    // wait_for_runner to collect.
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  };
  // A child that ends before `when` holds is sent no signal, and its own result is returned.
  while (running()) {
    if (when(read_all(output / "err"))) {
      kill(child, signal);
      break;
    }
    usleep(10'000);
  }
  return wait_for_runner(child, output);
}

void copy_shipped_content(const std::filesystem::path& folder) {
  std::filesystem::copy(SK_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
}

}  // namespace sk::test
