#pragma once
// What a collider is made of, with its defaults in one place.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/physics_handles.h"
#include "platform/physics/pose.h"

namespace sk {

enum class ShapeKind { box, sphere, capsule };

/// The solid a collider occupies, in the collider's own frame. Only the fields of `kind` count.
struct ColliderShape {
  ShapeKind kind = ShapeKind::box;
  /// Box: half the size along each local axis.
  glm::vec3 half_extents{0.5f};
  /// Sphere and capsule.
  float radius = 0.5f;
  /// Capsule: length end to end along the local Y axis, caps included. A height below twice
  /// the radius makes a sphere.
  float height = 2.0f;
};

ColliderShape box_shape(glm::vec3 half_extents);
ColliderShape sphere_shape(float radius);
ColliderShape capsule_shape(float radius, float height);

/// Everything needed to create a collider. Start from `default_collider_def()`.
struct ColliderDef {
  ColliderShape shape;
  /// Where the shape's middle sits in the collider's frame.
  glm::vec3 centre{0.0f};
  /// A trigger reports contacts and never pushes anything.
  bool is_trigger = false;
  /// 0 to 31; decides what it collides with and which ray masks see it.
  int layer = 0;
  /// Opaque to physics; handed back in ray hits, overlaps and contacts.
  std::uint64_t user = 0;
  /// World placement of the collider's frame.
  Pose pose;
  /// The body it moves with; null for a static collider. The body's user value becomes the
  /// "owner" of hits on this collider.
  BodyHandle body;
  /// A disabled collider is out of the world: no collisions, hits or contacts.
  bool enabled = true;
};

/// A unit box (half extents 0.5), solid, layer 0, user 0, at the origin, static, enabled.
ColliderDef default_collider_def();

/// What is wrong with `def` as outside input (shape sizes, layer, pose), or nothing. Whether
/// `def.body` still exists is the world's check.
std::optional<std::string> check_collider_def(const ColliderDef& def);

/// What is wrong with `pose` (non-finite numbers, a zero rotation), or nothing.
std::optional<std::string> check_pose(const Pose& pose);

}  // namespace sk
