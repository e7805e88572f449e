#pragma once
// A camera that follows its parent (a car's rig) from behind and above, where the scene put it,
// and is drawn in towards the car wherever a wall or a tree stands between: it never looks
// from inside a wall.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/bodies/physics_scene.h"
#include "platform/runtime/component.h"

namespace sk {

class ChaseCamera : public Component {
 public:
  static constexpr const char* kTypeName = "ChaseCamera";
  float pivot_height = 1.5f;  // the point above the parent it keeps in sight
  float margin = 0.4f;        // how far it keeps from what it meets

  void awake() override;
  void update() override;
  void visit(FieldVisitor& v) override {
    v("pivot_height", pivot_height);
    v("margin", margin);
  }

 private:
  glm::vec3 rest_{0.0f};          // where the scene put it, under its parent
  std::vector<PhysicsHit> hits_;  // kept between frames: a ray each frame allocates nothing
};

}  // namespace sk
