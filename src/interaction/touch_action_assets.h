#pragma once
// The touch actions of each shop's input component. One wrapper over the action asset's map
// "Touch", named grocery_touch_actions for the grocery shop and electronics_touch_actions for the
// electronics shop.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"

namespace sk {

/// The grocery shop's asset, content/input/PlayerInput1.inputactions.
struct PlayerInput1Asset {
  static constexpr std::string_view name = "PlayerInput 1";
  static constexpr std::string_view file = "input/PlayerInput1.inputactions";
};

/// The electronics shop's asset, content/input/PlayerInput2.inputactions.
struct PlayerInput2Asset {
  static constexpr std::string_view name = "PlayerInput 2";
  static constexpr std::string_view file = "input/PlayerInput2.inputactions";
};

/// Owns the asset and keeps its map "Touch" with the actions "TouchInput", "TouchPress" and
/// "TouchPosition". There is no half-made wrapper: `create` and `load` hand back either a
/// complete one or an error naming what is wrong (a fault of the text, another asset's name,
/// a missing map or action); the owning component logs it and goes without touch input.
/// The actions start disabled.
template <class Asset>
class PlayerInputActions {
 public:
  /// Builds the asset from its JSON text.
  static InputResult<PlayerInputActions> create(InputSystem& system, std::string_view json_text) {
    return from(InputActionAsset::from_json(system, json_text), {});
  }

  /// Reads the asset's file from the content folder; every error names the file.
  static InputResult<PlayerInputActions> load(InputSystem& system,
                                              const std::filesystem::path& content_dir) {
    const std::filesystem::path file = content_dir / Asset::file;
    return from(InputActionAsset::from_file(system, file), file.string());
  }

  void enable() { asset_->enable(); }
  void disable() { asset_->disable(); }
  bool enabled() const { return asset_->enabled(); }

  InputActionAsset& asset() { return *asset_; }
  InputActionMap& touch() { return *touch_; }
  InputAction& touch_input() { return *touch_input_; }
  InputAction& touch_press() { return *touch_press_; }
  InputAction& touch_position() { return *touch_position_; }

 private:
  PlayerInputActions() = default;

  // `file` starts the errors found here when the asset came from one (the reader's own errors
  // name it already).
  static InputResult<PlayerInputActions> from(InputResult<std::unique_ptr<InputActionAsset>> built,
                                              const std::string& file) {
    if (!built) return InputError{built.error()};
    auto error = [&file](std::string message) {
      return InputError{file.empty() ? std::move(message) : file + ": " + message};
    };
    PlayerInputActions actions;
    actions.asset_ = std::move(built.value());
    if (actions.asset_->name() != Asset::name)
      return error(
          fmt::format("action asset '{}' is not '{}'", actions.asset_->name(), Asset::name));
    auto touch = actions.asset_->find_action_map("Touch");
    if (!touch) return error(touch.error());
    actions.touch_ = *touch;
    for (auto [name, slot] : {std::pair{"TouchInput", &actions.touch_input_},
                              std::pair{"TouchPress", &actions.touch_press_},
                              std::pair{"TouchPosition", &actions.touch_position_}}) {
      auto action = actions.touch_->find_action(name);
      if (!action) return error(fmt::format("action asset '{}': {}", Asset::name, action.error()));
      *slot = *action;
    }
    return actions;
  }

  // The map and actions live inside the asset, so moving the wrapper keeps them valid.
  std::unique_ptr<InputActionAsset> asset_;
  InputActionMap* touch_ = nullptr;
  InputAction* touch_input_ = nullptr;
  InputAction* touch_press_ = nullptr;
  InputAction* touch_position_ = nullptr;
};

using grocery_touch_actions = PlayerInputActions<PlayerInput1Asset>;
using electronics_touch_actions = PlayerInputActions<PlayerInput2Asset>;

}  // namespace sk
