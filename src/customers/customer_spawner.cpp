#include "customers/customer_spawner.h"

#include <algorithm>

#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner_actors.h"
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
constexpr int kGuideStepOrderStock = 6;
constexpr int kObjectiveOrderStock = 8;
constexpr int kObjectiveServe = 11;
constexpr int kObjectiveRestock = 10;
constexpr std::size_t kGuidePointerLaptop = 5;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}
}  // namespace

template <Mode M>
void CustomerSpawnerT<M>::awake() {
  Instanced = Ref<CustomerSpawnerT>(this);
}

template <Mode M>
bool CustomerSpawnerT<M>::guide_running() const {
  return world().store().get_int(keys_for(M).guideplayer) != 1;
}

template <Mode M>
void CustomerSpawnerT<M>::start() {
  // During the guide the first customers come through the open sign.
  if (!guide_running()) invoke("waited", kScanDelay);
}

template <Mode M>
void CustomerSpawnerT<M>::waited() {
  const std::vector<ObjectRef> restored = world().find_all_with_tag(kCustomerRootTag);
  inscustomers = restored;
  if (restored.empty()) {
    OnCustomers();
  } else {
    for (const ObjectRef& customer : restored)
      if (std::find(totalcustomers.begin(), totalcustomers.end(), customer) == totalcustomers.end())
        totalcustomers.push_back(customer);
  }
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  manager->UpdateObjective(manager->totalstore_products >= 1 ? kObjectiveServe : kObjectiveRestock);
}

template <Mode M>
void CustomerSpawnerT<M>::drop_gone_customers() {
  std::erase_if(totalcustomers, [](const ObjectRef& customer) { return !customer; });
}

template <Mode M>
std::size_t CustomerSpawnerT<M>::customers_present() {
  drop_gone_customers();
  return totalcustomers.size();
}

template <Mode M>
bool CustomerSpawnerT<M>::may_spawn() {
  auto* manager = GameplayManager<M>::instance.get();
  return manager != nullptr && customers_present() <= kMaxListedBeforeSpawn &&
         manager->totalstore_products > 0 && manager->Shopopen;
}

template <Mode M>
void CustomerSpawnerT<M>::OnCustomers() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  if (manager->totalstore_products > 0 && manager->Shopopen) {
    start_routine(SpawnObjectRoutine(), "SpawnObjectRoutine");
    return;
  }
  // The guide's last payment empties the shelves: time to order stock on the laptop.
  if (guide_running() && manager->totalProducts_buy == kGuideItemsToScan &&
      manager->totalstore_products == 0) {
    set_active(manager->LeaveCounter_button, true);
    if (GameObject* button = manager->LeaveCounter_button.get()) enable_animation(*button);
    if (manager->Tutorialobj.size() > kGuidePointerLaptop)
      set_active(manager->Tutorialobj[kGuidePointerLaptop], true);
    manager->guiditeration = kGuideStepOrderStock;
    manager->UpdateObjective(kObjectiveOrderStock);
  }
}

template <Mode M>
void CustomerSpawnerT<M>::spwans() {
  start_routine(SpawnObjectRoutine(), "SpawnObjectRoutine");
}

template <Mode M>
Routine CustomerSpawnerT<M>::SpawnObjectRoutine() {
  // Tested before every spawn, the first included: a routine started with three customers
  // present ends at once.
  while (may_spawn()) {
    if (!spawn_one()) break;
    co_await wait_seconds(kSpawnInterval);
  }
  Log::info("Enn");
}

template <Mode M>
ObjectRef CustomerSpawnerT<M>::spawn_one() {
  const std::size_t usable = std::min(Customers_.size(), kTemplatesUsed);
  if (usable == 0) {
    Log::error(fmt::format("{}: Customers_ holds no customer template", kTypeName));
    return {};
  }
  const int index = world().random().range(0, static_cast<int>(usable));
  const Prefab& chosen = Customers_[static_cast<std::size_t>(index)];
  if (!chosen) {
    Log::error(fmt::format("{}: Customers_[{}] is not set", kTypeName, index));
    return {};
  }
  ObjectRef customer = world().instantiate(chosen);
  if (customer) totalcustomers.push_back(customer);
  return customer;
}

template <Mode M>
void CustomerSpawnerT<M>::LunchMultipal_Customers() {
  invoke_repeating("OnCustomers", kRepeatFirst, kRepeatEvery);
}

template <Mode M>
void CustomerSpawnerT<M>::OnCustomersSpeed() {
  auto* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) {
    Log::error(fmt::format("{}: no gameplay manager in the scene", kTypeName));
    return;
  }
  if (manager->totalstore_products > 0 && manager->Shopopen) {
    ObjectRef customer = spawn_one();
    if (!customer) return;
    sppedycustomer = customer;
    const auto& children = customer->children();
    GameObject* body = children.empty() ? nullptr : children.front().get();
    if (body == nullptr || !set_path_speed(*body, kSpeedyCustomerSpeed))
      Log::warning(fmt::format("{}: the fast customer '{}' has no path follower on its body",
                               kTypeName, customer->name()));
    return;
  }
  if (guide_running()) {
    set_active(manager->LeaveCounter_button, true);
    // Nobody can come any more: the guide counts as over.
    world().store().set_int(keys_for(M).guideplayer, 1);
  }
}

template <Mode M>
void CustomerSpawnerT<M>::visit(FieldVisitor& v) {
  v("Customers_", Customers_);
  v("totalcustomers", totalcustomers);
  v("BillCounter_pos", BillCounter_pos);
  v("inscustomers", inscustomers);
  v("numberrewarded", numberrewarded);
  v("sppedycustomer", sppedycustomer);
  v.method("OnCustomers", [this] { OnCustomers(); });
  v.method("spwans", [this] { spwans(); });
  v.method("LunchMultipal_Customers", [this] { LunchMultipal_Customers(); });
  v.method("OnCustomersSpeed", [this] { OnCustomersSpeed(); });
  v.method("waited", [this] { waited(); });
}

template class CustomerSpawnerT<Mode::grocery>;
template class CustomerSpawnerT<Mode::electronics>;

}  // namespace sk
