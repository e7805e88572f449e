/*
 * Lets the player pick up, hold, turn, drop and throw a box, and marks what the view falls on.
 * update() handles the keys first, then moves the held box, and casts the view ray last, so the
 * ray meets the box where this frame put it. held_object is the state the parts share:
 * pick_up_object sets it, and drop_object and throw_object clear it after release_held has used
 * it. The view ray's hit drives the highlights, the buttons and the GameplayManager's idea of what
 * is looked at.
 */
#include "interaction/carrying.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/sound_board.h"
#include "interaction/interaction_tags.h"
#include "interaction/tap_reach.h"
#include "platform/actors/animator.h"
#include "platform/bodies/collider.h"
#include "platform/input/input_system.h"
#include "platform/runtime/layer_names.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/box_lids.h"
#include "stock/delivery_box.h"

namespace sk {
namespace {

void change_layer_recursively(GameObject& object, int layer) {
  object.set_layer(layer);
  for (const ObjectRef& child : object.children())
    if (GameObject* c = child.get()) change_layer_recursively(*c, layer);
}

// Null for an empty reference as well as for an object that is no delivery box, so callers need
// just one check.
template <Mode M>
DeliveryBoxT<M>* box_of(const ObjectRef& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->get_component<DeliveryBoxT<M>>() : nullptr;
}

// Only components on the object itself are searched, not those on its children. A collider without
// a physics handle is left out, because ignore_collision works on handles.
std::vector<Collider*> colliders_on(GameObject& object) {
  std::vector<Collider*> found;
  for (const SlotId& id : object.component_ids())
    if (auto* c = dynamic_cast<Collider*>(object.world().component(id)); c && c->handle())
      found.push_back(c);
  return found;
}
}  // namespace

// Missing setup is logged but does not stop the component: the later steps check hold_point,
// set_point and player before using them.
template <Mode M>
void CarryingT<M>::start() {
  if (auto layer = layer_from_name(kHoldLayerName)) {
    hold_layer = *layer;
  } else {
    Log::error(fmt::format("{} on '{}': no layer named '{}'; carried boxes stay on layer {}",
                           kTypeName, game_object().name(), kHoldLayerName, kDefaultLayer));
    hold_layer = kDefaultLayer;
  }
  if (!hold_point || !set_point || !player)
    Log::error(fmt::format("{} on '{}': hold_point, Setpos and player must be set", kTypeName,
                           game_object().name()));
}

template <Mode M>
void CarryingT<M>::update() {
  // The helpers called further down use the manager's instance unchecked, so nothing runs without
  // it.
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  const InputSystem* input = world().template service<InputSystem>();
  const bool key_e = input != nullptr && input->on_screen().went_down(Key::e);
  const bool key_t = input != nullptr && input->on_screen().went_down(Key::t);

  if (key_e) {
    if (!held_object) {
      pick_up_with_key();
    } else if (can_drop) {
      stop_clipping();
      drop_object();
    }
  }
  if (held_object) {
    move_held_object();
    rotate_held_object();
    if (key_t && can_drop) {
      stop_clipping();
      throw_object();
      // throw_object still asks the manager for the carried box, so the manager is told of the
      // drop only afterwards.
      m->drop_box();
    }
  }
  cast_view_ray();
}

template <Mode M>
void CarryingT<M>::pick_up_with_key() {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const std::optional<PhysicsHit> hit = look_ray(pick_up_range);
  if (!hit || !hit->owner || !hit->owner->compare_tag(tags::kBox)) return;
  // A box that cannot be picked up leaves the hands empty and the carrying flag alone.
  if (!pick_up_object(hit->owner)) return;
  m.hold_box(hit->owner);
  // advance_from is tried only while the guide runs. If it does not advance, the objective follows
  // from the box's contents instead.
  if (m.guide_running() && m.guide.advance_from(GuideStep::pick_up_starter_box)) {
    m.guide.show_pointer(GuideStep::pick_up_starter_box, false);
    m.guide.show_pointer(GuideStep::fill_first_shelf, true);
  } else {
    // An empty box picked up again is only to be thrown away.
    const DeliveryBoxT<M>* box = box_of<M>(hit->owner);
    // top_item_index is the index of the top item, so 0 still means one item to put on a shelf and
    // a negative value means an empty box.
    m.guide.show_objective(box != nullptr && box->top_item_index < 0
                               ? Objective::throw_empty_box
                               : Objective::put_items_on_shelf);
  }
  if constexpr (M == Mode::electronics)
    if (BoxLids* lids = BoxLids::of_scene()) lids->offer_lid_button();
}

// Takes the object in hand, or returns false with nothing changed when it is gone or has no
// Rigidbody. Picking up the object already held does not drop it first.
template <Mode M>
bool CarryingT<M>::pick_up_object(const ObjectRef& object_to_pick) {
  GameObject* object = object_to_pick.get();
  Rigidbody* body = object != nullptr ? object->get_component<Rigidbody>() : nullptr;
  if (body == nullptr) return false;
  // Two boxes in hand would leave the first stuck to the camera.
  if (held_object && held_object != object_to_pick) drop_object();

  held_object = object_to_pick;
  held_body = Ref<Rigidbody>(body);
  // A kinematic body is not moved by gravity or pushes, so the box stays where the code puts it.
  body->set_kinematic(true);
  if (hold_point) object->set_parent(hold_point, true);
  // While hold_point is set, move_held_object overrides this position each frame, so what lasts of
  // set_point's pose is the rotation the box starts with.
  if (const GameObject* set = set_point.get())
    object->set_position_and_rotation(set->position(), set->rotation());
  object->set_layer(hold_layer);
  // This works on held_object, so it must come after that is set.
  ignore_player_collisions(true);
  if (Animator* hands = pick_animation.get()) hands->play(kPickUpState);

  clear_highlight(prop_in_view);
  if (GameplayManager<M>* m = GameplayManager<M>::instance.get()) show(m->pick_up_button, false);
  if (GameObject* prop = prop_in_view.get()) change_layer_recursively(*prop, kCarriedTreeLayer);
  SoundBoard::play(&SoundBoard::picked_sound);
  return true;
}

template <Mode M>
void CarryingT<M>::touch_pick(const ObjectRef& object_to_pick) {
  pick_up_object(object_to_pick);
}

template <Mode M>
void CarryingT<M>::move_held_object() {
  if (const GameObject* hold = hold_point.get()) held_object->set_position(hold->position());
}

// While R is held the mouse turns the box and can_drop is false, so neither E nor T lets go of it.
// With no input service, R counts as not held.
template <Mode M>
void CarryingT<M>::rotate_held_object() {
  const InputSystem* input = world().template service<InputSystem>();
  if (input == nullptr || !input->keyboard().held(Key::r)) {
    can_drop = true;
    return;
  }
  can_drop = false;
  // The product is in degrees: a mouse axis of 1.5 at a sensitivity of 2 turns the box by 3
  // degrees.
  const float yaw = input->axis(PointerAxes::mouse_x) * rotation_sensitivity;
  const float pitch = input->axis(PointerAxes::mouse_y) * rotation_sensitivity;
  // Both turns are about the box's own axes.
  glm::quat turned = held_object->rotation();
  turned = turned * glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, -1.0f, 0.0f));
  turned = turned * glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
  held_object->set_rotation(turned);
}

