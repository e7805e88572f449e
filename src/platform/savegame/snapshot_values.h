#pragma once
// Numbers and vectors as the snapshot writes them: floats exactly (the shortest text that reads
// back to the same float), and the non-finite ones as "inf", "-inf" and "nan".
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace sk::snapshot {

nlohmann::json float_json(float value);
/// The float `j` holds; nothing when it is not a number (or a non-finite one's name) or does
/// not fit a float.
std::optional<float> float_of(const nlohmann::json& j);

nlohmann::json vec2_json(const glm::vec2& v);
nlohmann::json vec3_json(const glm::vec3& v);
/// [w, x, y, z].
nlohmann::json quat_json(const glm::quat& q);

/// An array of exactly N floats.
template <int N>
std::optional<glm::vec<N, float>> vec_of(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) return std::nullopt;
  glm::vec<N, float> v{};
  for (int i = 0; i < N; ++i) {
    const auto f = float_of(j[static_cast<std::size_t>(i)]);
    if (!f) return std::nullopt;
    v[i] = *f;
  }
  return v;
}

}  // namespace sk::snapshot
