/*
 * Finds the config folder, loads the player's settings from JSON there and stores them back.
 * Loading is all or nothing: fields are checked into a scratch Settings, and one bad value sets
 * the file aside and leaves every default in place. Saving writes a second file and renames it
 * over the first, so a failed write leaves the old settings as they were. Both sides must use the
 * same field names, since a field not found on loading quietly keeps its default.
 */
#include "app/desktop/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/damaged_file.h"
#include "platform/services/log.h"

namespace sk::desktop {
namespace {

constexpr const char* kFileName = "settings.json";

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so the search moves on to the next folder.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// Reads `field` into `out` when present; false with `why` when it is of the wrong kind or out
// of [lo, hi].
bool read_number(const nlohmann::json& j, const char* field, float lo, float hi, float& out,
                 std::string& why) {
  const auto it = j.find(field);
  if (it == j.end()) return true;
  // The kind is tested first because get<double> throws on a string. The bounds are inclusive: a
  // field of view of 100 passes, 100.5 fails.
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
  // Numbers are not taken for flags: a 0 or 1 fails here.
  if (!it->is_boolean()) {
    why = fmt::format("\"{}\" must be true or false", field);
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::filesystem::path resolve_config_dir(const std::optional<std::string>& option) {
  if (option && !option->empty()) return *option;
  if (auto dir = env("STOREKEEPER_CONFIG_DIR")) return *dir;
  // A relative XDG_CONFIG_HOME or HOME is passed over, while the option and STOREKEEPER_CONFIG_DIR
  // are taken as given. The last resort lies under the working directory.
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "storekeeper";
  if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute())
    return std::filesystem::path(*home) / ".config" / "storekeeper";
  return "storekeeper-config";
}

SettingsLoad load_settings(const std::filesystem::path& config_dir) {
  SettingsLoad load;
  const std::filesystem::path file = config_dir / kFileName;
  std::ifstream in(file, std::ios::binary);
  if (!in) return load;  // a first start: nothing stored yet
  std::stringstream text;
  text << in.rdbuf();
  in.close();

  std::string why;
  Settings read;
  // With exceptions turned off, bad JSON comes back as a discarded value; valid JSON such as []
  // still fails the object test.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "it is not a JSON object";
  } else {
    // The chain stops at the first failure: with a volume of 0.5 and a field of view of 120, `why`
    // names the field of view and the 0.5 already in `read` is dropped.
    bool ok = read_number(j, "master_volume", 0.0f, 1.0f, read.master_volume, why) &&
              read_number(j, "field_of_view", 40.0f, 100.0f, read.field_of_view, why) &&
              read_number(j, "look_sensitivity", 0.1f, 5.0f, read.look_sensitivity, why) &&
              read_flag(j, "head_bob", read.head_bob, why) &&
              read_flag(j, "left_handed", read.left_handed, why) &&
              read_flag(j, "change_marks", read.change_marks, why);
    if (ok) {
      load.settings = read;
      return load;
    }
  }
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
  Log::warning(fmt::format("{}: {}", file.string(), load.message));
  return load;
}

bool save_settings(const std::filesystem::path& config_dir, const Settings& s) {
  std::error_code ec;
  std::filesystem::create_directories(config_dir, ec);
  const nlohmann::json j = {
      {"master_volume", s.master_volume},       {"field_of_view", s.field_of_view},
      {"look_sensitivity", s.look_sensitivity}, {"head_bob", s.head_bob},
      {"left_handed", s.left_handed},           {"change_marks", s.change_marks}};
  const std::filesystem::path file = config_dir / kFileName;
  const std::filesystem::path fresh = config_dir / (std::string(kFileName) + ".new");
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    // Flushing here shows a full disk, or a file that never opened, before the rename can replace
    // good settings. The block then closes the stream, so the rename moves a finished file.
    if (!out.flush()) {
      Log::warning(fmt::format("{}: the settings cannot be written", fresh.string()));
      return false;
    }
  }
  std::filesystem::rename(fresh, file, ec);
  if (ec) {
    Log::warning(
        fmt::format("{}: the settings cannot be written: {}", file.string(), ec.message()));
    return false;
  }
  return true;
}

}  // namespace sk::desktop