// Must run while the box is still held, since it needs held_object both for the position and to
// leave the box out of the hits.
template <Mode M>
void CarryingT<M>::stop_clipping() {
  GameObject* held = held_object.get();
  if (held == nullptr) return;
  const glm::vec3 eye = game_object().position();
  const float distance = glm::distance(eye, held->position());
  // At distance zero there is nothing between camera and box, so no ray is cast.
  if (distance > 0.0f) {
    PhysicsScene::of(world()).raycast_all(eye, game_object().forward(), distance,
                                          kDefaultRaycastMask, hits_);
    // Anything but the box itself between the camera and the box would swallow it.
    const bool blocked =
        std::any_of(hits_.begin(), hits_.end(), [this](const PhysicsHit& h) { return !holds(h); });
    if (blocked) held->set_position(eye + glm::vec3(0.0f, -kDropBelowCamera, 0.0f));
  }
  // When the marked prop is the box, this gives its children their layer back; release_held resets
  // only the box's own object.
  if (GameObject* prop = prop_in_view.get()) change_layer_recursively(*prop, kDefaultLayer);
}

// Undoes the hold but leaves held_object and held_body set. The caller clears held_object
// afterwards, as the steps here read it, and throw_object still needs held_body for the push.
template <Mode M>
void CarryingT<M>::release_held() {
  ignore_player_collisions(false);
  held_object->set_layer(kDefaultLayer);
  if (Rigidbody* body = held_body.get()) body->set_kinematic(false);
  held_object->set_parent(ObjectRef{}, true);
}

template <Mode M>
void CarryingT<M>::drop_object() {
  if (!held_object) return;
  release_held();
  held_object = {};
}

