#include "interaction/tap_dispatch.h"

#include "checkout/cash_counter.h"
#include "checkout/payment_prop.h"
#include "core/gameplay_manager.h"
#include "core/price_label_opener.h"
#include "interaction/interaction_tags.h"
#include "interaction/item_motion_counter_item.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/laptop.h"
#include "stock/open_sign.h"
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
    item->PickUp_Item();
  } else if (c->compare_tag(tags::kPaymentProp)) {
    auto* prop = required<PaymentPropT<M>>(*c);
    if (prop == nullptr) return;
    prop->PickUp_Item();
  }
  if (m.Watchobjects && is_shelf(*c)) {
    auto* shelf = required<ShelfManagerT<M>>(*c);
    if (shelf == nullptr) return;
    shelf->PlaceFruit();
  }
  if (m.Watchobjects && c->compare_tag(tags::kBox)) m.pickedddd();
  if (m.Watchobjects && c->compare_tag(tags::kSign) && !m.pickupbox) {
    if (auto* sign = required<OpenSignT<M>>(*c)) sign->IntractWith_();
    return;
  }
  if (m.Watchobjects && b->compare_tag(tags::kPriceLabel) && !m.pickupbox) {
    // Only the label under the view ray is armed, so a tap on another one opens nothing; with
    // no label under the view ray nothing is armed.
    if (auto* looked_at = label_on<M>(m.CurrentPrice_box)) looked_at->intract_ = true;
    if (auto* tapped = required<PriceLabelOpenerT<M>>(*c)) tapped->IntractWith_();
    return;
  }
  if (m.Watchobjects && b->compare_tag(tags::kCounter) && !m.pickupbox) {
    if (auto* counter = required<CashCounterT<M>>(*c)) counter->IntractWith_();
    return;
  }
  if (m.Watchobjects && b->compare_tag(tags::kLaptop) && !m.pickupbox) {
    if (auto* laptop = required<LaptopT<M>>(*c)) laptop->IntractWith_();
    return;
  }
  if (auto* armed = label_on<M>(m.CurrentPrice_box)) armed->intract_ = false;
}

template void dispatch_tap<Mode::grocery>(World&, const Camera&, glm::vec2);
template void dispatch_tap<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
