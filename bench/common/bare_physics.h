#pragma once
// The shop's physics in Bullet alone, as a hand-tuned program would run it: the same colliders
// and bodies as the scene's, static ones asleep and left out of the bounds update, kinematic
// ones placed where the game moved them, one fixed step when due and the player's view ray.
// It is the yardstick a game frame is measured against.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_handles.h"
#include "platform/runtime/world.h"

namespace sk {
class Collider;
}

namespace sk::bench {

/// The player's view ray: from the eye along its direction, `range` long.
struct ViewLine {
  glm::vec3 eye{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float range = 1.0f;
};

class BarePhysics {
 public:
  BarePhysics();
  ~BarePhysics();
  BarePhysics(const BarePhysics&) = delete;
  BarePhysics& operator=(const BarePhysics&) = delete;

  /// Reads where the scene's colliders are now and where the player looks (nowhere: the game
  /// casts no view ray now); the first call, and any after a collider came or went, builds the
  /// world afresh from the scene (and says so). Not part of a frame's cost: a program of Bullet
  /// alone would know this already.
  bool follow(World& world, const std::optional<ViewLine>& view);
  /// One frame of `dt`: what moved is placed, the fixed steps due are run, the view ray cast.
  void frame(double dt);

  std::size_t objects() const { return objects_.size(); }
  /// Whether the last view ray hit anything (keeps the cast from being optimised away).
  bool saw_something() const { return saw_; }

 private:
  struct Mirrored {
    ObjectRef source;     // the object whose placement it follows; null for dynamic bodies
    btTransform offset;   // shape centre in the object's frame
    btTransform staged;   // where the object is now
    btTransform applied;  // where Bullet has it
    btCollisionObject* object = nullptr;
    bool moves_with_step = false;  // kinematic: Bullet updates its bounds in the step
    int still_frames = 0;          // frames since it last moved
  };

  void build(World& world, const std::vector<Collider*>& colliders);

  struct Engine;

  // Declared before the engine, which goes first: Bullet's world still lists the objects.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::unique_ptr<Engine> engine_;
  std::vector<Mirrored> mirrored_;
  std::vector<ColliderHandle> built_from_;
  std::vector<ColliderHandle> seen_;
  std::optional<ViewLine> view_;
  double pending_ = 0.0;
  bool saw_ = false;
};

}  // namespace sk::bench
