/*
 * Finds where a segment first enters a box, sphere or capsule by solving for the surface directly.
 * Both ends are given in the shape's own frame, and the result is a fraction of the segment from 0
 * to 1, so `RayWalk` can compare entries across shapes without converting them. Normals come back
 * in that frame too, and the caller rotates them. A segment that starts inside a shape does not
 * enter it.
 */
#include "platform/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>

namespace sk::physics_detail {
namespace {

// Compared with a single component in the box test, but with a squared length in the other two,
// where it stands for a length of 1e-6.
constexpr btScalar kParallel = btScalar(1e-12);

// The box as given (Bullet's margin lies inside it): the slabs of its three axes.
std::optional<SegmentEntry> enter_box(const btBoxShape& box, const btVector3& from,
                                      const btVector3& along) {
  // With half extents of 1, going from (-3, 0, 0) along (10, 0, 0), x gives near 0.2 and far 0.4;
  // y and z set no limit, so the entry is 0.2 on the face facing -x.
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < kParallel) {
      if (std::abs(from[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    const btScalar inverse = btScalar(1) / along[axis];
    btScalar near = (-half[axis] - from[axis]) * inverse;
    btScalar far = (half[axis] - from[axis]) * inverse;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      face = axis;
    }
    leave = std::min(leave, far);
    // One slab was left before another was entered, so the segment misses the box.
    if (enter > leave) return std::nullopt;
  }
  // Starting inside (or on the surface going in), or reaching it past the end.
  if (face < 0 || enter < 0 || enter > 1) return std::nullopt;
  SegmentEntry entry;
  entry.fraction = enter;
  entry.normal[face] = along[face] > 0 ? btScalar(-1) : btScalar(1);
  return entry;
}

// |from + t along - centre| = radius, the smaller root.
std::optional<SegmentEntry> enter_ball(const btVector3& centre, btScalar radius,
                                       const btVector3& from, const btVector3& along) {
  const btVector3 start = from - centre;
  const btScalar a = along.length2();
  const btScalar c = start.length2() - radius * radius;
  if (c < 0 || a < kParallel) return std::nullopt;
  // Half the usual linear coefficient, which is why no 4 or 2 appears below.
  const btScalar b = start.dot(along);
  const btScalar discriminant = b * b - a * c;
  if (discriminant < 0) return std::nullopt;
  const btScalar t = (-b - std::sqrt(discriminant)) / a;
  if (t < 0 || t > 1) return std::nullopt;
  SegmentEntry entry;
  entry.fraction = t;
  entry.normal = (start + along * t) / radius;
  return entry;
}

// A capsule is its side, a cylinder, and a ball at each end: the ray enters the first of them.
std::optional<SegmentEntry> enter_capsule(const btCapsuleShape& capsule, const btVector3& from,
                                          const btVector3& along) {
  const int up = capsule.getUpAxis();
  const btScalar radius = capsule.getRadius();
  const btScalar half = capsule.getHalfHeight();
  btVector3 axis(0, 0, 0);
  axis[up] = 1;
  // Starting inside: as near the axis' segment as the radius.
  const btScalar height = std::clamp(from[up], -half, half);
  // Must come before the parts are tried: from the middle of a long capsule, an end ball would
  // otherwise be hit from within.
  if ((from - axis * height).length2() < radius * radius) return std::nullopt;

  std::optional<SegmentEntry> best;
  const auto keep = [&best](const std::optional<SegmentEntry>& entry) {
    if (entry && (!best || entry->fraction < best->fraction)) best = entry;
  };
  keep(enter_ball(axis * half, radius, from, along));
  keep(enter_ball(axis * -half, radius, from, along));
  // The side: across the axis, as a circle.
  btVector3 start = from;
  btVector3 across = along;
  start[up] = 0;
  across[up] = 0;
  const btScalar a = across.length2();
  // A ray along the axis can only enter through an end ball, and `a` would be no divisor.
  if (a >= kParallel) {
    const btScalar b = start.dot(across);
    const btScalar c = start.length2() - radius * radius;
    const btScalar discriminant = b * b - a * c;
    if (discriminant >= 0) {
      const btScalar t = (-b - std::sqrt(discriminant)) / a;
      // The circle belongs to an endless cylinder; beyond `half` only the balls count.
      if (t >= 0 && t <= 1 && std::abs(from[up] + along[up] * t) <= half) {
        SegmentEntry side;
        side.fraction = t;
        side.normal = (start + across * t) / radius;
        keep(side);
      }
    }
  }
  return best;
}

}  // namespace

// Keep in step with the switch in `enter_shape`: a type accepted here but not handled there is
// never hit, as `RayWalk` then skips Bullet's own test.
bool is_exact_ray_shape(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
         type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<SegmentEntry> enter_shape(const btCollisionShape& shape, const btVector3& from,
                                        const btVector3& to) {
  const btVector3 along = to - from;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return enter_box(static_cast<const btBoxShape&>(shape), from, along);
    case SPHERE_SHAPE_PROXYTYPE:
      return enter_ball(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(),
                        from, along);
    case CAPSULE_SHAPE_PROXYTYPE:
      return enter_capsule(static_cast<const btCapsuleShape&>(shape), from, along);
    default:
      return std::nullopt;
  }
}

}  // namespace sk::physics_detail
