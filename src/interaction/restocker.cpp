#include "interaction/restocker.h"

#include <vector>

#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "interaction/carrying.h"
#include "interaction/interaction_tags.h"
#include "interaction/restocker_moves.h"
#include "interaction/staff_walk.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/layer_names.h"
#include "platform/runtime/world.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"
#include "stock/staff_roster.h"

namespace sk {
namespace {
/// Where a carried box sits against the restocker's body.
constexpr glm::vec3 kCarriedAt{0.0f, 1.0f, 0.45f};

template <Mode M>
DeliveryBoxT<M>* box_on(const ObjectRef& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->get_component<DeliveryBoxT<M>>() : nullptr;
}
}  // namespace

template <Mode M>
DeliveryBoxT<M>* RestockerT<M>::box() const {
  return box_on<M>(box_);
}

template <Mode M>
void RestockerT<M>::start() {
  // The shop's snapshot puts its body back where it stood; it looks for work from there.
  const ObjectRef saved = world().find_with_tag(kBodyTag);
  const bool hired = is_hired(world().store(), M, StaffRole::restocker);
  if (saved && !hired) world().destroy(saved);
  if (hired) staff_body = saved;
  if (staff_body) take_up_the_carried_box();
}

template <Mode M>
void RestockerT<M>::take_up_the_carried_box() {
  // A box saved in its arms: the work goes on from it at the first update, when the shelves
  // can be looked at (into the bin, onto a shelf, or down on the floor). Put down, it stands on
  // the layer boxes are shipped on.
  for (const ObjectRef& child : staff_body->children()) {
    DeliveryBoxT<M>* b = box_on<M>(child);
    if (b == nullptr) continue;
    box_ = child;
    child->set_layer(kDefaultLayer);
    pick_up(*b);
    box_layer_ = kDefaultLayer;
    task_ = Task::filling;
    return;
  }
}

template <Mode M>
void RestockerT<M>::update() {
  const bool hired = is_hired(world().store(), M, StaffRole::restocker);
  if (hired && !staff_body) {
    const GameObject* door = entrance.get();
    if (door == nullptr || !body) return;
    staff_body = world().instantiate(body, door->position(), door->rotation());
    staff_body->set_active(true);
    task_ = Task::waiting;
  } else if (!hired && staff_body && task_ != Task::leaving) {
    put_down();
    task_ = Task::leaving;
  }
  if (!staff_body) return;
  const float dt = world().delta_time();
  switch (task_) {
    case Task::waiting:
      if (world().time() >= next_act_at_) {
        next_act_at_ = world().time() + act_seconds;
        find_work();
      }
      if (task_ == Task::waiting && entrance) walk_to(*entrance, 0.0f, dt);
      return;
    case Task::to_box: {
      DeliveryBoxT<M>* b = box();
      GameplayManager<M>* m = GameplayManager<M>::instance.get();
      // The player took it first, or it went: something else to do.
      if (b == nullptr || m == nullptr || m->carried_box() == box_ || b->game_object().parent()) {
        box_ = {};
        task_ = Task::waiting;
        return;
      }
      if (walk_to(b->game_object(), reach, dt)) {
        pick_up(*b);
        task_ = b->top_item_index < 0 ? Task::to_bin : Task::to_shelf;
      }
      return;
    }
    case Task::to_shelf:
      if (!shelf_ || !box()) {
        put_down();
        task_ = Task::waiting;
        return;
      }
      if (walk_to(*shelf_, reach, dt)) task_ = Task::filling;
      return;
    case Task::filling:
      if (world().time() >= next_act_at_) {
        next_act_at_ = world().time() + act_seconds;
        fill();
      }
      return;
    case Task::to_bin:
      if (!bin || !box()) {
        task_ = Task::waiting;
        return;
      }
      if (walk_to(*bin, reach, dt)) {
        // Into the bin, as a throw from the player's hands: gone a moment later.
        GameObject& b = *box_;
        b.set_parent(ObjectRef());
        b.set_position(bin->position() + glm::vec3(0.0f, 1.0f, 0.0f));
        b.set_layer(box_layer_);
        if (Rigidbody* rb = b.get_component<Rigidbody>()) rb->set_kinematic(false);
        next_act_at_ = world().time() + CarryingT<M>::kDisposeDelay;
        task_ = Task::throwing;
      }
      return;
    case Task::throwing:
      if (world().time() < next_act_at_) return;
      if (box_) world().destroy(box_);
      box_ = {};
      task_ = Task::waiting;
      return;
    case Task::to_put_down:
      // A box no shelf takes yet stands by the staff's door, out of everyone's way.
      if (!entrance || walk_to(*entrance, reach, dt)) {
        put_down();
        task_ = Task::waiting;
      }
      return;
    case Task::leaving:
      if (!entrance || walk_to(*entrance, 0.0f, dt)) {
        world().destroy(staff_body);
        staff_body = {};
        task_ = Task::waiting;
      }
      return;
  }
}

template <Mode M>
bool RestockerT<M>::walk_to(const GameObject& target, float short_by, float dt) {
  const std::optional<glm::quat> face =
      short_by > 0.0f ? std::nullopt : std::optional<glm::quat>(target.rotation());
  return walk_towards(*staff_body, target.position(), short_by, face, walk_speed, dt);
}

template <Mode M>
ShelfManagerT<M>* RestockerT<M>::emptiest_shelf_for(const DeliveryBoxT<M>& b) const {
  const GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return nullptr;
  const std::vector<Ref<ShelfManagerT<M>>> shelves = shelves_of(*m);
  std::vector<ShelfView> seen;
  seen.reserve(shelves.size());
  for (const Ref<ShelfManagerT<M>>& ref : shelves) {
    const ShelfManagerT<M>* s = ref.get();
    if (s == nullptr) {
      seen.push_back({0, 0, ""});  // no shelf there: it takes nothing
      continue;
    }
    seen.push_back({s->item_count,
                    std::min(s->item_capacity, static_cast<int>(s->item_spots.size())),
                    s->product_on_shelf});
  }
  const std::optional<std::size_t> pick = sk::emptiest_shelf_for(b.product_name, seen);
  return pick ? shelves[*pick].get() : nullptr;
}

template <Mode M>
void RestockerT<M>::find_work() {
  if (world().store().get_int(keys_for(M).guide_over) != 1) return;
  const GameplayManager<M>* m = GameplayManager<M>::instance.get();
  if (m == nullptr) return;
  for (const ObjectRef& found : world().find_all_with_tag(tags::kBox)) {
    DeliveryBoxT<M>* b = box_on<M>(found);
    // A box standing on the floor: not in anyone's hands.
    if (b == nullptr || found == m->carried_box() || b->game_object().parent()) continue;
    // An empty one goes into the bin, as the player would throw it; left standing, it would
    // keep the next order from being wanted.
    if (b->top_item_index < 0) {
      if (!bin) continue;
      box_ = found;
      shelf_ = {};
      task_ = Task::to_box;
      return;
    }
    ShelfManagerT<M>* s = emptiest_shelf_for(*b);
    if (s == nullptr) continue;
    box_ = found;
    shelf_ = s->object();
    task_ = Task::to_box;
    return;
  }
}

template <Mode M>
void RestockerT<M>::pick_up(DeliveryBoxT<M>& b) {
  GameObject& o = b.game_object();
  if (Rigidbody* rb = o.get_component<Rigidbody>()) rb->set_kinematic(true);
  o.set_parent(staff_body, false);
  o.set_local_position(kCarriedAt);
  // In the restocker's arms the box is no longer the player's to tap.
  box_layer_ = o.layer();
  o.set_layer(kIgnoreRaycastLayer);
  if constexpr (M == Mode::electronics)
    if (!b.is_open) b.open_lid();
}

template <Mode M>
void RestockerT<M>::put_down() {
  GameObject* o = box_.get();
  if (o == nullptr || o->parent() != staff_body) return;
  o->set_parent(ObjectRef());
  o->set_position(staff_body->position() + staff_body->forward() * 0.6f +
                  glm::vec3(0.0f, 0.3f, 0.0f));
  o->set_layer(box_layer_);
  if (Rigidbody* rb = o->get_component<Rigidbody>()) rb->set_kinematic(false);
  box_ = {};
}

template <Mode M>
void RestockerT<M>::fill() {
  DeliveryBoxT<M>* b = box();
  ShelfManagerT<M>* s = shelf_ ? shelf_->template get_component<ShelfManagerT<M>>() : nullptr;
  if (b == nullptr) {
    task_ = Task::waiting;
    return;
  }
  if (s != nullptr && s->place_item_from(*b)) return;
  if (b->top_item_index < 0) {
    task_ = Task::to_bin;
    return;
  }
  // This shelf is full, or took another product meanwhile: the next emptiest, or the door.
  if (ShelfManagerT<M>* next = emptiest_shelf_for(*b); next != nullptr && next != s) {
    shelf_ = next->object();
    task_ = Task::to_shelf;
    return;
  }
  task_ = Task::to_put_down;
}

template <Mode M>
void RestockerT<M>::visit(FieldVisitor& v) {
  v("body", body);
  v("entrance", entrance);
  v("bin", bin);
  v("walk_speed", walk_speed);
  v("act_seconds", act_seconds);
  v("reach", reach);
}

template class RestockerT<Mode::grocery>;
template class RestockerT<Mode::electronics>;

}  // namespace sk
