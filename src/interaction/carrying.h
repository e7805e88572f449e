#pragma once
// The player's hands: picking up a delivery box, carrying it in front of the camera, turning,
// dropping and throwing it, and the view ray that decides what the player looks at.
#include <optional>
#include <vector>

#include "core/mode.h"
#include "platform/bodies/physics_scene.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/component.h"

namespace sk {

class Animator;

/// On the walking player's camera. Keys come from the on-screen controls (E picks up or drops,
/// T throws) as keys that went down this frame; R held on the keyboard turns the carried box
/// with the pointer axes and blocks drop and throw meanwhile.
///
/// Each frame, after the keys, the view ray (along the camera's forward axis, as far as a tap
/// reaches what it meets: `pick_up_range` for the hands' things) highlights what the player
/// looks at, shows its buttons and sets the gameplay
/// manager's `is_looking_at_shelf` and `is_looking_at_bin`; while a box is carried it also selects
/// the shelf the place and put-back buttons act on. When the ray hits nothing, everything stays as
/// it was, as it does beyond the reach of what it meets. The carried box itself never blocks the
/// view ray or the pick-up ray.
template <Mode M>
class CarryingT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCarrying" : "ElectronicsCarrying";
  static constexpr Mode kMode = M;
  /// The layer a carried box is drawn on, by name, and the one its highlighted tree moves to.
  static constexpr const char* kHoldLayerName = "holdLayer";
  static constexpr int kCarriedTreeLayer = 6;
  static constexpr const char* kPickUpState = "PickUpAnimation";
  /// Delay between a throw that gets rid of the box and the box being gone.
  static constexpr float kDisposeDelay = 0.6f;
  /// Where a box dropped against a wall goes, below the camera.
  static constexpr float kDropBelowCamera = 0.5f;
  /// Boxes holding at most this top index (11 items) can take an item back from a shelf.
  static constexpr int kPutBackTopIndexLimit = 10;

  ObjectRef player;                   // the player body; the carried box never collides with it
  ObjectRef hold_point;               // hold point; the carried box is its child and follows it
  ObjectRef set_point;                // placement given to a box at the moment it is picked up
  float throw_force = 500.0f;         // along the camera's forward axis
  float pick_up_range = 5.0f;         // world units, view ray and pick-up ray
  float rotation_sensitivity = 1.0f;  // degrees per pointer axis unit
  ObjectRef held_object;              // the carried object, or none
  Ref<Rigidbody> held_body;           // its rigid body
  bool can_drop = true;               // false while the carried object is being turned
  int hold_layer = 0;                 // index of the layer "holdLayer", set at scene start
  Ref<Animator> pick_animation;       // plays "PickUpAnimation" at each pick-up
  ObjectRef prop_in_view;   // the last usable object highlighted (box, sign, label, counter)
  ObjectRef shelf_in_view;  // the last shelf highlighted while carrying
  ObjectRef bin_in_view;    // the last waste bin highlighted while carrying, or the laptop

  /// Picks up `object_to_pick`: kinematic, a child of `hold_point` at `set_point`, on the hold
  /// layer, highlight and pick-up button off. An object without a rigid body is ignored (false). A
  /// different object still in hand is dropped first.
  bool pick_up_object(const ObjectRef& object_to_pick);
  /// Exactly `pick_up_object`, for scene controls: no carrying flag, no guide step.
  void touch_pick(const ObjectRef& object_to_pick);
  /// A box tapped off the middle of the view: marked as if the view ray rested on it.
  void look_at_prop(const ObjectRef& prop) { remember_prop(prop); }
  /// What this frame's view ray met, past the box in hand, out to `TapReach::kSight`; what the
  /// crosshair's hint reads.
  const std::optional<PhysicsHit>& view_hit() const { return view_hit_; }
  /// Whether `hit` is on the box in hand.
  bool holds(const PhysicsHit& hit) const;
  /// 0.6 s after a throw that gets rid of the box: the box is gone.
  void end_wait();

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void pick_up_with_key();
  void move_held_object();
  void rotate_held_object();
  void stop_clipping();
  void drop_object();
  void throw_object();
  void release_held();
  void cast_view_ray();
  void look_at_usable(const ObjectRef& hit_owner, bool carrying);
  void look_at_shelf(const ObjectRef& hit_owner, bool carrying);
  void select_shelf(int number);
  void remember_prop(const ObjectRef& prop);
  void remember_dustbin(const ObjectRef& bin);
  void remember_shelf(const ObjectRef& shelf);
  /// The first hit along the camera's forward axis within `range`, past the carried object.
  std::optional<PhysicsHit> look_ray(float range) const;
  void ignore_player_collisions(bool ignore) const;

  std::optional<PhysicsHit> view_hit_;
  // Boxes thrown away and waiting to be removed, oldest first.
  std::vector<ObjectRef> disposing_;
  // The rays of each frame fill this, so carrying allocates nothing per frame.
  mutable std::vector<PhysicsHit> hits_;
};
extern template class CarryingT<Mode::grocery>;
extern template class CarryingT<Mode::electronics>;

}  // namespace sk
