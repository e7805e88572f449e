/*
 * Carries out a tap: the target lookup names the object and the action, a switch hands it to the
 * component that answers, and the verdict decides whether the armed price label is left alone.
 * Reach, tags and the guide are checked before the switch, which only acts. The gameplay manager
 * holds the state shared with the components, namely what the player looks at and which label was
 * tapped.
 */
#include "interaction/tap_dispatch.h"

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "core/gameplay_manager.h"
#include "interaction/player_rig.h"
#include "interaction/tap_target.h"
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

template <Mode M>
PriceLabelOpenerT<M>* label_on(const ObjectRef& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->get_component<PriceLabelOpenerT<M>>() : nullptr;
}

/// Whether the tap ends with what it did; a tap that goes on disarms the armed price label.
enum class TapEnd { goes_on, ends };

/// Acts on `t`, in reach. What is tapped becomes what the player uses, as if the view ray
/// rested on it: the sign, label, counter and laptop read that.
template <Mode M>
TapEnd act_on(GameplayManager<M>& m, const TapTarget& t) {
  GameObject& c = *t.collider;
  switch (t.action) {
    case TapAction::scan_item:
      // A dispatched scan goes on, so it also disarms the armed label; a missing component ends
      // the tap and leaves the label armed.
      if (auto* item = required<CounterItemT<M>>(c))
        item->dispatch_tap();
      else
        return TapEnd::ends;
      return TapEnd::goes_on;
    case TapAction::take_payment:
      if (auto* prop = required<PaymentPropT<M>>(c))
        prop->dispatch_tap();
      else
        return TapEnd::ends;
      return TapEnd::goes_on;
    case TapAction::place_on_shelf:
      if (auto* shelf = required<ShelfManagerT<M>>(c))
        shelf->place_item();
      else
        return TapEnd::ends;
      return TapEnd::goes_on;
    case TapAction::pick_up_box:
      if (PlayerRigT<M>* rig = PlayerRigT<M>::of_scene()) rig->pick_up_box(t.collider);
      return TapEnd::goes_on;
    case TapAction::turn_sign:
      // Must come before `interact`, since the sign reads what the player looks at from the
      // manager.
      m.look_at_usable();
      if (auto* sign = required<OpenSignT<M>>(c)) sign->interact();
      return TapEnd::ends;
    case TapAction::set_price:
      // The look is set and the label armed before it interacts. Ending the tap matters here:
      // going on would reach the disarm call in `dispatch_tap` and undo the arming.
      m.look_at_price_label(t.owner);
      if (auto* looked_at = label_on<M>(t.owner)) looked_at->arm();
      if (auto* tapped = required<PriceLabelOpenerT<M>>(c)) tapped->interact();
      return TapEnd::ends;
    case TapAction::take_counter:
      m.look_at_usable();
      if (auto* counter = required<CashCounterT<M>>(c)) counter->interact();
      return TapEnd::ends;
    case TapAction::order_stock:
      m.look_at_usable();
      if (auto* laptop = required<LaptopT<M>>(c)) laptop->interact();
      return TapEnd::ends;
    // Nothing to do, yet the tap goes on, so tapping a plain wall still disarms the label.
    case TapAction::none:
    case TapAction::throw_away:
    case TapAction::hands_full:
    case TapAction::open_box_first:
      return TapEnd::goes_on;
  }
  return TapEnd::goes_on;
}

}  // namespace

template <Mode M>
TapTarget dispatch_tap(World& world, const Camera& camera, glm::vec2 pixel) {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("tap: no {} in the scene", GameplayManager<M>::kTypeName));
    return {};
  }
  GameplayManager<M>& m = *manager;
  const TapTarget target = tap_target<M>(world, camera, pixel);
  // A miss returns before the disarm, so the label stays armed.
  if (!target.hit()) return target;
  // Beyond reach, `act_on` is skipped but the label is still disarmed below.
  if (target.in_reach && act_on<M>(m, target) == TapEnd::ends) return target;
  if (auto* armed = label_on<M>(m.price_label_tapped())) armed->disarm();
  return target;
}

template TapTarget dispatch_tap<Mode::grocery>(World&, const Camera&, glm::vec2);
template TapTarget dispatch_tap<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
