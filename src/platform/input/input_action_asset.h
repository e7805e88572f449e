#pragma once
// An action asset built from the JSON text of an ".inputactions" file and bound to the
// devices of one input system.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/action_asset_def.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_result.h"

namespace sk {

class InputSystem;

/// Owns its maps and their actions; everything starts disabled. Built whole or not at all:
/// any fault of the text, or a binding path that names no control of the system, is an error
/// naming the map, action or binding. The asset may outlive its system (it then does nothing),
/// but may not be destroyed from inside one of its own actions' callbacks.
class InputActionAsset {
 public:
  /// Builds the asset from its JSON text (see `parse_action_asset`).
  static InputResult<std::unique_ptr<InputActionAsset>> from_json(InputSystem& system,
                                                                  std::string_view json_text);
  /// Reads the file and builds it; errors start with the file's path.
  static InputResult<std::unique_ptr<InputActionAsset>> from_file(
      InputSystem& system, const std::filesystem::path& path);

  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::string>& control_schemes() const { return control_schemes_; }
  std::size_t map_count() const { return maps_.size(); }
  InputActionMap& map(std::size_t index) { return *maps_.at(index); }

  /// The map with exactly this name; a missing one is an error naming it and the asset.
  InputResult<InputActionMap*> find_action_map(std::string_view name);

  void enable();
  void disable();
  /// True while any of its maps is enabled.
  bool enabled() const;

 private:
  friend class InputSystem;
  InputActionAsset(InputSystem& system, std::string name, std::vector<std::string> schemes,
                   std::vector<std::unique_ptr<InputActionMap>> maps);
  /// The system is going away: unbind without raising anything.
  void detach();

  InputSystem* system_;
  std::string name_;
  std::vector<std::string> control_schemes_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace sk
