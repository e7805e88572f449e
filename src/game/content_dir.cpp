#include "game/content_dir.h"

#include <cstdlib>
#include <system_error>

namespace sk {

namespace {

// The running program's own file, through its link in /proc (links to it resolved), so an
// installed game finds its content wherever the prefix is. Empty when it cannot be read.
std::filesystem::path program_file() {
  std::error_code ec;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : file;
}

}  // namespace

ContentPlace content_place(const std::optional<std::string>& option) {
  using By = ContentPlace::ChosenBy;
  if (option && !option->empty()) return {*option, By::option};
  if (const char* env = std::getenv("STOREKEEPER_CONTENT_DIR"); env != nullptr && *env != '\0')
    return {env, By::environment};
  const std::filesystem::path program = program_file();
  if (program.empty()) return {{}, By::program};
  return {(program.parent_path() / ".." / "share" / "storekeeper" / "content").lexically_normal(),
          By::program};
}

std::filesystem::path resolve_content_dir(const std::optional<std::string>& option) {
  return content_place(option).folder;
}

}  // namespace sk
