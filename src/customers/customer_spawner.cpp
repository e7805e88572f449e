#include "customers/customer_spawner.h"

#include <algorithm>

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/shop_signals.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner_actors.h"
#include "customers/shop_day.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
constexpr const char* kCustomerRootTag = "mainparent";
constexpr float kScanDelay = 0.07f;
constexpr float kRepeatFirst = 2.0f;
constexpr float kRepeatEvery = 3.0f;
// The guide moves on to ordering stock once this many items have been scanned.
constexpr int kGuideItemsToScan = 12;

}  // namespace

template <Mode M>
void CustomerSpawnerT<M>::awake() {
  instance = Ref<CustomerSpawnerT>(this);
  ShopSignals<M>& signals = shop_signals<M>(world());
  customers_wanted_ = signals.customers_wanted.connect(*this, [this] { call_customers(); });
  customer_paid_ =
      signals.customer_paid.connect(*this, [this](ObjectRef paid) { customer_paid(paid); });
}

template <Mode M>
bool CustomerSpawnerT<M>::guide_running() const {
  // Any stored value other than 1 counts as still running; `call_customers_now` ends the guide by
  // writing that 1.
  return world().store().get_int(keys_for(M).guide_over) != 1;
}

template <Mode M>
void CustomerSpawnerT<M>::start() {
  // During the guide the first customers come through the open sign.
  if (!guide_running()) invoke("end_wait", kScanDelay);
}

template <Mode M>
void CustomerSpawnerT<M>::end_wait() {
  const std::vector<ObjectRef> restored = world().find_all_with_tag(kCustomerRootTag);
  spawn_customer = restored;
  if (restored.empty()) {
    call_customers();
  } else {
    for (const ObjectRef& customer : restored)
      if (std::find(customers.begin(), customers.end(), customer) == customers.end())
        customers.push_back(customer);
  }
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  manager->show_running_shop_objective();
}

template <Mode M>
void CustomerSpawnerT<M>::drop_gone_customers() {
  std::erase_if(customers, [](const ObjectRef& customer) { return !customer; });
}

template <Mode M>
std::size_t CustomerSpawnerT<M>::customers_present() {
  drop_gone_customers();
  return customers.size();
}

template <Mode M>
void CustomerSpawnerT<M>::customer_paid(ObjectRef paid) {
  // The list holds customer roots; the counter knows the body.
  for (GameObject* o = paid.get(); o != nullptr; o = o->parent().get()) {
    auto listed = std::find(customers.begin(), customers.end(), o->ref());
    if (listed != customers.end()) {
      customers.erase(listed);
      break;
    }
  }
  call_customers();
}

template <Mode M>
bool CustomerSpawnerT<M>::may_spawn() {
  auto* manager = GameplayManager<M>::instance.get();
  // At the day's closing time the customers inside are served and no one new comes.
  const ShopDayT<M>* day = ShopDayT<M>::instance.get();
  return manager != nullptr && customers_present() <= kMaxListedBeforeSpawn &&
         manager->items_on_shelves() > 0 && manager->shop_open() &&
         (day == nullptr || !day->closing());
}

template <Mode M>
void CustomerSpawnerT<M>::call_customers() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  if (manager->items_on_shelves() > 0 && manager->shop_open()) {
    start_routine(spawn_routine(), "spawn_routine");
    return;
  }
  // The guide's last payment empties the shelves: time to order stock on the laptop.
  if (guide_running() && manager->items_bought() == kGuideItemsToScan &&
      manager->items_on_shelves() == 0) {
    show(manager->leave_counter_button, true);
    if (GameObject* button = manager->leave_counter_button.get()) enable_animation(*button);
    manager->guide.show_pointer(GuideStep::order_stock, true);
    manager->guide.advance_from(GuideStep::serve_first_customer);
  }
}

template <Mode M>
void CustomerSpawnerT<M>::spawning() {
  start_routine(spawn_routine(), "spawn_routine");
}