template <Mode M>
void CarryingT<M>::throw_object() {
  if (!held_object) return;
  release_held();
  // The force comes after release_held because a kinematic body does not respond to forces.
  if (Rigidbody* body = held_body.get()) body->add_force(game_object().forward() * throw_force);
  held_object = {};

  GameplayManager<M>& m = *GameplayManager<M>::instance;
  // During the guide a thrown box is always disposed of. Afterwards it must be empty and thrown
  // while looking at the bin: a box with top_item_index 2 thrown at the bin is kept.
  bool dispose = true;
  if (!m.guide_running()) {
    const DeliveryBoxT<M>* box = box_of<M>(m.carried_box());
    dispose = m.is_looking_at_bin() && box != nullptr && box->top_item_index == -1;
    m.guide.show_objective(Objective::serve_customers);
    if constexpr (M == Mode::electronics)
      if (BoxLids* lids = BoxLids::of_scene()) lids->hide_buttons();
  }
  if (dispose) {
    // Every throw uses the same delay, so the calls come due in the order of the throws and
    // end_wait can take boxes from the front. A second throw within the delay thus does not lose
    // the first box.
    disposing_.push_back(m.carried_box());
    invoke("end_wait", kDisposeDelay);
  }
  SoundBoard::play(&SoundBoard::throw_sound);
}

template <Mode M>
void CarryingT<M>::end_wait() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  ObjectRef box = m->carried_box();
  // disposing_ is not among the fields visit() names, so a call may find it empty; the manager's
  // carried box is used then.
  if (!disposing_.empty()) {
    box = disposing_.front();
    disposing_.erase(disposing_.begin());
  }
  // A box caught again before it was gone stays in hand.
  if (box && box != held_object) world().destroy(box);
  m->guide.show_bin_pointer(false);
  m->guide.show_pointer(GuideStep::throw_box_and_set_price, true);
  if (m->guide_running()) m->guide.show_objective(Objective::tap_price_tag);
}

// Returns the nearest hit that is not the held box. With the box at 0.5 and a shelf at 2.0 the
// result is the shelf; with nothing behind the box it is empty. The costlier search through all
// hits is made only when the box is the nearest.
template <Mode M>
std::optional<PhysicsHit> CarryingT<M>::look_ray(float range) const {
  const PhysicsScene& physics = PhysicsScene::of(world());
  const glm::vec3 origin = game_object().position();
  const glm::vec3 direction = game_object().forward();
  std::optional<PhysicsHit> hit = physics.raycast(origin, direction, range);
  if (!hit || !holds(*hit)) return hit;
  // The box in hand is in the line of sight (turned into it, or held there): look past it.
  std::optional<PhysicsHit> nearest;
  // hits_ is a buffer shared with stop_clipping, so its contents last only until the next search.
  physics.raycast_all(origin, direction, range, kDefaultRaycastMask, hits_);
  for (const PhysicsHit& h : hits_)
    if (!holds(h) && (!nearest || h.distance < nearest->distance)) nearest = h;
  return nearest;
}

template <Mode M>
bool CarryingT<M>::holds(const PhysicsHit& hit) const {
  // Empty hands are ruled out first, or a hit without an owner could match an empty held_object.
  return held_object && (hit.owner == held_object || hit.collider == held_object);
}

template <Mode M>
void CarryingT<M>::ignore_player_collisions(bool ignore) const {
  GameObject* held = held_object.get();
  GameObject* body = player.get();
  if (held == nullptr || body == nullptr) return;
  PhysicsWorld& physics = PhysicsScene::of(world()).physics();
  // Collisions are switched per pair of colliders, so each collider of the box is paired with each
  // of the player's.
  for (Collider* a : colliders_on(*held))
    for (Collider* b : colliders_on(*body))
      physics.ignore_collision(a->handle(), b->handle(), ignore);
}

template <Mode M>
void CarryingT<M>::cast_view_ray() {
  // The longer of the two ranges is used, so things out of reach are still found; the hit is
  // stored even when the checks below return early. AimHintT uses view_hit() to say that something
  // is too far.
  view_hit_ = look_ray(std::max(pick_up_range, TapReach::kSight));
  const std::optional<PhysicsHit>& hit = view_hit_;
  // Looking at the sky, or at something beyond a tap's reach, keeps whatever was marked.
  if (!hit || !hit->owner || !hit->collider) return;
  const bool carrying = GameplayManager<M>::instance->is_carrying_box();
  if (hit->distance > reach_of(action_by_tag(*hit->collider, *hit->owner, carrying), pick_up_range))
    return;
  look_at_usable(hit->owner, carrying);
  look_at_shelf(hit->owner, carrying);
}

