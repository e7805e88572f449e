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
  if (!nodescript)
    if (const GameObject* root = game_object().parent().get())
      nodescript = Ref<CustomerRouteT<M>>(root->get_component<CustomerRouteT<M>>());
  if (!nodescript)
    Log::error(fmt::format("{} on '{}': no {} on the customer root", kTypeName,
                           game_object().name(), CustomerRouteT<M>::kTypeName));
  if (game_object().template get_component<Animator>() == nullptr)
    Log::warning(fmt::format("{} on '{}': no Animator; the customer plays no states", kTypeName,
                             game_object().name()));
}

template <Mode M>
CustomerRouteT<M>* CustomerAgentT<M>::route() const {
  return nodescript.get();
}

template <Mode M>
SplineFollower* CustomerAgentT<M>::follower() const {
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
  at_counter_ = false;
  if (SplineFollower* f = follower()) f->resume();
}

template <Mode M>
void CustomerAgentT<M>::halt_at_counter() {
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
  return r != nullptr ? r->pickupproducts : 0;
}

template <Mode M>
void CustomerAgentT<M>::on_trigger_enter(GameObject& other) {
  if (other.compare_tag(customer_tags::kShelfGroup)) {
    currentsh = other.ref();
  } else if (other.compare_tag(customer_tags::kExit)) {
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
  start_routine(wait_resume(), "wait_resume");
}

template <Mode M>
Routine CustomerAgentT<M>::wait_resume() {
  co_await wait_seconds(kQueueResumeDelay);
  // Only the counter sends on the customer it is serving. One it no longer serves (another
  // came to the counter with it) walks on as before.
  const CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (at_counter_ && counter != nullptr && counter->currentcustomer == object()) co_return;
  resume_route();
  play_state(customer_states::kWalk);
}

template <Mode M>
ShelfManagerT<M>* CustomerAgentT<M>::first_stocked_shelf() const {
  const GameObject* zone = currentsh.get();
  const ShelfGroupT<M>* group = zone != nullptr ? zone->get_component<ShelfGroupT<M>>() : nullptr;
  if (group == nullptr) {
    Log::warning(fmt::format("{} on '{}': at a shelf stop without having passed a {} zone",
                             kTypeName, game_object().name(), customer_tags::kShelfGroup));
    return nullptr;
  }
  for (const Ref<ShelfManagerT<M>>& shelf : group->shelfs)
    if (ShelfManagerT<M>* s = shelf.get(); s != nullptr && s->saveobjects >= 1) return s;
  return nullptr;
}

template <Mode M>
int CustomerAgentT<M>::items_to_take(const ShelfManagerT<M>& shelf) {
  const int wanted = shelf.saveobjects >= kMostItemsTaken
                         ? world().random().range(1, kMostItemsTaken + 1)
                         : pickProducts + 1;
  // A template preset above 0 would ask a small shelf for more than it holds.
  return std::clamp(wanted, 1, shelf.saveobjects);
}

template <Mode M>
void CustomerAgentT<M>::take_top_item(ShelfManagerT<M>& shelf, const std::string& anim,
                                      GameplayManager<M>* manager) {
  shelf.saveobjects -= 1;
  const auto top = static_cast<std::size_t>(shelf.saveobjects);
  if (top < shelf.Storeitem_shelf.size()) {
    if (shelf.Storeitem_shelf[top]) world().destroy(shelf.Storeitem_shelf[top]);
  } else {
    Log::warning(fmt::format("{}: shelf '{}' lists {} items for a count of {}", kTypeName,
                             shelf.game_object().name(), shelf.Storeitem_shelf.size(),
                             shelf.saveobjects + 1));
  }
  play_state(anim);
  if (manager != nullptr) manager->totalstore_products -= 1;
  // Written whatever the guide says: the shelf rebuilds from it at the next start.
  if (!shelf.PlayerPref_Name.empty())
    world().store().set_int(shelf.PlayerPref_Name, shelf.saveobjects);
  if (top < shelf.Storeitem_shelf.size())
    shelf.Storeitem_shelf.erase(shelf.Storeitem_shelf.begin() + static_cast<std::ptrdiff_t>(top));
}

template <Mode M>
void CustomerAgentT<M>::EnterObject(const std::string& Anim) {
  CustomerRouteT<M>* r = route();
  if (r == nullptr) return;
  ShelfManagerT<M>* shelf = first_stocked_shelf();
  if (shelf == nullptr) {
    play_state(customer_states::kIdle);
    return;
  }
  const int count = items_to_take(*shelf);
  pickProducts = count;
  r->pickupproducts = count;
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  for (int i = 0; i < count; ++i) take_top_item(*shelf, Anim, manager);
  productname = shelf->Shelfitem_name;
  r->productnames_save = shelf->Shelfitem_name;
  if (shelf->saveobjects == 0)
    if (GameObject* tag = shelf->PriceTag.get()) tag->set_active(false);
}

template <Mode M>
void CustomerAgentT<M>::Placeproduct() {
  CustomerRouteT<M>* r = route();
  if (r == nullptr) return;
  Log::info("PRODUCTNAME" + r->productnames_save);
  CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene to lay the items on", kTypeName,
                           game_object().name(), CashCounterT<M>::kTypeName));
    return;
  }
  const int product = product_index(M, r->productnames_save);
  if (product < 0) return;
  const auto index = static_cast<std::size_t>(product);
  if (index >= counter->products.size() || !counter->products[index]) {
    Log::error(fmt::format("{}: no counter item template products[{}] for '{}'",
                           CashCounterT<M>::kTypeName, product, r->productnames_save));
    return;
  }
  const std::vector<ObjectRef>& spots = counter->product_Positions;
  int laid = 0;
  for (int i = 0; i < r->pickupproducts; ++i) {
    const GameObject* spot = static_cast<std::size_t>(i) < spots.size()
                                 ? spots[static_cast<std::size_t>(i)].get()
                                 : nullptr;
    if (spot == nullptr) {
      Log::error(fmt::format("{}: no product_Positions[{}] for item {} of {}",
                             CashCounterT<M>::kTypeName, i, i + 1, r->pickupproducts));
      break;
    }
    world().instantiate(counter->products[index], spot->position(), spot->rotation());
    ++laid;
  }
  // The bill completes on what lies on the counter.
  r->pickupproducts = laid;
}

template <Mode M>
void CustomerAgentT<M>::OnBuyway() {
  CashCounterT<M>* counter = CashCounterT<M>::Inst.get();
  if (counter == nullptr) {
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
    return;
  }
  counter->randompayment_method = world().random().range(0, kPaymentWays);
  const auto way = static_cast<std::size_t>(counter->randompayment_method);
  GameObject* prop = way < Buyways.size() ? Buyways[way].get() : nullptr;
  if (prop == nullptr) {
    Log::error(fmt::format("{} on '{}': no payment prop Buyways[{}]", kTypeName,
                           game_object().name(), way));
    return;
  }
  prop->set_active(true);
}

template <Mode M>
void CustomerAgentT<M>::visit(FieldVisitor& v) {
  v("Buyways", Buyways);
  v("stop_", stop_);
  v("pickProducts", pickProducts);
  v("nodescript", nodescript);
  v("currentsh", currentsh);
  v("productname", productname);
  v.method_with<std::string>("EnterObject", [this](std::string anim) { EnterObject(anim); });
  v.method("Placeproduct", [this] { Placeproduct(); });
  v.method("OnBuyway", [this] { OnBuyway(); });
}

template class CustomerAgentT<Mode::grocery>;
template class CustomerAgentT<Mode::electronics>;

}  // namespace sk
