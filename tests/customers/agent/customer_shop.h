#pragma once
// The customer fixture shop of one mode: shelves stocked from the stored keys, the route with
// its zones, the counter and the spawner; customers made from the shop's own templates, and
// ways to watch them walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "checkout/cash_counter.h"
#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "customers/customer_agent.h"
#include "customers/customer_route.h"
#include "customers/customer_spawner.h"
#include "platform/actors/animator.h"
#include "platform/actors/spline_follower.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game.h"
#include "stock/shelf_manager.h"

namespace sk::test {

/// Items of product `product` (index 0 to 2) on shelf `shelf` (0 to 3) when the shop opens.
struct Stock {
  int shelf = 0;
  int items = 0;
  int product = 0;
};

template <Mode M>
class CustomerShop {
 public:
  using Agent = CustomerAgentT<M>;
  using Route = CustomerRouteT<M>;
  using Shelf = ShelfManagerT<M>;
  using Counter = CashCounterT<M>;
  using Manager = GameplayManager<M>;
  using Spawner = CustomerSpawnerT<M>;
  static constexpr const char* kSuffix = M == Mode::grocery ? "" : "Elec";

  /// Opens "CustomerFixture" after the guide, with `stock` on the shelves and the shop closed
  /// unless asked, so that only the customers a story makes come in. With a `saves` folder the
  /// shop saves there and restores its snapshot from there as it opens.
  explicit CustomerShop(std::initializer_list<Stock> stock = {}, bool shop_open = false,
                        const std::filesystem::path& saves = {}) {
    const StoredKeys& keys = keys_for(M);
    if (!saves.empty()) SaveGame::install(game_.world(), saves);
    finish_guide(game_.store(), M);
    game_.store().set_string(keys.shop_open, shop_open ? "true" : "false");
    game_.load("CustomerFixture");
    // Shelves read their keys when they start, at the first frame.
    for (const Stock& s : stock) {
      Shelf& on = shelf(s.shelf);
      game_.store().set_int(on.count_key, s.items);
      game_.store().set_string(
          on.product_key, std::string(profile_of(M).products[static_cast<std::size_t>(s.product)]));
    }
    game_.run(1.0 / 60.0);
  }

  World& world() { return game_.world(); }
  Store& store() { return game_.store(); }
  void run(double seconds) { game_.run(seconds); }
  /// Steps frames until `done` holds or `limit` seconds have passed; whether it held.
  bool run_until(const std::function<bool()>& done, double limit) {
    const double until = world().time() + limit;
    while (!done()) {
      if (world().time() >= until) return false;
      world().tick(1.0 / 60.0);
    }
    return true;
  }

  Manager& manager() { return *Manager::instance; }
  Counter& counter() { return *Counter::instance; }
  Spawner& spawner() { return *Spawner::instance; }
  Shelf& shelf(int index) { return *shelves_of(manager()).at(static_cast<std::size_t>(index)); }

  /// An object of the shop by its path, such as "CustomerRoute/Zones/ShelfStop" (the mode's
  /// suffix is added to the first name).
  GameObject& part(const std::string& root, const std::string& rest = {}) {
    const std::string path = root + kSuffix + (rest.empty() ? "" : "/" + rest);
    ObjectRef found = world().find(path);
    EXPECT_TRUE(found) << "no " << path << " in the shop";
    return *found;
  }
  GameObject& waypoint(int index) {
    return part("CustomerRoute", "Waypoints/P" + std::to_string(index));
  }
  GameObject& zone(const std::string& name) { return part("CustomerRoute", "Zones/" + name); }

  /// A copy of customer template `number` (1 to 5), as the spawner makes one, listed with it.
  ObjectRef customer(int number = 1) {
    const std::string name = std::string("Customer") + kSuffix + std::to_string(number);
    auto prefab = world().scenes().loader().load_template(name);
    EXPECT_TRUE(prefab) << prefab.error();
    ObjectRef root = world().instantiate(prefab.value());
    spawner().customers.push_back(root);
    return root;
  }

  static GameObject& body(ObjectRef root) { return *root->children().front(); }
  static Agent& agent(ObjectRef root) { return *body(root).template get_component<Agent>(); }
  static Route& route(ObjectRef root) { return *root->template get_component<Route>(); }
  static SplineFollower& follower(ObjectRef root) {
    return *body(root).template get_component<SplineFollower>();
  }
  static const std::string& state(ObjectRef root) {
    return body(root).template get_component<Animator>()->current_state();
  }
  int items_to_pay_for(ObjectRef root) {
    return static_cast<const CounterCustomer&>(agent(root)).items_to_pay_for();
  }
  /// Walking: active, on its route and not halted.
  static bool walking(ObjectRef root) {
    return body(root).active_in_hierarchy() && !follower(root).paused();
  }

  /// Lets `root` walk until it has taken its items at the shelf stop.
  bool until_it_took_items(ObjectRef root, double limit = 15.0) {
    return run_until([&] { return route(root).items_taken > 0; }, limit);
  }
  /// Lets `root` walk until it has become the counter's current customer.
  bool until_at_counter(ObjectRef root, double limit = 30.0) {
    return run_until([&] { return counter().current_customer == body(root).ref(); }, limit);
  }

 private:
  GameWorld game_;
};

}  // namespace sk::test
