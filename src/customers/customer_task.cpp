#include "customers/customer_task.h"

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "customers/customer_agent.h"
#include "customers/customer_route.h"
#include "customers/customer_spawner.h"
#include "customers/customer_tags.h"
#include "platform/actors/spline_follower.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"

namespace sk {

template <Mode M>
void CustomerTaskT<M>::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(customer_tags::kBody)) return;
  // A figure without this mode's behaviour (the other mode's customers) is not ours to steer.
  CustomerAgentT<M>* customer = other.get_component<CustomerAgentT<M>>();
  if (customer == nullptr) return;
  const CustomerRouteT<M>* route = customer->route();
  if (route == nullptr) return;

  if (stopcustomer && route->pickupproducts > 0) customer->halt_at_counter();
  if (stopcustomer_Animation && route->pickupproducts == 0) {
    const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
    if (manager == nullptr)
      Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                             GameplayManager<M>::kTypeName));
    if (manager != nullptr && manager->totalstore_products > 0) {
      start_routine(worktime(Ref<CustomerAgentT<M>>(customer)), "worktime");
      customer->EnterObject(Animationname);
    }
  }
  if (placeproduc && route->pickupproducts > 0) drop_at_counter(*customer, *route);
  if (offcollider)
    if (GameObject* queue = customer->stop_.get()) queue->set_active(false);
}

template <Mode M>
Routine CustomerTaskT<M>::worktime(Ref<CustomerAgentT<M>> customer) {
  if (CustomerAgentT<M>* c = customer.get()) {
    c->pause_route();
    if (SplineFollower* f = c->follower()) f->set_speed(kSpeedAfterShelf);
  }
  co_await wait_seconds(timeresume);
  // The customer may have been destroyed meanwhile.
  if (CustomerAgentT<M>* c = customer.get()) {
    c->resume_route();
    c->play_state(customer_states::kWalk);
  }
}

template <Mode M>
void CustomerTaskT<M>::drop_at_counter(CustomerAgentT<M>& customer,
                                       const CustomerRouteT<M>& route) {
  Log::info(fmt::format("pick{}", route.pickupproducts));
  customer.Placeproduct();
  GameObject& body = customer.game_object();
  if (CashCounterT<M>* counter = CashCounterT<M>::Inst.get())
    counter->currentcustomer = body.ref();
  else
    Log::error(fmt::format("{} on '{}': no {} in the scene", kTypeName, game_object().name(),
                           CashCounterT<M>::kTypeName));
  body.set_rotation(game_object().rotation());
  if (auto* manager = GameplayManager<M>::instance.get())
    manager->UpdateObjective(kObjectiveScanItems);
  const CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::Instanced.get();
  const GameObject* bill = spawner != nullptr ? spawner->BillCounter_pos.get() : nullptr;
  if (bill != nullptr)
    body.set_position(bill->position());
  else
    Log::error(fmt::format("{} on '{}': no {} with a BillCounter_pos in the scene", kTypeName,
                           game_object().name(), CustomerSpawnerT<M>::kTypeName));
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void CustomerTaskT<M>::visit(FieldVisitor& v) {
  v("timeresume", timeresume);
  v("Animationname", Animationname);
  v("stopcustomer", stopcustomer);
  v("stopcustomer_Animation", stopcustomer_Animation);
  v("placeproduc", placeproduc);
  v("offcollider", offcollider);
}

template class CustomerTaskT<Mode::grocery>;
template class CustomerTaskT<Mode::electronics>;

}  // namespace sk
