#include "platform/motion/look_rotation.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace sk {
namespace {
constexpr float kTiny = 1e-12f;
}

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
  const float forward_length2 = glm::dot(forward, forward);
  if (!(forward_length2 > kTiny)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / std::sqrt(forward_length2);
  glm::vec3 right = glm::cross(up, f);
  if (!(glm::dot(right, right) > kTiny)) {
    // Looking straight along `up`: any helper up across it gives a valid frame.
    const glm::vec3 helper = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    right = glm::cross(helper, f);
  }
  right = glm::normalize(right);
  const glm::vec3 true_up = glm::cross(f, right);
  // Columns are the images of local X, Y and Z.
  return glm::normalize(glm::quat_cast(glm::mat3(right, true_up, f)));
}

}  // namespace sk
