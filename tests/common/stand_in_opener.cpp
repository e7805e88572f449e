#include "common/stand_in_opener.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace sk::test {
namespace {

// The opener notes its arguments and the places of its output, then stays (as a browser
// may) until the test lets it go, for at most ten seconds.
constexpr const char* kScript = R"sh(#!/bin/sh
here=$(dirname "$0")
out=$(readlink /proc/$$/fd/1)
err=$(readlink /proc/$$/fd/2)
{
  for arg in "$@"; do printf '%s\n' "$arg"; done
  printf 'stdout %s\n' "$out"
  printf 'stderr %s\n' "$err"
} > "$here/noted.writing"
mv "$here/noted.writing" "$here/noted"
echo "the opener's own chatter"
echo "the opener's own complaint" >&2
n=0
while [ ! -e "$here/go" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
if [ -e "$here/go" ]; then echo released > "$here/ended"; else echo "never let go" > "$here/ended"; fi
)sh";

bool wait_for(const std::filesystem::path& file, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

StandInOpener::StandInOpener() {
  const std::filesystem::path program = dir_ / "xdg-open";
  std::ofstream(program) << kScript;
  chmod(program.c_str(), 0755);
  const char* path = std::getenv("PATH");
  if (path != nullptr) old_path_ = path;
  const std::string new_path =
      dir_.path().string() + (path != nullptr ? ":" + std::string(path) : "");
  setenv("PATH", new_path.c_str(), 1);
}

StandInOpener::~StandInOpener() {
  // An opener still waiting is let go, so nothing outlives the test for long.
  std::ofstream(dir_ / "go") << "go\n";
  if (old_path_)
    setenv("PATH", old_path_->c_str(), 1);
  else
    unsetenv("PATH");
}

std::optional<std::vector<std::string>> StandInOpener::noted(double seconds) const {
  if (!wait_for(dir_ / "noted", seconds)) return std::nullopt;
  std::vector<std::string> lines;
  std::ifstream in(dir_ / "noted");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StandInOpener::release(double seconds) const {
  std::ofstream(dir_ / "go") << "go\n";
  if (!wait_for(dir_ / "ended", seconds)) return false;
  std::ifstream in(dir_ / "ended");
  std::string said;
  std::getline(in, said);
  return said == "released";
}

}  // namespace sk::test
