#include "interaction/carrying.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/gameplay_manager.h"
#include "interaction/highlight.h"
#include "interaction/interaction_tags.h"
#include "platform/actors/animator.h"
#include "platform/bodies/collider.h"
#include "platform/input/input_system.h"
#include "platform/runtime/layers.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/delivery_box.h"

namespace sk {
namespace {

void change_layer_recursively(GameObject& object, int layer) {
  object.set_layer(layer);
  for (const ObjectRef& child : object.children())
    if (GameObject* c = child.get()) change_layer_recursively(*c, layer);
}

template <Mode M>
ObjectRef tutorial(const GameplayManager<M>& m, std::size_t index) {
  return index < m.Tutorialobj.size() ? m.Tutorialobj[index] : ObjectRef{};
}

template <Mode M>
DeliveryBoxT<M>* box_of(const ObjectRef& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->get_component<DeliveryBoxT<M>>() : nullptr;
}

std::vector<Collider*> colliders_on(GameObject& object) {
  std::vector<Collider*> found;
  for (const SlotId& id : object.component_ids())
    if (auto* c = dynamic_cast<Collider*>(object.world().component(id)); c && c->handle())
      found.push_back(c);
  return found;
}
}  // namespace

template <Mode M>
void CarryingT<M>::start() {
  if (auto layer = layer_from_name(kHoldLayerName)) {
    LayerNumber = *layer;
  } else {
    Log::error(fmt::format("{} on '{}': no layer named '{}'; carried boxes stay on layer {}",
                           kTypeName, game_object().name(), kHoldLayerName, kDefaultLayer));
    LayerNumber = kDefaultLayer;
  }
  if (!holdPos || !Setpos || !player)
    Log::error(fmt::format("{} on '{}': holdPos, Setpos and player must be set", kTypeName,
                           game_object().name()));
}

template <Mode M>
void CarryingT<M>::update() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  const InputSystem* input = world().template service<InputSystem>();
  const bool key_e = input != nullptr && input->on_screen().went_down(Key::e);
  const bool key_t = input != nullptr && input->on_screen().went_down(Key::t);

  if (key_e) {
    if (!heldObj) {
      pick_up_with_key();
    } else if (canDrop) {
      StopClipping();
      DropObject();
    }
  }
  if (heldObj) {
    MoveObject();
    RotateObject();
    if (key_t && canDrop) {
      StopClipping();
      ThrowObject();
      m->pickupbox = false;
    }
  }
  ScoendRay();
}

template <Mode M>
void CarryingT<M>::pick_up_with_key() {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const std::optional<PhysicsHit> hit = look_ray(pickUpRange);
  if (!hit || !hit->owner || !hit->owner->compare_tag(tags::kBox)) return;
  // A box that cannot be picked up leaves the hands empty and the carrying flag alone.
  if (!PickUpObject(hit->owner)) return;
  m.CurrenPickBox = hit->owner;
  m.pickupbox = true;
  if (m.guiditeration != 0 || !m.guide_running()) {
    m.UpdateObjective(1);
  } else {
    show(tutorial(m, 0), false);
    show(tutorial(m, 1), true);
    m.UpdateObjective(1);
    m.guiditeration = 1;
  }
  if constexpr (M == Mode::electronics) m.PickUpBox_check();
}

template <Mode M>
bool CarryingT<M>::PickUpObject(const ObjectRef& pickUpObj) {
  GameObject* object = pickUpObj.get();
  Rigidbody* body = object != nullptr ? object->get_component<Rigidbody>() : nullptr;
  if (body == nullptr) return false;
  // Two boxes in hand would leave the first stuck to the camera.
  if (heldObj && heldObj != pickUpObj) DropObject();

  heldObj = pickUpObj;
  heldObjRb = Ref<Rigidbody>(body);
  body->set_kinematic(true);
  if (holdPos) object->set_parent(holdPos, true);
  if (const GameObject* set = Setpos.get())
    object->set_position_and_rotation(set->position(), set->rotation());
  object->set_layer(LayerNumber);
  ignore_player_collisions(true);
  if (Animator* hands = pickAnimations.get()) hands->play(kPickUpState);

  clear_highlight(currentprop);
  if (GameplayManager<M>* m = GameplayManager<M>::instance.get()) show(m->PickUpButton, false);
  if (GameObject* prop = currentprop.get()) change_layer_recursively(*prop, kCarriedTreeLayer);
  AudioManager::play(&AudioManager::picked_);
  return true;
}

template <Mode M>
void CarryingT<M>::touchpick(const ObjectRef& pickUpObjs) {
  PickUpObject(pickUpObjs);
}

template <Mode M>
void CarryingT<M>::MoveObject() {
  if (const GameObject* hold = holdPos.get()) heldObj->set_position(hold->position());
}

