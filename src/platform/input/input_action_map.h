#pragma once
// A named group of actions with their bindings, enabled and disabled together.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/action_asset_def.h"
#include "platform/input/input_action.h"
#include "platform/input/input_result.h"

namespace sk {

class InputActionMap {
 public:
  /// Built by its asset; the actions are in the order of the definition.
  InputActionMap(const InputActionMapDef& def, std::vector<std::unique_ptr<InputAction>> actions);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  /// The bindings as the asset states them.
  const std::vector<InputBindingDef>& bindings() const { return bindings_; }
  std::size_t action_count() const { return actions_.size(); }
  InputAction& action(std::size_t index) { return *actions_.at(index); }

  /// The action with exactly this name; a missing one is an error naming it and the map.
  InputResult<InputAction*> find_action(std::string_view name);

  void enable();
  void disable();
  /// True while any of its actions is enabled.
  bool enabled() const;

  /// Unbinds every action from the input system without raising anything.
  void detach();

 private:
  std::string name_;
  std::string id_;
  std::vector<InputBindingDef> bindings_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace sk
