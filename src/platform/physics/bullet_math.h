#pragma once
// Between glm and Bullet's maths types (internal to the physics module).
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/pose.h"

namespace sk::physics_detail {

inline btVector3 to_bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

/// Normalised, since a quaternion from outside may carry a scale.
inline btQuaternion to_bt(const glm::quat& q) {
  const glm::quat unit = glm::normalize(q);
  return {unit.x, unit.y, unit.z, unit.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform to_bt(const Pose& pose) {
  return btTransform(to_bt(pose.rotation), to_bt(pose.position));
}
inline Pose to_pose(const btTransform& transform) {
  return Pose{to_glm(transform.getOrigin()), to_glm(transform.getRotation())};
}

}  // namespace sk::physics_detail
