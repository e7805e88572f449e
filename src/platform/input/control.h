#pragma once
// One readable input of a device: the thing a binding path such as
// "<Touchscreen>/primaryTouch/press" names.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace sk {

class InputAction;

/// The kind of value a control holds; the names are those of an asset's "expectedControlType".
enum class ControlType { button, vector2, touch, axis };

/// "Button", "Vector2", "Touch" or "Axis".
std::string_view control_type_name(ControlType type);

/// A device's input as bindings see it. Devices own their controls at fixed addresses;
/// enabled actions bound to a control listen to it.
class Control {
 public:
  Control(std::string path, ControlType type) : path_(std::move(path)), type_(type) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  Control(Control&&) = default;

  /// Full path, e.g. "<Touchscreen>/primaryTouch/position".
  const std::string& path() const { return path_; }
  ControlType type() const { return type_; }

  /// How far the control is pushed: a button's 0..1, a vector's length, an axis's distance from
  /// zero, 1 while a touch is down.
  float actuation() const { return actuation_; }
  /// A button's 0..1, an axis's -1..1, or 1 while a touch is down; a vector has no single
  /// number.
  std::optional<float> read_float() const;
  /// A vector, or a touch's position; a button or an axis has no vector.
  std::optional<glm::vec2> read_vec2() const;

  // Device side; each returns whether the value changed.
  bool set_button(bool pressed);
  bool set_vector2(glm::vec2 value);
  bool set_touch(glm::vec2 position, bool down);
  bool set_axis(float value);

  // Action side: enabled actions listening to changes.
  void add_listener(InputAction* action);
  void remove_listener(InputAction* action);
  const std::vector<InputAction*>& listeners() const { return listeners_; }

 private:
  std::string path_;
  ControlType type_;
  glm::vec2 vector_{0.0f};
  float actuation_ = 0.0f;
  std::vector<InputAction*> listeners_;
};

/// The controls one device event changed, in the order their actions are told.
struct ChangedControls {
  std::array<Control*, 4> controls{};
  std::size_t count = 0;

  void add_if(bool changed, Control& control) {
    if (changed && count < controls.size()) controls[count++] = &control;
  }
};

}  // namespace sk
