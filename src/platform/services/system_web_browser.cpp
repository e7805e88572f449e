#include "platform/services/system_web_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "platform/services/log.h"
#include "platform/services/web_address.h"

extern char** environ;

namespace sk {

std::vector<std::string> opener_argv(const std::string& program, const std::string& address) {
  return {program, address};
}

void SystemWebBrowser::launch(const std::string& address) {
  std::vector<std::string> args = opener_argv(program_, address);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    Log::error(fmt::format("web page '{}' not opened: {} could not be started: {}",
                           printable_address(address), program_, std::strerror(failed)));
    return;
  }
  // The opener may stay until the browser closes; waiting for it elsewhere keeps the game's
  // frame loop going and leaves no finished process behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace sk
