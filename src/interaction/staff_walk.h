#pragma once
// How a member of staff walks the shop floor: round the furniture to a spot at a person's
// pace, with the customers' walking and idle states on its body.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace sk {

class GameObject;

/// One frame's stride of `body` towards `to`, stopping `short_by` metres before it; on arrival
/// it turns to `face` (when given) and stands idle. Whether it has arrived.
bool walk_towards(GameObject& body, glm::vec3 to, float short_by, std::optional<glm::quat> face,
                  float speed, float dt);
/// Plays `state` on the body's animator unless it plays already.
void play_staff_state(GameObject& body, std::string_view state);

}  // namespace sk
