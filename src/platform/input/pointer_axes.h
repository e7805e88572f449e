#pragma once
// The runtime's pointer axes "Mouse X" and "Mouse Y": how far the pointer moved this frame.
#include <string_view>

#include <glm/vec2.hpp>

namespace sk {

/// Sum of the pointer movements the front end reported for the current frame, in its own
/// units (a mouse's pixels, or a drag across the look area); zero again at each new frame.
class PointerAxes {
 public:
  static constexpr std::string_view mouse_x = "Mouse X";
  static constexpr std::string_view mouse_y = "Mouse Y";

  void begin_frame() { delta_ = glm::vec2(0.0f); }
  void add(glm::vec2 delta) { delta_ += delta; }

  float x() const { return delta_.x; }
  float y() const { return delta_.y; }
  /// The axis by its name, "Mouse X" or "Mouse Y"; any other name is a programmer error.
  float axis(std::string_view name) const;

 private:
  glm::vec2 delta_{0.0f};
};

}  // namespace sk
