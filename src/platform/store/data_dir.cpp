/*
 * Works out the data folder from the first usable source: the command line, STOREKEEPER_DATA_DIR,
 * XDG_DATA_HOME, HOME, then a folder relative to the current one. The environment is passed in as
 * a function, so the same order can be run on made-up values; the one-argument overload supplies
 * the real environment. The path is only computed, not created or checked for existence.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "platform/services/log.h"

namespace sk {
namespace {

constexpr std::string_view kAppFolder = "storekeeper";

// Unset, empty and refused values all give nullopt, which sends the caller on to its next source.
std::optional<std::filesystem::path> setting(const EnvironmentLookup& environment,
                                             std::string_view name, bool must_be_absolute) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(std::move(*value));
  if (must_be_absolute && path.is_relative()) {
    Log::warning(fmt::format("data folder: ignoring {}=\"{}\", which is not an absolute path", name,
                             path.string()));
    return std::nullopt;
  }
  return path;
}

}  // namespace

std::filesystem::path resolve_data_dir(std::optional<std::string> command_line_value,
                                       const EnvironmentLookup& environment) {
  // This value and STOREKEEPER_DATA_DIR are used as given, relative or not, with no app folder
  // appended.
  if (command_line_value && !command_line_value->empty())
    return std::filesystem::path(std::move(*command_line_value));
  if (auto own = setting(environment, "STOREKEEPER_DATA_DIR", false)) return *own;
  // XDG_DATA_HOME=/data gives /data/storekeeper; without it, HOME=/home/a gives
  // /home/a/.local/share/storekeeper.
  if (auto xdg = setting(environment, "XDG_DATA_HOME", true)) return *xdg / kAppFolder;
  if (auto home = setting(environment, "HOME", true))
    return *home / ".local" / "share" / kAppFolder;
  Log::warning(
      "data folder: neither XDG_DATA_HOME nor HOME is set; using \"storekeeper\" in the "
      "current folder");
  return std::filesystem::path(kAppFolder);
}

std::filesystem::path resolve_data_dir(std::optional<std::string> command_line_value) {
  return resolve_data_dir(std::move(command_line_value),
                          [](std::string_view name) -> std::optional<std::string> {
                            // getenv needs a terminated string, which a string_view does not
                            // promise, hence the temporary copy.
                            const char* value = std::getenv(std::string(name).c_str());
                            if (value == nullptr) return std::nullopt;
                            return std::string(value);
                          });
}

}  // namespace sk