// Each case needs both the tag and the right state of the hands. A box seen while another is
// carried therefore falls through to the last branch, which clears the marks. The laptop shares
// bin_in_view with the waste bin.
template <Mode M>
void CarryingT<M>::look_at_usable(const ObjectRef& h, bool carrying) {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const GameObject& seen = *h;
  if (seen.compare_tag(tags::kBox) && !carrying) {
    remember_prop(h);
    m.look_at_box(h);
    show(m.pick_up_button, true);
  } else if (seen.compare_tag(tags::kSign) && !carrying) {
    remember_prop(h);
    m.look_at_usable();
  } else if (seen.compare_tag(tags::kPriceLabel) && !carrying) {
    remember_prop(h);
    m.look_at_price_label(h);
  } else if (seen.compare_tag(tags::kCounter) && !carrying) {
    remember_prop(h);
    m.look_at_usable();
  } else if (seen.compare_tag(tags::kWasteBin) && carrying) {
    remember_dustbin(h);
    m.look_at_bin();
  } else if (seen.compare_tag(tags::kLaptop) && !carrying) {
    remember_dustbin(h);
    m.look_at_usable();
  } else {
    // Only the highlight goes; prop_in_view keeps its object, which stop_clipping may still need
    // for the layers.
    if (prop_in_view) {
      clear_highlight(prop_in_view);
      show(m.pick_up_button, false);
      m.look_away();
    }
    if (bin_in_view) {
      clear_highlight(bin_in_view);
      m.look_away_from_bin();
    }
  }
}

// Acts only while a box is carried; with empty hands the shelf marks and buttons are left as they
// are.
template <Mode M>
void CarryingT<M>::look_at_shelf(const ObjectRef& h, bool carrying) {
  if (!carrying) return;
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const GameObject& seen = *h;
  if (seen.compare_tag(tags::kShelves[0])) {
    remember_shelf(h);
    // During the guide the first shelf takes items only while the starter box is to be unpacked.
    if (!m.guide_running() || m.guide.is_at(GuideStep::fill_first_shelf)) {
      select_shelf(0);
    } else {
      show(m.put_back_button, false);
      show(m.place_button, false);
      m.guide.show_pointer(GuideStep::fill_first_shelf, false);
      clear_highlight(shelf_in_view);
    }
    return;
  }
  // The position in kShelves is also the number given to select_shelf. Shelf 0 was handled above
  // because the guide can refuse it.
  for (std::size_t n = 1; n < tags::kShelfCount; ++n) {
    if (!seen.compare_tag(tags::kShelves[n])) continue;
    remember_shelf(h);
    select_shelf(static_cast<int>(n));
    return;
  }
  clear_highlight(shelf_in_view);
  show(m.place_button, false);
  m.look_away();
  show(m.put_back_button, false);
}

// remember_shelf must have set shelf_in_view first, as that is the shelf highlighted and reported
// here.
template <Mode M>
void CarryingT<M>::select_shelf(int number) {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  highlight(shelf_in_view);
  show(m.place_button, true);
  m.look_at_shelf(shelf_in_view, number);
  const DeliveryBoxT<M>* box = box_of<M>(m.carried_box());
  // A box whose top index equals the limit still gets the button; one above it, or no box at all,
  // hides it.
  show(m.put_back_button, box != nullptr && box->top_item_index <= kPutBackTopIndexLimit);
}

// Turning straight from one usable object to another moves the highlight with the view.
template <Mode M>
void CarryingT<M>::remember_prop(const ObjectRef& prop) {
  // The old highlight must go before the reference is replaced, or nothing would remember which
  // object to clear.
  if (prop_in_view != prop) clear_highlight(prop_in_view);
  prop_in_view = prop;
  highlight(prop);
}

template <Mode M>
void CarryingT<M>::remember_dustbin(const ObjectRef& bin) {
  if (bin_in_view != bin) clear_highlight(bin_in_view);
  bin_in_view = bin;
  highlight(bin);
}

// Unlike the other two, this does not highlight the new object: select_shelf does, once the guide
// allows the shelf.
template <Mode M>
void CarryingT<M>::remember_shelf(const ObjectRef& shelf) {
  if (shelf_in_view != shelf) clear_highlight(shelf_in_view);
  shelf_in_view = shelf;
}

template <Mode M>
void CarryingT<M>::visit(FieldVisitor& v) {
  v("player", player);
  v("hold_point", hold_point);
  v("set_point", set_point);
  v("throw_force", throw_force);
  v("pick_up_range", pick_up_range);
  v("rotation_sensitivity", rotation_sensitivity);
  v("held_object", held_object);
  v("held_body", held_body);
  v("can_drop", can_drop);
  v("hold_layer", hold_layer);
  v("pick_animation", pick_animation);
  v("prop_in_view", prop_in_view);
  v("shelf_in_view", shelf_in_view);
  v("bin_in_view", bin_in_view);
  // throw_object schedules this method by the same string, so the two names must change together.
  v.method("end_wait", [this] { end_wait(); });
}

template class CarryingT<Mode::grocery>;
template class CarryingT<Mode::electronics>;

}  // namespace sk
