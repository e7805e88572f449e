/*
 * Drives a customer's body by events: trigger contacts halt it, send it on, remember a shelf zone
 * or remove it, while shelf and counter steps arrive as calls. Results travel through the route
 * state on the parent: enter_zone writes the item count and product there, lay_item reads them and
 * writes back how many it laid, and items_to_pay_for reports that count. A shelf zone must be
 * passed before enter_zone can find a shelf, and lay_item relies on what enter_zone left.
 */
#include "customers/customer_agent.h"

#include <algorithm>

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "customers/customer_route.h"
#include "customers/customer_tags.h"
#include "platform/actors/animator.h"
#include "platform/actors/spline_follower.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/shelf_group.h"
#include "stock/shelf_manager.h"

namespace sk {

template <Mode M>
void CustomerAgentT<M>::awake() {
  // A route state already set is kept; the parent is searched only when there is none.
  if (!route_state)
    if (const GameObject* root = game_object().parent().get())
      route_state = Ref<CustomerRouteT<M>>(root->get_component<CustomerRouteT<M>>());
  if (!route_state)
    Log::error(fmt::format("{} on '{}': no {} on the customer root", kTypeName,
                           game_object().name(), CustomerRouteT<M>::kTypeName));
  if (game_object().template get_component<Animator>() == nullptr)
    Log::warning(fmt::format("{} on '{}': no Animator; the customer plays no states", kTypeName,
                             game_object().name()));
}

template <Mode M>
CustomerRouteT<M>* CustomerAgentT<M>::route() const {
  return route_state.get();
}

template <Mode M>
SplineFollower* CustomerAgentT<M>::follower() const {
  // The follower known to the route state wins; the one on this body serves when the route state
  // is missing or has none.
  if (const CustomerRouteT<M>* r = route())
    if (SplineFollower* f = r->follower()) return f;
  return game_object().template get_component<SplineFollower>();
}

template <Mode M>
void CustomerAgentT<M>::pause_route() {
  if (SplineFollower* f = follower()) f->pause();
}

template <Mode M>
void CustomerAgentT<M>::resume_route() {
  // Cleared even without a follower, so a later resume_walk no longer takes this customer for one
  // held at the counter.
  at_counter_ = false;
  if (SplineFollower* f = follower()) f->resume();
}

template <Mode M>
void CustomerAgentT<M>::halt_at_counter() {
  // resume_walk tests this flag, so a queue exit during the stay does not send off the customer
  // being served.
  at_counter_ = true;
  pause_route();
  play_state(customer_states::kAtCounter);
}

template <Mode M>
void CustomerAgentT<M>::play_state(std::string_view state) {
  if (Animator* animator = game_object().template get_component<Animator>()) animator->play(state);
}

template <Mode M>
int CustomerAgentT<M>::items_to_pay_for() const {
  const CustomerRouteT<M>* r = route();
  return r != nullptr ? r->items_taken : 0;
}

template <Mode M>
void CustomerAgentT<M>::on_trigger_enter(GameObject& other) {
  if (other.compare_tag(customer_tags::kShelfGroup)) {
    shelf_group = other.ref();
  } else if (other.compare_tag(customer_tags::kExit)) {
    // The whole root goes, since it holds the route state as well as this body. A body without a
    // parent destroys just itself.
    const ObjectRef root = game_object().parent();
    world().destroy(root ? root : object());
  } else if (other.compare_tag(customer_tags::kQueue)) {
    pause_route();
    play_state(customer_states::kIdle);
  }
}

template <Mode M>
void CustomerAgentT<M>::on_trigger_exit(GameObject& other) {
  if (!other.compare_tag(customer_tags::kQueue)) return;
  // Leaving because this customer itself is going away: nothing to walk on to.
  if (!game_object().active_in_hierarchy()) return;
  start_routine(resume_walk(), "resume_walk");
}

template <Mode M>
Routine CustomerAgentT<M>::resume_walk() {
  // The counter is checked after the wait, not before, because the customer may have halted there
  // during that second.
  co_await wait_seconds(kQueueResumeDelay);
  // Only the counter sends on the customer it is serving. One it no longer serves (another
  // came to the counter with it) walks on as before.
  const CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (at_counter_ && counter != nullptr && counter->current_customer == object()) co_return;
  resume_route();
  play_state(customer_states::kWalk);
}

template <Mode M>
ShelfManagerT<M>* CustomerAgentT<M>::first_stocked_shelf() const {
  const GameObject* zone = shelf_group.get();
  const ShelfGroupT<M>* group = zone != nullptr ? zone->get_component<ShelfGroupT<M>>() : nullptr;
  if (group == nullptr) {
    Log::warning(fmt::format("{} on '{}': at a shelf stop without having passed a {} zone",
                             kTypeName, game_object().name(), customer_tags::kShelfGroup));
    return nullptr;
  }
  // List order decides, not stock: with counts 0, 2 and 5 the second shelf is chosen. Unset
  // entries are skipped.
  for (const Ref<ShelfManagerT<M>>& shelf : group->shelves_of_group)
    if (ShelfManagerT<M>* s = shelf.get(); s != nullptr && s->item_count >= 1) return s;
  return nullptr;
}

template <Mode M>
int CustomerAgentT<M>::items_to_take(const ShelfManagerT<M>& shelf) {
  // The upper bound of range is exclusive, so a shelf of 3 or more gives 1, 2 or 3. A smaller one
  // is asked for the preset plus 1: preset 0 asks for 1, and preset 2 asks for 3, which the clamp
  // cuts to 2 on a shelf of 2. The clamp needs at least one item on the shelf, which
  // first_stocked_shelf ensures.
  const int wanted = shelf.item_count >= kMostItemsTaken
                         ? world().random().range(1, kMostItemsTaken + 1)
                         : most_items_to_take + 1;
  // A template preset above 0 would ask a small shelf for more than it holds.
  return std::clamp(wanted, 1, shelf.item_count);
}

template <Mode M>
void CustomerAgentT<M>::take_top_item(ShelfManagerT<M>& shelf, const std::string& anim,
                                      GameplayManager<M>* manager) {
  shelf.item_count -= 1;
  // The lowered count is also the index of the top item: going from 5 to 4 removes
  // items_on_shelf[4].
  const auto top = static_cast<std::size_t>(shelf.item_count);
  if (top < shelf.items_on_shelf.size()) {
    if (shelf.items_on_shelf[top]) world().destroy(shelf.items_on_shelf[top]);
  } else {
    Log::warning(fmt::format("{}: shelf '{}' lists {} items for a count of {}", kTypeName,
                             shelf.game_object().name(), shelf.items_on_shelf.size(),
                             shelf.item_count + 1));
  }
  play_state(anim);
  if (manager != nullptr) manager->count_item_taken();
  // Written whatever the guide says: the shelf rebuilds from it at the next start.
  if (!shelf.count_key.empty()) world().store().set_int(shelf.count_key, shelf.item_count);
  // The entry goes too, so that list and count shrink together and the next call finds its top
  // item at the new count.
  if (top < shelf.items_on_shelf.size())
    shelf.items_on_shelf.erase(shelf.items_on_shelf.begin() + static_cast<std::ptrdiff_t>(top));
}

template <Mode M>
void CustomerAgentT<M>::enter_zone(const std::string& play_animation) {
  CustomerRouteT<M>* r = route();
  // Without a route state the count could not reach the counter, so the shelf is left untouched.
  if (r == nullptr) return;
  ShelfManagerT<M>* shelf = first_stocked_shelf();
  if (shelf == nullptr) {
    play_state(customer_states::kIdle);
    return;
  }
  // Fixed before the loop, because take_top_item lowers the shelf's count on each pass.
  const int count = items_to_take(*shelf);
  most_items_to_take = count;
  r->items_taken = count;
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  for (int i = 0; i < count; ++i) take_top_item(*shelf, play_animation, manager);
  product_name = shelf->product_on_shelf;
  r->product_names = shelf->product_on_shelf;
  // The price label is hidden once the last item is gone.
  if (shelf->item_count == 0)
    if (GameObject* tag = shelf->price_label.get()) tag->set_active(false);
}

template <Mode M>
void CustomerAgentT<M>::lay_item() {
  CustomerRouteT<M>* r = route();
  if (r == nullptr) return;
  Log::info("PRODUCTNAME" + r->product_names);
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene to lay the items on", kTypeName,
                           game_object().name(), CashCounterT<M>::kTypeName));
    return;
  }
  const int product = product_index(M, r->product_names);
  // Tested before the cast, which would turn a negative index into a huge one.
  if (product < 0) return;
  const auto index = static_cast<std::size_t>(product);
  if (index >= counter->products.size() || !counter->products[index]) {
    Log::error(fmt::format("{}: no counter item template products[{}] for '{}'",
                           CashCounterT<M>::kTypeName, product, r->product_names));
    return;
  }
  const std::vector<ObjectRef>& spots = counter->item_spots;
  // Counts the items really placed: with 3 taken and 2 spots, two are laid, the third is logged
  // and items_taken becomes 2.
  int laid = 0;
  for (int i = 0; i < r->items_taken; ++i) {
    const GameObject* spot = static_cast<std::size_t>(i) < spots.size()
                                 ? spots[static_cast<std::size_t>(i)].get()
                                 : nullptr;
    if (spot == nullptr) {
      Log::error(fmt::format("{}: no item_spots[{}] for item {} of {}", CashCounterT<M>::kTypeName,
                             i, i + 1, r->items_taken));
      break;
    }
    world().instantiate(counter->products[index], spot->position(), spot->rotation());
    ++laid;
  }
  // The bill completes on what lies on the counter.
  r->items_taken = laid;
}

