#pragma once
// An action asset as its file states it, checked but not yet bound to any device.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/press_interaction.h"

namespace sk {

/// How an action turns control changes into phases.
enum class InputActionType {
  button,  // "Button": started and performed on press, canceled on release
  value,   // "Value": started on the first actuation, performed on each change, canceled at rest
  pass_through,  // "PassThrough": performed on every change of any bound control
};

/// "Button", "Value" or "PassThrough".
std::string_view action_type_name(InputActionType type);

struct InputActionDef {
  std::string name;
  InputActionType type = InputActionType::value;
  std::string id;
  std::string expected_control_type;  // "" accepts any control
  std::string processors;
  std::string interactions;
  bool initial_state_check = false;
  std::optional<PressInteraction> press;  // read from `interactions`
};

struct InputBindingDef {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;
  std::string action;
  bool is_composite = false;
  bool is_part_of_composite = false;
  std::optional<PressInteraction> press;  // read from `interactions`
};

struct InputActionMapDef {
  std::string name;
  std::string id;
  std::vector<InputActionDef> actions;
  std::vector<InputBindingDef> bindings;
};

struct InputActionAssetDef {
  std::string name;
  std::vector<InputActionMapDef> maps;
  std::vector<std::string> control_schemes;  // their names; nothing here uses them
};

}  // namespace sk
