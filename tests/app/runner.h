#pragma once
// Starting the headless runner the way a player or a script starts the game, and reading what
// it printed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sk::test {

struct RunnerResult {
  int exit_code = -1;  ///< -1 when it did not exit (killed by a signal)
  std::string out;     ///< the HUD report
  std::string err;     ///< the log and any usage line
};

/// Runs the built storekeeper-headless with `args`. With `ordinary_user_folder`, it runs as
/// an ordinary user who owns that folder (see `become_ordinary_user`).
RunnerResult run_runner(const std::vector<std::string>& args,
                        const std::filesystem::path* ordinary_user_folder = nullptr);

/// Runs `program` (a built program of the game) with `args` and no display, as in a script
/// on a machine without a screen.
RunnerResult run_without_display(const std::string& program, const std::vector<std::string>& args);

/// Runs the built storekeeper-headless with `args` and sends it `signal` as soon as what it
/// wrote to stderr so far satisfies `when`; then waits for it to end.
RunnerResult run_runner_and_signal(const std::vector<std::string>& args, int signal,
                                   const std::function<bool(const std::string& err)>& when);

/// A copy of the shipped content folder in `folder`, to damage.
void copy_shipped_content(const std::filesystem::path& folder);

}  // namespace sk::test
