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
#include "platform/physics/physics_world.h"
#include "platform/runtime/world.h"

namespace sk {
class Collider;
}

namespace sk::bench {

/// A ray the game casts in a frame: from the eye along its direction, `range` long.
struct ViewLine {
  glm::vec3 eye{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float range = 1.0f;
};

/// The rays of one frame: the view ray while the walking camera is on, and a tap's ray on the
/// frame a finger comes down.
struct FrameRays {
  std::optional<ViewLine> view;
  std::optional<ViewLine> tap;
};

/// Bullet's plain closest-hit ray test on the game's own Bullet world, with the game's ray
/// mask as its filter: what the game's ray is measured against.
bool bullet_closest_hit(const PhysicsWorld& world, const ViewLine& ray);

class BarePhysics {
 public:
  BarePhysics();
  ~BarePhysics();
  BarePhysics(const BarePhysics&) = delete;
  BarePhysics& operator=(const BarePhysics&) = delete;

  /// Reads where the scene's colliders are now, which of them moved, and the rays the game
  /// cast; the first call, and any after a collider came or went, builds the world afresh from
  /// the scene (and says so). Not part of a frame's cost: a program of Bullet alone would know
  /// this already, as its own game logic moves things.
  bool follow(World& world, const FrameRays& rays);
  /// One frame of `dt`: what moved is placed, the fixed steps due are run, the rays cast.
  void frame(double dt);
  /// Bullet's own closest-hit ray test, filtered by the game's ray mask, on this world.
  bool cast(const ViewLine& ray) const;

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
    bool awake = false;            // listed among the awake kinematic things
  };

  void build(World& world, const std::vector<Collider*>& colliders);
  void place(Mirrored& m);

  struct Engine;

  // Declared before the engine, which goes first: Bullet's world still lists the objects.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::unique_ptr<Engine> engine_;
  std::vector<Mirrored> mirrored_;
  std::vector<ColliderHandle> built_from_;
  std::vector<ColliderHandle> seen_;
  std::vector<std::size_t> moved_;  // mirrored things the game moved since the last frame
  std::vector<std::size_t> awake_;  // kinematic things moved lately, not yet at rest
  FrameRays rays_;
  double pending_ = 0.0;
  bool saw_ = false;
};

}  // namespace sk::bench
