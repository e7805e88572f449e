#pragma once
// The processors an action or binding names in its "processors" text, which change a value on
// its way from the control to the game: "normalize(min=-1,max=1)", "invert", "scale(factor=2)",
// "stickDeadzone(min=0.2)".
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input_result.h"
#include "platform/input/name_and_parameters.h"

namespace sk {

enum class ProcessorKind {
  normalize,          // float: (v - min) / (max - min), or -1..1 around `zero` when it is set
  normalize_vector2,  // vector: unit length (zero stays zero)
  invert,             // float: -v
  invert_vector2,     // vector: -x when invertX (default true), -y when invertY (default true)
  scale,              // float: v * factor (default 1)
  scale_vector2,      // vector: (x * x, y * y) parameters (default 1)
  clamp,              // float: within [min, max]
  axis_deadzone,      // float: 0 below min (default 0.125), 1 from max (default 0.925), between
                      // rescaled; the sign kept
  stick_deadzone,     // vector: the same on the vector's length, its direction kept
};

/// "normalize", "normalizeVector2", "invert", "invertVector2", "scale", "scaleVector2", "clamp",
/// "axisDeadzone" or "stickDeadzone".
std::string_view processor_name(ProcessorKind kind);

struct ProcessorDef {
  ProcessorKind kind = ProcessorKind::scale;
  float min = 0.0f;
  float max = 1.0f;
  float zero = 0.0f;
  glm::vec2 factor{1.0f};  // scale: x; scaleVector2: both
  bool invert_x = true;
  bool invert_y = true;

  /// Whether it acts on vectors (else on single numbers).
  bool on_vectors() const;
  float apply(float value) const;
  glm::vec2 apply(glm::vec2 value) const;
};

/// A whole "processors" text, in order; empty text is none. An unknown processor or parameter,
/// or a bad value (a min not below its max), is an error naming it.
InputResult<std::vector<ProcessorDef>> parse_processor_list(std::string_view text);

/// `value` through each processor in turn; one for the other kind of value leaves it alone.
float apply_processors(const std::vector<ProcessorDef>& list, float value);
glm::vec2 apply_processors(const std::vector<ProcessorDef>& list, glm::vec2 value);

}  // namespace sk
