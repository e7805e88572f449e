#include "platform/physics/bullet_shapes.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"

namespace sk::physics_detail {

std::unique_ptr<btCollisionShape> make_bullet_shape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ShapeKind::box: {
      auto box = std::make_unique<btBoxShape>(to_bt(shape.half_extents));
      // Bullet rounds a box by its margin inside the given size; a small box needs a small one.
      const float smallest =
          std::min({shape.half_extents.x, shape.half_extents.y, shape.half_extents.z});
      box->setMargin(std::min(box->getMargin(), 0.25f * smallest));
      return box;
    }
    case ShapeKind::sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ShapeKind::capsule: {
      // Bullet's height is the straight part between the two caps.
      const float straight = std::max(0.0f, shape.height - 2.0f * shape.radius);
      return std::make_unique<btCapsuleShape>(shape.radius, straight);
    }
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

btTransform shape_transform(const btTransform& frame, glm::vec3 centre) {
  btTransform offset;
  offset.setIdentity();
  offset.setOrigin(to_bt(centre));
  return frame * offset;
}

}  // namespace sk::physics_detail
