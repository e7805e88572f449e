#include "platform/savegame/snapshot_values.h"

#include <cmath>
#include <limits>

namespace sk::snapshot {

nlohmann::json float_json(float value) {
  // JSON has no infinities; a stepped curve key's tangent is one.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

std::optional<float> float_of(const nlohmann::json& j) {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    if (name == "inf") return std::numeric_limits<float>::infinity();
    if (name == "-inf") return -std::numeric_limits<float>::infinity();
    if (name == "nan") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Casting a double beyond the float range is undefined, so refuse it here.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(d);
}

nlohmann::json vec2_json(const glm::vec2& v) {
  return nlohmann::json::array({float_json(v.x), float_json(v.y)});
}

nlohmann::json vec3_json(const glm::vec3& v) {
  return nlohmann::json::array({float_json(v.x), float_json(v.y), float_json(v.z)});
}

nlohmann::json quat_json(const glm::quat& q) {
  return nlohmann::json::array(
      {float_json(q.w), float_json(q.x), float_json(q.y), float_json(q.z)});
}

}  // namespace sk::snapshot
