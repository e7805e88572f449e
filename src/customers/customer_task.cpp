/*
 * Steers a customer body that enters the zone's trigger, using the zone's flags and the number of
 * items its route says it has taken. That number separates the shelf visit (nothing taken yet)
 * from the counter steps (something taken). The shelf visit runs on as the routine `work()` after
 * the trigger call returns, while the counter drop finishes within the call and hands the body to
 * the cash counter.
 */
#include "customers/customer_task.h"

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "core/sound_board.h"
#include "customers/customer_agent.h"
#include "customers/customer_route.h"
#include "customers/customer_spawner.h"
#include "customers/customer_tags.h"
#include "platform/actors/spline_follower.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void CustomerTaskT<M>::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(customer_tags::kBody)) return;
  // A figure without this mode's behaviour (the other mode's customers) is not ours to steer.
  CustomerAgentT<M>* customer = other.get_component<CustomerAgentT<M>>();
  if (customer == nullptr) return;
  const CustomerRouteT<M>* route = customer->route();
  if (route == nullptr) return;

  if (stop_customer && route->items_taken > 0) customer->halt_at_counter();
  if (stop_animation && route->items_taken == 0) {
    const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
    if (manager == nullptr)
      Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                             GameplayManager<M>::kTypeName));
    // With no stock on the shelves, or no manager to ask, this zone neither pauses the customer
    // nor starts its shelf visit.
    if (manager != nullptr && manager->items_on_shelves() > 0) {
      start_routine(work(Ref<CustomerAgentT<M>>(customer)), "work");
      customer->enter_zone(animation_state);
    }
  }
  if (lay_items && route->items_taken > 0) drop_at_counter(*customer, *route);
  if (switch_off_collider)
    if (GameObject* queue = customer->stop_zone.get()) queue->set_active(false);
}

// Takes a `Ref`, not a plain pointer, because the routine outlives the trigger call; it is
// resolved again after the wait.
template <Mode M>
Routine CustomerTaskT<M>::work(Ref<CustomerAgentT<M>> customer) {
  if (CustomerAgentT<M>* c = customer.get()) {
    c->pause_route();
    // The new speed is set while the route is paused and is not set back at the end.
    if (SplineFollower* f = c->follower()) f->set_speed(kSpeedAfterShelf);
  }
  co_await wait_seconds(resume_seconds);
  // The customer may have been destroyed meanwhile.
  if (CustomerAgentT<M>* c = customer.get()) {
    c->resume_route();
    c->play_state(customer_states::kWalk);
  }
}

template <Mode M>
void CustomerTaskT<M>::drop_at_counter(CustomerAgentT<M>& customer,
                                       const CustomerRouteT<M>& route) {
  // Logged before `lay_item()`, so the number is read ahead of whatever laying the items changes.
  Log::info(fmt::format("pick{}", route.items_taken));
  customer.lay_item();
  GameObject& body = customer.game_object();
  if (CashCounterT<M>* counter = CashCounterT<M>::instance.get())
    counter->current_customer = body.ref();
  else
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
  // The turn comes from this zone but the place from the spawner's `counter_point`. Without that
  // point the body is still turned and stays where it entered.
  body.set_rotation(game_object().rotation());
  if (auto* manager = GameplayManager<M>::instance.get())
    manager->guide.show_objective(Objective::scan_items);
  const CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::instance.get();
  const GameObject* bill = spawner != nullptr ? spawner->counter_point.get() : nullptr;
  if (bill != nullptr)
    body.set_position(bill->position());
  else
    Log::error(fmt::format("{} on '{}': no {} with a counter_point in the scene", kTypeName,
                           game_object().name(), CustomerSpawnerT<M>::kTypeName));
  // Reached even when the counter or the bill position was missing: those cases are logged and the
  // other steps still run.
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void CustomerTaskT<M>::visit(FieldVisitor& v) {
  v("resume_seconds", resume_seconds);
  v("animation_state", animation_state);
  v("stop_customer", stop_customer);
  v("stop_animation", stop_animation);
  v("lay_items", lay_items);
  v("switch_off_collider", switch_off_collider);
}

template class CustomerTaskT<Mode::grocery>;
template class CustomerTaskT<Mode::electronics>;

}  // namespace sk
