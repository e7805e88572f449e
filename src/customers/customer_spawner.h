#pragma once
// Brings customers into the shop while it is open and stocked, and keeps the list of the
// customers present.
#include <cstddef>
#include <vector>

#include "core/mode.h"
#include "core/signal.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class CustomerSpawnerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCustomerSpawner" : "ElectronicsCustomerSpawner";
  static constexpr Mode kMode = M;
  /// The spawner of the running scene; set when it is created.
  static inline Ref<CustomerSpawnerT> instance;

  /// Seconds between two spawns of one routine.
  static constexpr float kSpawnInterval = 6.0f;
  /// A routine spawns only while at most this many customers are listed.
  static constexpr std::size_t kMaxListedBeforeSpawn = 2;
  /// Only the first five templates are used.
  static constexpr std::size_t kTemplatesUsed = 5;
  /// Path speed of the fast customer.
  static constexpr float kSpeedyCustomerSpeed = 6.0f;

  std::vector<Prefab> customer_templates;  // customer templates, at least five
  std::vector<ObjectRef> customers;        // customer roots present, in order of arrival
  ObjectRef counter_point;                 // where a customer stands to pay
  std::vector<ObjectRef> spawn_customer;   // customer roots found at scene start
  int fast_customers = 0;
  ObjectRef call_customers_fast;  // the last fast customer

  /// Starts a spawn routine when the shelves hold stock and the shop is open; otherwise,
  /// during the guide, checks whether the guide moves on to ordering stock.
  void call_customers();
  /// Starts a spawn routine whatever the stock and the sign say; the routine itself checks.
  void spawning();
  /// Calls `call_customers` after 2 seconds and then every 3 seconds while the spawner exists.
  void spawn_several();
  /// One fast customer on top of the limit when the shop is open and stocked.
  void call_customers_now();
  /// The start-up scan for customers restored with the saved scene.
  void end_wait();

  /// Takes the customers that no longer exist off the list (one that walked out without
  /// buying is destroyed at the exit). Every count of the list goes through this first.
  void drop_gone_customers();
  /// Customers listed that still exist.
  std::size_t customers_present();
  /// Takes the customer of `paid` (its root or an object under it) off the list and calls the
  /// next customers: whoever paid leaves the list, not whoever came first.
  void customer_paid(ObjectRef paid);

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  Routine spawn_routine();
  bool may_spawn();
  ObjectRef spawn_one();
  bool guide_running() const;

  // The shop's signals this spawner hears; they end with it.
  Connection customers_wanted_;
  Connection customer_paid_;
};
extern template class CustomerSpawnerT<Mode::grocery>;
extern template class CustomerSpawnerT<Mode::electronics>;

}  // namespace sk