template <Mode M>
void CarryingT<M>::RotateObject() {
  const InputSystem* input = world().template service<InputSystem>();
  if (input == nullptr || !input->keyboard().held(Key::r)) {
    canDrop = true;
    return;
  }
  canDrop = false;
  const float yaw = input->axis(PointerAxes::mouse_x) * rotationSensitivity;
  const float pitch = input->axis(PointerAxes::mouse_y) * rotationSensitivity;
  // Both turns are about the box's own axes.
  glm::quat turned = heldObj->rotation();
  turned = turned * glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, -1.0f, 0.0f));
  turned = turned * glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
  heldObj->set_rotation(turned);
}

template <Mode M>
void CarryingT<M>::StopClipping() {
  GameObject* held = heldObj.get();
  if (held == nullptr) return;
  const glm::vec3 eye = game_object().position();
  const float distance = glm::distance(eye, held->position());
  if (distance > 0.0f) {
    PhysicsScene::of(world()).raycast_all(eye, game_object().forward(), distance,
                                          kDefaultRaycastMask, hits_);
    // Anything but the box itself between the camera and the box would swallow it.
    const bool blocked =
        std::any_of(hits_.begin(), hits_.end(), [this](const PhysicsHit& h) { return !holds(h); });
    if (blocked) held->set_position(eye + glm::vec3(0.0f, -kDropBelowCamera, 0.0f));
  }
  if (GameObject* prop = currentprop.get()) change_layer_recursively(*prop, kDefaultLayer);
}

template <Mode M>
void CarryingT<M>::release_held() {
  ignore_player_collisions(false);
  heldObj->set_layer(kDefaultLayer);
  if (Rigidbody* body = heldObjRb.get()) body->set_kinematic(false);
  heldObj->set_parent(ObjectRef{}, true);
}

template <Mode M>
void CarryingT<M>::DropObject() {
  if (!heldObj) return;
  release_held();
  heldObj = {};
}

template <Mode M>
void CarryingT<M>::ThrowObject() {
  if (!heldObj) return;
  release_held();
  if (Rigidbody* body = heldObjRb.get()) body->add_force(game_object().forward() * throwForce);
  heldObj = {};

  GameplayManager<M>& m = *GameplayManager<M>::instance;
  bool dispose = true;
  if (!m.guide_running()) {
    const DeliveryBoxT<M>* box = box_of<M>(m.CurrenPickBox);
    dispose = m.watchdisbin && box != nullptr && box->totalvege_left == -1;
    m.UpdateObjective(11);
    if constexpr (M == Mode::electronics) {
      show(m.OpenBox_, false);
      show(m.CloseBox_, false);
    }
  }
  if (dispose) {
    disposing_.push_back(m.CurrenPickBox);
    invoke("waited", kDisposeDelay);
  }
  AudioManager::play(&AudioManager::throw_);
}

template <Mode M>
void CarryingT<M>::waited() {
  GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  ObjectRef box = m->CurrenPickBox;
  if (!disposing_.empty()) {
    box = disposing_.front();
    disposing_.erase(disposing_.begin());
  }
  // A box caught again before it was gone stays in hand.
  if (box && box != heldObj) world().destroy(box);
  show(tutorial(*m, 2), true);
  if (m->guide_running()) m->UpdateObjective(3);
}

template <Mode M>
std::optional<PhysicsHit> CarryingT<M>::look_ray(float range) const {
  const PhysicsScene& physics = PhysicsScene::of(world());
  const glm::vec3 origin = game_object().position();
  const glm::vec3 direction = game_object().forward();
  std::optional<PhysicsHit> hit = physics.raycast(origin, direction, range);
  if (!hit || !holds(*hit)) return hit;
  // The box in hand is in the line of sight (turned into it, or held there): look past it.
  std::optional<PhysicsHit> nearest;
  physics.raycast_all(origin, direction, range, kDefaultRaycastMask, hits_);
  for (const PhysicsHit& h : hits_)
    if (!holds(h) && (!nearest || h.distance < nearest->distance)) nearest = h;
  return nearest;
}

template <Mode M>
bool CarryingT<M>::holds(const PhysicsHit& hit) const {
  return heldObj && (hit.owner == heldObj || hit.collider == heldObj);
}

template <Mode M>
void CarryingT<M>::ignore_player_collisions(bool ignore) const {
  GameObject* held = heldObj.get();
  GameObject* body = player.get();
  if (held == nullptr || body == nullptr) return;
  PhysicsWorld& physics = PhysicsScene::of(world()).physics();
  for (Collider* a : colliders_on(*held))
    for (Collider* b : colliders_on(*body))
      physics.ignore_collision(a->handle(), b->handle(), ignore);
}

