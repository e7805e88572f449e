#include "platform/services/system_web_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "platform/services/log.h"
#include "platform/services/web_address.h"

extern char** environ;

namespace sk {
namespace {

// posix_spawn's attributes and file actions, released however the start goes.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t files;
  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&files);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::vector<std::string> opener_argv(const std::string& program, const std::string& address) {
  return {program, address};
}

void SystemWebBrowser::launch(const std::string& address) {
  // Whoever calls, the opener never gets what it could read as an option or a file.
  if (const auto refusal = web_address_refusal(address)) {
    Log::warning(fmt::format("web page '{}' not opened: {}", printable_address(address), *refusal));
    return;
  }
  std::vector<std::string> args = opener_argv(program_, address);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  // The opener and the browser it starts talk to the terminal a lot; none of it belongs in
  // the game's output, and neither reads the game's input.
  posix_spawn_file_actions_addopen(&setup.files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&setup.files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&setup.files, 2, "/dev/null", O_WRONLY, 0);
  // A browser outlives the game: its own process group keeps it from a Ctrl-C meant for
  // the game, and it starts with plain signal handling whatever the game set up.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP, SIGCHLD}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = 0;
  const int failed =
      posix_spawnp(&pid, argv[0], &setup.files, &setup.attributes, argv.data(), environ);
  if (failed != 0) {
    Log::error(fmt::format("web page '{}' not opened: {} could not be started: {}",
                           printable_address(address), program_, std::strerror(failed)));
    return;
  }
  // The opener may stay until the browser closes; waiting for it elsewhere keeps the game's
  // frame loop going and leaves no finished process behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace sk
