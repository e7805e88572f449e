#pragma once
// The player's settings of the desktop game, kept in `settings.json` under the config folder:
// --config-dir, else STOREKEEPER_CONFIG_DIR, else $XDG_CONFIG_HOME/storekeeper, else
// ~/.config/storekeeper.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace sk::desktop {

/// The window as the player left it: its size and place when not full screen, and whether it
/// was full screen.
struct WindowPlace {
  glm::ivec2 size{1280, 720};
  std::optional<glm::ivec2> position;  // on the desktop, from its top left; none: centred
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

/// The window sizes the game opens at.
inline constexpr glm::ivec2 kSmallestWindow{320, 240};
inline constexpr glm::ivec2 kLargestWindow{8192, 8192};

struct Settings {
  float master_volume = 0.8f;     // 0..1
  float field_of_view = 60.0f;    // vertical degrees, 40..100
  float look_sensitivity = 1.0f;  // times the game's own, 0.1..5
  bool head_bob = true;
  bool left_handed = false;           // walk with the right thumb, look with the left
  bool change_marks = true;           // a mark beside the green or red of the change laid out
  std::optional<WindowPlace> window;  // none until a window was closed
  bool operator==(const Settings&) const = default;
};

struct SettingsLoad {
  Settings settings;
  /// For the player: why the defaults are used (a damaged file, where it was kept); empty when
  /// the file was read or there was none yet.
  std::string message;
};

std::filesystem::path resolve_config_dir(const std::optional<std::string>& option);

/// Reads the settings. A file that is not JSON, or holds a value of the wrong type or out of
/// range, is renamed to `settings.json.damaged-N` and the defaults are used, with a message.
SettingsLoad load_settings(const std::filesystem::path& config_dir);
/// Writes the settings whole (a new file moved over the old one); false with a logged reason
/// when the folder cannot be written.
bool save_settings(const std::filesystem::path& config_dir, const Settings& settings);

}  // namespace sk::desktop