template <Mode M>
void CarryingT<M>::ScoendRay() {
  const std::optional<PhysicsHit> hit = look_ray(pickUpRange);
  // Looking at the sky keeps whatever was marked.
  if (!hit || !hit->owner) return;
  const bool carrying = GameplayManager<M>::instance->pickupbox;
  look_at_usable(hit->owner, carrying);
  look_at_shelf(hit->owner, carrying);
}

template <Mode M>
void CarryingT<M>::look_at_usable(const ObjectRef& h, bool carrying) {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const GameObject& seen = *h;
  if (seen.compare_tag(tags::kBox) && !carrying) {
    remember_prop(h);
    m.currentobject_picked = h;
    show(m.PickUpButton, true);
    m.Watchobjects = true;
  } else if (seen.compare_tag(tags::kSign) && !carrying) {
    remember_prop(h);
    m.Watchobjects = true;
  } else if (seen.compare_tag(tags::kPriceLabel) && !carrying) {
    remember_prop(h);
    m.CurrentPrice_box = h;
    m.Watchobjects = true;
  } else if (seen.compare_tag(tags::kCounter) && !carrying) {
    remember_prop(h);
    m.Watchobjects = true;
  } else if (seen.compare_tag(tags::kWasteBin) && carrying) {
    remember_dustbin(h);
    m.watchdisbin = true;
  } else if (seen.compare_tag(tags::kLaptop) && !carrying) {
    remember_dustbin(h);
    m.Watchobjects = true;
  } else {
    if (currentprop) {
      clear_highlight(currentprop);
      show(m.PickUpButton, false);
      m.Watchobjects = false;
    }
    if (currentdustbin) {
      clear_highlight(currentdustbin);
      m.watchdisbin = false;
    }
  }
}

template <Mode M>
void CarryingT<M>::look_at_shelf(const ObjectRef& h, bool carrying) {
  if (!carrying) return;
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  const GameObject& seen = *h;
  if (seen.compare_tag(tags::kShelves[0])) {
    remember_shelf(h);
    // During the guide the first shelf takes items only while the starter box is to be unpacked.
    if (!m.guide_running() || m.guiditeration == 1) {
      select_shelf(0);
    } else {
      show(m.putbackbutton, false);
      show(m.placebutton, false);
      show(tutorial(m, 1), false);
      clear_highlight(currentshelf);
    }
    return;
  }
  for (std::size_t n = 1; n < tags::kShelfCount; ++n) {
    if (!seen.compare_tag(tags::kShelves[n])) continue;
    remember_shelf(h);
    select_shelf(static_cast<int>(n));
    return;
  }
  clear_highlight(currentshelf);
  show(m.placebutton, false);
  m.Watchobjects = false;
  show(m.putbackbutton, false);
}

template <Mode M>
void CarryingT<M>::select_shelf(int number) {
  GameplayManager<M>& m = *GameplayManager<M>::instance;
  highlight(currentshelf);
  show(m.placebutton, true);
  m.currentshelf = currentshelf;
  m.CurrentShelf_Number = number;
  m.Watchobjects = true;
  const DeliveryBoxT<M>* box = box_of<M>(m.CurrenPickBox);
  show(m.putbackbutton, box != nullptr && box->totalvege_left <= kPutBackTopIndexLimit);
}

// Turning straight from one usable object to another moves the highlight with the view.
template <Mode M>
void CarryingT<M>::remember_prop(const ObjectRef& prop) {
  if (currentprop != prop) clear_highlight(currentprop);
  currentprop = prop;
  highlight(prop);
}

template <Mode M>
void CarryingT<M>::remember_dustbin(const ObjectRef& bin) {
  if (currentdustbin != bin) clear_highlight(currentdustbin);
  currentdustbin = bin;
  highlight(bin);
}

template <Mode M>
void CarryingT<M>::remember_shelf(const ObjectRef& shelf) {
  if (currentshelf != shelf) clear_highlight(currentshelf);
  currentshelf = shelf;
}

template <Mode M>
void CarryingT<M>::visit(FieldVisitor& v) {
  v("player", player);
  v("holdPos", holdPos);
  v("Setpos", Setpos);
  v("throwForce", throwForce);
  v("pickUpRange", pickUpRange);
  v("rotationSensitivity", rotationSensitivity);
  v("heldObj", heldObj);
  v("heldObjRb", heldObjRb);
  v("canDrop", canDrop);
  v("LayerNumber", LayerNumber);
  v("pickAnimations", pickAnimations);
  v("currentprop", currentprop);
  v("currentshelf", currentshelf);
  v("currentdustbin", currentdustbin);
  v.method("waited", [this] { waited(); });
}

template class CarryingT<Mode::grocery>;
template class CarryingT<Mode::electronics>;

}  // namespace sk
