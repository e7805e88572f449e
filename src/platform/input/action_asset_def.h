#pragma once
// An action asset as its file states it, checked but not yet bound to any device.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/interaction_def.h"
#include "platform/input/press_interaction.h"
#include "platform/input/processor_def.h"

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
  std::vector<InteractionDef> interaction_list;  // read from `interactions`
  std::vector<ProcessorDef> processor_list;      // read from `processors`
  std::optional<PressInteraction> press;         // the first "Press" of `interaction_list`
};

/// A composite binding makes one value of several controls: "2DVector" and "Dpad" a vector of
/// the parts "up", "down", "left" and "right"; "1DAxis" a number of "negative" and "positive".
enum class CompositeKind { vector2, dpad, axis };

/// "2DVector" (its "mode": 0 digital and normalised, 1 digital, 2 analogue).
enum class VectorMode { digital_normalized = 0, digital = 1, analog = 2 };

struct CompositePartDef {
  std::string part;  // "up", "down", "left", "right", "negative" or "positive"
  std::string path;
  std::string id;
  std::string groups;  // the control schemes' binding groups it belongs to, "Keyboard;Touch"
  std::vector<ProcessorDef> processor_list;
};

struct CompositeDef {
  CompositeKind kind = CompositeKind::vector2;
  VectorMode mode = VectorMode::digital_normalized;
  float min_value = -1.0f;  // 1DAxis
  float max_value = 1.0f;   // 1DAxis
  int which_side_wins = 0;  // 1DAxis: 0 neither (both cancel), 1 positive, 2 negative
  std::vector<CompositePartDef> parts;
};

struct InputBindingDef {
  std::string name;
  std::string id;
  std::string path;  // a composite's is its kind with parameters, "2DVector(mode=2)"
  std::string interactions;
  std::string processors;
  std::string groups;
  std::string action;
  bool is_composite = false;
  bool is_part_of_composite = false;
  std::vector<InteractionDef> interaction_list;  // read from `interactions`
  std::vector<ProcessorDef> processor_list;      // read from `processors`
  std::optional<PressInteraction> press;         // the first "Press" of `interaction_list`
  /// A composite with its parts, which the file lists as the bindings after it.
  std::optional<CompositeDef> composite;
};

struct InputActionMapDef {
  std::string name;
  std::string id;
  std::vector<InputActionDef> actions;
  /// In file order, each composite standing for itself and its parts.
  std::vector<InputBindingDef> bindings;
};

/// A control scheme: the devices a way of playing needs, and the binding group its bindings
/// carry in their "groups".
struct ControlSchemeDef {
  std::string name;
  std::string binding_group;
  std::vector<std::string> devices;  // device paths, "<Keyboard>"
  std::vector<bool> optional;        // per device
};

struct InputActionAssetDef {
  std::string name;
  std::vector<InputActionMapDef> maps;
  std::vector<std::string> control_schemes;  // their names
  std::vector<ControlSchemeDef> schemes;
};

}  // namespace sk
