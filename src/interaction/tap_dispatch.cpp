#include "interaction/tap_dispatch.h"

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "core/gameplay_manager.h"
#include "interaction/interaction_tags.h"
#include "interaction/player_rig.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/laptop.h"
#include "stock/open_sign.h"
#include "stock/price_label_opener.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {

/// The component a tagged object must carry; a missing one is a fault of the scene.
template <class T>
T* required(GameObject& tapped) {
  T* component = tapped.get_component<T>();
  if (component == nullptr)
    Log::error(fmt::format("tap on '{}' (tag '{}'): it has no {}", tapped.name(), tapped.tag(),
                           T::kTypeName));
  return component;
}

bool is_shelf(const GameObject& object) {
  for (const char* tag : tags::kShelves)
    if (object.compare_tag(tag)) return true;
  return false;
}

template <Mode M>
PriceLabelOpenerT<M>* label_on(const ObjectRef& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->get_component<PriceLabelOpenerT<M>>() : nullptr;
}

}  // namespace

template <Mode M>
void dispatch_tap(World& world, const Camera& camera, glm::vec2 pixel) {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("tap: no {} in the scene", GameplayManager<M>::kTypeName));
    return;
  }
  GameplayManager<M>& m = *manager;
  const Ray ray = camera.screen_point_to_ray(pixel);
  const std::optional<PhysicsHit> hit = PhysicsScene::of(world).raycast(ray.origin, ray.direction);
  if (!hit) return;
  GameObject* c = hit->collider.get();
  GameObject* b = hit->owner.get();
  if (c == nullptr || b == nullptr) return;

  // Flags are read from the manager as each step runs: an earlier step may have changed them.
  if (c->compare_tag(tags::kCounterItem)) {
    auto* item = required<CounterItemT<M>>(*c);
    if (item == nullptr) return;
    item->dispatch_tap();
  } else if (c->compare_tag(tags::kPaymentProp)) {
    auto* prop = required<PaymentPropT<M>>(*c);
    if (prop == nullptr) return;
    prop->dispatch_tap();
  }
  if (m.is_looking_at_shelf() && is_shelf(*c)) {
    auto* shelf = required<ShelfManagerT<M>>(*c);
    if (shelf == nullptr) return;
    shelf->place_item();
  }
  if (m.is_looking_at_shelf() && c->compare_tag(tags::kBox))
    if (PlayerRigT<M>* rig = PlayerRigT<M>::of_scene()) rig->pick_up_box();
  if (m.is_looking_at_shelf() && c->compare_tag(tags::kSign) && !m.is_carrying_box()) {
    if (auto* sign = required<OpenSignT<M>>(*c)) sign->interact();
    return;
  }
  if (m.is_looking_at_shelf() && b->compare_tag(tags::kPriceLabel) && !m.is_carrying_box()) {
    // Only the label under the view ray is armed, so a tap on another one opens nothing; with
    // no label under the view ray nothing is armed.
    if (auto* looked_at = label_on<M>(m.price_label_tapped())) looked_at->arm();
    if (auto* tapped = required<PriceLabelOpenerT<M>>(*c)) tapped->interact();
    return;
  }
  if (m.is_looking_at_shelf() && b->compare_tag(tags::kCounter) && !m.is_carrying_box()) {
    if (auto* counter = required<CashCounterT<M>>(*c)) counter->interact();
    return;
  }
  if (m.is_looking_at_shelf() && b->compare_tag(tags::kLaptop) && !m.is_carrying_box()) {
    if (auto* laptop = required<LaptopT<M>>(*c)) laptop->interact();
    return;
  }
  if (auto* armed = label_on<M>(m.price_label_tapped())) armed->disarm();
}

template void dispatch_tap<Mode::grocery>(World&, const Camera&, glm::vec2);
template void dispatch_tap<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
