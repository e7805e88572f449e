/*
 * Picks an environment variable and a home-relative default for the requested kind, then builds
 * the path from the first absolute base found, without creating or checking anything on disk.
 */
#include "platform/services/user_folders.h"

#include <cstdlib>

namespace sk {
namespace {

std::optional<std::filesystem::path> absolute_setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (path.is_relative()) return std::nullopt;
  return path;
}

struct Place {
  const char* variable;
  const char* under_home;
};

Place place_of(UserFolder kind) {
  switch (kind) {
    case UserFolder::data:
      return {"XDG_DATA_HOME", ".local/share"};
    case UserFolder::state:
      return {"XDG_STATE_HOME", ".local/state"};
    case UserFolder::cache:
      return {"XDG_CACHE_HOME", ".cache"};
    case UserFolder::config:
      return {"XDG_CONFIG_HOME", ".config"};
  }
  // Reached only when the value matches no enumerator; it is then treated as data.
  return {"XDG_DATA_HOME", ".local/share"};
}

}  // namespace

std::optional<std::filesystem::path> user_folder(UserFolder kind) {
  const Place place = place_of(kind);
  if (auto set = absolute_setting(place.variable)) return *set / "storekeeper";
  // For state with HOME=/home/player this gives /home/player/.local/state/storekeeper; under_home
  // must stay relative, as an absolute right-hand path would replace HOME.
  if (auto home = absolute_setting("HOME")) return *home / place.under_home / "storekeeper";
  return std::nullopt;
}

}  // namespace sk
