/*
 * Finds the config folder and moves the player's settings between settings.json and a Settings
 * value. load_settings() checks each field through the small read helpers, which share one
 * contract: an absent field leaves its default and passes, a bad one returns false with the reason
 * in `why`. One bad field rejects the whole file, which is then set aside for the defaults.
 * save_settings() writes the same keys, so a key added or renamed must change in both.
 */
#include "app/desktop/settings.h"

#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/atomic_file.h"
#include "platform/services/damaged_file.h"
#include "platform/services/json_file.h"
#include "platform/services/log.h"

namespace sk::desktop {
namespace {

constexpr const char* kFileName = "settings.json";

// An empty variable counts as unset, so resolve_config_dir() moves on to its next choice.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// Reads `field` into `out` when present; false with `why` when it is of the wrong kind or out
// of [lo, hi].
bool read_number(const nlohmann::json& j, const char* field, float lo, float hi, float& out,
                 std::string& why) {
  const auto it = j.find(field);
  if (it == j.end()) return true;
  // The kind is tested first because get() throws on a string or an object. The range is compared
  // as double, before the value is narrowed to float.
  if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
    why = fmt::format("\"{}\" must be a number from {} to {}", field, lo, hi);
    return false;
  }
  out = it->get<float>();
  return true;
}

bool read_flag(const nlohmann::json& j, const char* field, bool& out, std::string& why) {
  const auto it = j.find(field);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    why = fmt::format("\"{}\" must be true or false", field);
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Reads a whole number in [lo, hi] into `out` when present.
bool read_whole(const nlohmann::json& j, const char* field, int lo, int hi, std::optional<int>& out,
                std::string& why) {
  const auto it = j.find(field);
  if (it == j.end()) return true;
  // A value with a decimal point, such as 1280.0, is refused. The range is checked in 64 bits
  // because 4294968576 cut to a 32-bit int would become 1280 and pass.
  if (!it->is_number_integer() || it->get<std::int64_t>() < lo || it->get<std::int64_t>() > hi) {
    why = fmt::format("\"{}\" must be a whole number from {} to {}", field, lo, hi);
    return false;
  }
  out = it->get<int>();
  return true;
}

// The window's remembered size and place: kept only when both sides of the size are there,
// the place only when both of its numbers are. A place far off any desktop is a mistake.
bool read_window(const nlohmann::json& j, std::optional<WindowPlace>& out, std::string& why) {
  constexpr int kFarthest = 100000;
  std::optional<int> width, height, x, y;
  bool fullscreen = false;
  // Every field is checked before any is used, so a bad window_x fails the file even when the size
  // is absent.
  if (!read_whole(j, "window_width", kSmallestWindow.x, kLargestWindow.x, width, why) ||
      !read_whole(j, "window_height", kSmallestWindow.y, kLargestWindow.y, height, why) ||
      !read_whole(j, "window_x", -kFarthest, kFarthest, x, why) ||
      !read_whole(j, "window_y", -kFarthest, kFarthest, y, why) ||
      !read_flag(j, "fullscreen", fullscreen, why))
    return false;
  // Half a size is not an error: the window stays unset, and a place or fullscreen flag read with
  // it is dropped.
  if (!width || !height) return true;
  WindowPlace place;
  place.size = {*width, *height};
  if (x && y) place.position = glm::ivec2(*x, *y);
  place.fullscreen = fullscreen;
  out = place;
  return true;
}

}  // namespace

std::filesystem::path resolve_config_dir(const std::optional<std::string>& option) {
  if (option && !option->empty()) return *option;
  if (auto dir = env("STOREKEEPER_CONFIG_DIR")) return *dir;
  // A relative path here is passed over: XDG_CONFIG_HOME=conf with HOME=/home/me gives
  // /home/me/.config/storekeeper. The option and STOREKEEPER_CONFIG_DIR may be relative.
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "storekeeper";
  if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute())
    return std::filesystem::path(*home) / ".config" / "storekeeper";
  // Relative, so it lands in the working directory.
  return "storekeeper-config";
}

SettingsLoad load_settings(const std::filesystem::path& config_dir) {
  SettingsLoad load;
  const std::filesystem::path file = config_dir / kFileName;
  const JsonFile read = read_json_file(file);
  if (read.state == JsonFile::State::missing) return load;  // a first start: nothing stored yet
  if (read.state == JsonFile::State::unreadable) {
    // Not damage: nothing to keep aside, and the file may be readable next time.
    load.message = fmt::format(
        "The settings file could not be read ({}); the default settings are used.", read.problem);
    Log::warning(fmt::format("{}: {}", file.string(), load.message));
    return load;
  }

  std::string why;
  // Filled apart from load.settings so that a late failure leaves no mixture: with volume 0.5 and
  // field of view 120, the volume returned is the default 0.8.
  Settings settings;
  const nlohmann::json& j = read.value;
  // find() on an array finds nothing, so without the object test such a file would pass as one
  // with every setting absent.
  if (read.state != JsonFile::State::ok || !j.is_object()) {
    why = "it is not a JSON object";
  } else {
    // The && chain stops at the first bad field, so `why` names that one.
    bool ok = read_number(j, "master_volume", 0.0f, 1.0f, settings.master_volume, why) &&
              read_number(j, "field_of_view", 40.0f, 100.0f, settings.field_of_view, why) &&
              read_number(j, "look_sensitivity", 0.1f, 5.0f, settings.look_sensitivity, why) &&
              read_flag(j, "head_bob", settings.head_bob, why) &&
              read_flag(j, "left_handed", settings.left_handed, why) &&
              read_flag(j, "change_marks", settings.change_marks, why) &&
              read_window(j, settings.window, why);
    if (ok) {
      load.settings = settings;
      return load;
    }
  }
  // The next save_settings() writes to this same name, which would destroy the old values if they
  // were still there.
  const SetAside aside = set_aside_damaged(file);
  load.message = aside.error.empty()
                     ? fmt::format(
                           "The settings file could not be read ({}); it was kept as {} "
                           "and the default settings are used.",
                           why, aside.aside.filename().string())
                     : fmt::format(
                           "The settings file could not be read ({}) nor kept aside ({}); "
                           "the default settings are used.",
                           why, aside.error);
  // The log gets the parser's reason and place too; the screen keeps to the short one.
  Log::warning(fmt::format("{}: {}{}", file.string(), load.message,
                           read.problem.empty() ? "" : " (" + read.problem + ")"));
  return load;
}

bool save_settings(const std::filesystem::path& config_dir, const Settings& s) {
  std::error_code ec;
  // `ec` keeps this from throwing; a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(config_dir, ec);
  // Values go out unchecked, so they must already lie in the ranges load_settings() accepts, or
  // the next load rejects the file.
  nlohmann::json j = {{"master_volume", s.master_volume},       {"field_of_view", s.field_of_view},
                      {"look_sensitivity", s.look_sensitivity}, {"head_bob", s.head_bob},
                      {"left_handed", s.left_handed},           {"change_marks", s.change_marks}};
  // Without a window all five keys are left out, which read_window() turns back into no window.
  if (s.window) {
    j["window_width"] = s.window->size.x;
    j["window_height"] = s.window->size.y;
    if (s.window->position) {
      j["window_x"] = s.window->position->x;
      j["window_y"] = s.window->position->y;
    }
    j["fullscreen"] = s.window->fullscreen;
  }
  const std::filesystem::path file = config_dir / kFileName;
  if (auto error = write_file_atomically(file, j.dump(2) + "\n")) {
    Log::warning(fmt::format("the settings cannot be written: {}", *error));
    return false;
  }
  return true;
}

}  // namespace sk::desktop