template <Mode M>
void CustomerAgentT<M>::show_payment_prop() {
  CashCounterT<M>* counter = CashCounterT<M>::instance.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  // Drawn and stored on the counter before the prop is looked up, so the counter has its payment
  // method even when the prop is missing.
  counter->payment_method = world().random().range(0, kPaymentWays);
  const auto way = static_cast<std::size_t>(counter->payment_method);
  GameObject* prop = way < payment_props.size() ? payment_props[way].get() : nullptr;
  if (prop == nullptr) {
    Log::error(fmt::format("{} on '{}': no payment prop Buyways[{}]", kTypeName,
                           game_object().name(), way));
    return;
  }
  prop->set_active(true);
}

template <Mode M>
void CustomerAgentT<M>::visit(FieldVisitor& v) {
  // Fields and methods are handed over under text names, and enter_zone receives its animation as
  // a string argument. at_counter_ is not among them, so a visitor neither sees nor sets it.
  v("payment_props", payment_props);
  v("stop_zone", stop_zone);
  v("most_items_to_take", most_items_to_take);
  v("route_state", route_state);
  v("shelf_group", shelf_group);
  v("product_name", product_name);
  v.method_with<std::string>("enter_zone", [this](std::string anim) { enter_zone(anim); });
  v.method("lay_item", [this] { lay_item(); });
  v.method("show_payment_prop", [this] { show_payment_prop(); });
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a further mode needs its own line in both places to link.
template class CustomerAgentT<Mode::grocery>;
template class CustomerAgentT<Mode::electronics>;

}  // namespace sk