template <Mode M>
Routine CustomerSpawnerT<M>::spawn_routine() {
  // Tested before every spawn, the first included: a routine started with three customers
  // present ends at once.
  while (may_spawn()) {
    // An empty result ends the routine, so a missing or unset template is not tried again every
    // six seconds.
    if (!spawn_one()) break;
    co_await wait_seconds(kSpawnInterval);
  }
  Log::info("Enn");
}

template <Mode M>
ObjectRef CustomerSpawnerT<M>::spawn_one() {
  const std::size_t usable = std::min(customer_templates.size(), kTemplatesUsed);
  if (usable == 0) {
    Log::error(fmt::format("{}: customer_templates holds no customer template", kTypeName));
    return {};
  }
  // The upper bound has to be exclusive: with three templates `usable` is 3 and only indices 0 to
  // 2 exist. With eight templates it is capped at 5, so the last three are not drawn.
  const int index = world().random().range(0, static_cast<int>(usable));
  const Prefab& chosen = customer_templates[static_cast<std::size_t>(index)];
  if (!chosen) {
    Log::error(fmt::format("{}: customer_templates[{}] is not set", kTypeName, index));
    return {};
  }
  ObjectRef customer = world().instantiate(chosen);
  if (customer) customers.push_back(customer);
  return customer;
}

template <Mode M>
void CustomerSpawnerT<M>::spawn_several() {
  // A call comes every three seconds although a routine sleeps for six between spawns; the limit
  // holds because a routine tests the shared list before each spawn.
  invoke_repeating("call_customers", kRepeatFirst, kRepeatEvery);
}

template <Mode M>
void CustomerSpawnerT<M>::call_customers_now() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  const ShopDayT<M>* day = ShopDayT<M>::instance.get();
  if (manager->items_on_shelves() > 0 && manager->shop_open() &&
      (day == nullptr || !day->closing())) {
    ObjectRef customer = spawn_one();
    if (!customer) return;
    call_customers_fast = customer;
    const auto& children = customer->children();
    GameObject* body = children.empty() ? nullptr : children.front().get();
    if (body == nullptr || !set_path_speed(*body, kSpeedyCustomerSpeed))
      Log::warning(fmt::format("{}: the fast customer '{}' has no path follower on its body",
                               kTypeName, customer->name()));
    return;
  }
  // The guide's way out when nobody can come to its counter any more. Only from the steps that
  // wait for a customer: earlier, a tap must not end the guide before its box and stock exist.
  // It ends the guide as its delivery does, so saving is on and the shop is kept.
  if (guide_running() && (manager->guide.is_at(GuideStep::take_counter) ||
                          manager->guide.is_at(GuideStep::serve_first_customer))) {
    show(manager->leave_counter_button, true);
    world().store().set_int(keys_for(M).guide_over, 1);
    manager->end_guide();
    // The guide's last line would ask for what can no longer come.
    manager->show_running_shop_objective();
  }
}

template <Mode M>
void CustomerSpawnerT<M>::visit(FieldVisitor& v) {
  v("customer_templates", customer_templates);
  v("customers", customers);
  v("counter_point", counter_point);
  v("spawn_customer", spawn_customer);
  v("fast_customers", fast_customers);
  v("call_customers_fast", call_customers_fast);
  // `invoke` and `invoke_repeating` ask for `end_wait` and `call_customers` by these same strings,
  // so a rename has to change both places.
  v.method("call_customers", [this] { call_customers(); });
  v.method("spawning", [this] { spawning(); });
  v.method("spawn_several", [this] { spawn_several(); });
  v.method("call_customers_now", [this] { call_customers_now(); });
  v.method("end_wait", [this] { end_wait(); });
}

template class CustomerSpawnerT<Mode::grocery>;
template class CustomerSpawnerT<Mode::electronics>;

}  // namespace sk
