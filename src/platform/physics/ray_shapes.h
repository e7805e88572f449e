#pragma once
// Where a segment first enters one of our shapes (box, sphere, capsule), worked out exactly in
// the shape's own frame (internal to the physics module). A dozen multiplications where
// Bullet's convex casts iterate, and on the surface itself, normals square to the faces.
#include <optional>

#include <btBulletDynamicsCommon.h>

namespace sk::physics_detail {

struct SegmentEntry {
  /// Along the segment, 0 at its start and 1 at its end.
  btScalar fraction = 0;
  /// The surface's outward normal there, in the shape's frame, unit length.
  btVector3 normal{0, 0, 0};
};

/// Where the segment from `from` to `to` (both in the shape's frame) enters `shape`, or nothing
/// when it misses or starts inside. Nothing either for a shape that is not a box, a sphere or
/// a capsule: `is_exact_ray_shape` says which those are.
std::optional<SegmentEntry> enter_shape(const btCollisionShape& shape, const btVector3& from,
                                        const btVector3& to);
bool is_exact_ray_shape(const btCollisionShape& shape);

}  // namespace sk::physics_detail
