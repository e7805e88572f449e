#pragma once
// The world's physics: one PhysicsWorld stepped on its fixed step inside the frame, kept in
// step with the objects that carry colliders and rigid bodies, and trigger contacts delivered
// to the components of both objects.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/runtime/world.h"

namespace sk {

class Collider;
class Rigidbody;

/// A ray cast hit as game code sees it.
struct PhysicsHit {
  ObjectRef collider;  // the object of the collider that was hit
  ObjectRef owner;     // its rigid body's object, else the collider's
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  bool trigger = false;
};

class PhysicsScene final : public FrameHook {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene() override;

  /// The world's physics, made and hooked into its frame on first use.
  static PhysicsScene& of(World& world);

  PhysicsWorld& physics() { return physics_; }

  // Queries, against the state after the last physics step and any moves since.
  std::optional<PhysicsHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float max_distance = kInfiniteDistance,
                                    LayerMask mask = kDefaultRaycastMask) const;
  std::vector<PhysicsHit> raycast_all(glm::vec3 origin, glm::vec3 direction,
                                      float max_distance = kInfiniteDistance,
                                      LayerMask mask = kDefaultRaycastMask) const;
  /// What a moving sphere meets on its way (see PhysicsWorld::sphere_cast_all), nearest first.
  std::vector<PhysicsHit> sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float max_distance,
                                          LayerMask mask = kDefaultRaycastMask) const;
  /// The same into `hits` (cleared first), keeping its capacity, for queries made every frame.
  void sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                       LayerMask mask, std::vector<PhysicsHit>& hits) const;
  /// The same into `hits` (cleared first), keeping its capacity, for queries made every frame.
  void raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                   std::vector<PhysicsHit>& hits) const;
  /// Objects of the colliders that overlap the sphere.
  std::vector<ObjectRef> overlap_sphere(glm::vec3 centre, float radius,
                                        LayerMask mask = kAllLayers) const;
  /// The same into `found` (cleared first), keeping its capacity.
  void overlap_sphere(glm::vec3 centre, float radius, LayerMask mask,
                      std::vector<ObjectRef>& found) const;

  // Bookkeeping, used by the components.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);

  int order() const override { return 10; }
  void before_update(World& world, double dt) override;
  /// Hands out the contacts physics holds now. A collider that leaves the world calls it, so
  /// the triggers it was in hear of it while its object still exists.
  void deliver_contacts();

 private:
  PhysicsHit to_hit(const RaycastHit& hit) const;
  ObjectRef object_of_collider(std::uint64_t user) const;
  void push_moved_placements();
  void pull_body_placements();

  World& world_;
  PhysicsWorld physics_;
  std::unordered_map<std::uint64_t, SlotId> by_handle_;  // collider handle -> its component
  // Kept between frames, so a steady frame allocates nothing.
  std::vector<ObjectRef> moved_;   // watched objects moved this frame
  std::vector<SlotId> snap_back_;  // dynamic bodies the game moved since the last step
  std::vector<Contact> contacts_;  // the batch being told
  std::vector<SlotId> receivers_;  // components of the side being told
  mutable std::vector<RaycastHit> ray_hits_;
  mutable std::vector<ColliderHandle> overlapping_;
  bool delivering_ = false;
};

/// A handle or id as the 64-bit user value physics carries.
inline std::uint64_t pack(SlotId id) {
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}
inline SlotId unpack(std::uint64_t value) {
  return SlotId{static_cast<std::uint32_t>(value & 0xFFFFFFFFu),
                static_cast<std::uint32_t>(value >> 32)};
}

}  // namespace sk
