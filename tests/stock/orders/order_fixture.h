#pragma once
// The order fixture scene of one mode: a manager with its HUD and guide, the laptop store
// with three cart lines, the delivery timer and point, the open sign and the customer
// spawner, all of the mode under test (the scene holds both modes side by side).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/sound_board.h"
#include "customers/customer_spawner.h"
#include "monetisation/ad_manager.h"
#include "platform/runtime/world.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/laptop.h"
#include "stock/open_sign.h"
#include "stock/order_store.h"

namespace sk::test {

/// Stands in for an animation component: records what it is asked to play.
class RecordedAnimation : public Component {
 public:
  static constexpr const char* kTypeName = "Animation";
  std::vector<std::string> played;
  void visit(FieldVisitor& v) override {
    v.method_with<std::string>("PlayClip", [this](std::string clip) { played.push_back(clip); });
  }
};

/// Stands in for a customer's path follower: keeps the speed it is given.
class RecordedFollower : public Component {
 public:
  static constexpr const char* kTypeName = "RecordedFollower";
  float speed = 1.0f;
  void visit(FieldVisitor& v) override {
    v.method_with<float>("set_speed", [this](float s) { speed = s; });
  }
};

template <class ModeTag>
class OrderScene : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeTag::value;
  using Manager = GameplayManager<kMode>;
  using OrderStore = OrderStoreT<kMode>;
  using Line = CartLineT<kMode>;
  using Laptop = LaptopT<kMode>;
  using Timer = DeliveryTimerT<kMode>;
  using Sign = OpenSignT<kMode>;
  using Spawner = CustomerSpawnerT<kMode>;

  static constexpr const char* kSuffix = kMode == Mode::grocery ? "" : "Elec";

  OrderScene() {
    AdManager::reset_for_tests();
    game.world().registry().add<RecordedAnimation>();
    game.world().registry().add<RecordedFollower>();
  }
  ~OrderScene() override { AdManager::reset_for_tests(); }

  /// Loads the fixture with the guide over (or still running) and lets it start.
  void open(bool guide_over = true) {
    if (guide_over)
      finish_guide(store, kMode);
    else
      store.set_int(keys.guide_over, 0);
    game.load("OrderFixture");
    game.run(0.1);
  }

  Manager& manager() { return *Manager::instance; }
  OrderStore& orders() { return *OrderStore::instance; }
  Line& line(std::size_t i) { return *orders().cart_lines.at(i); }
  Spawner& spawner() { return *Spawner::instance; }
  Timer& timer() { return *orders().delivery_timer_object->template get_component<Timer>(); }
  GameObject& object(const std::string& path) {
    ObjectRef found = game.world().find(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  Laptop& laptop() {
    return *object(std::string("OrderStore") + kSuffix + "/Laptop")
                .template get_component<Laptop>();
  }
  Sign& sign() { return *object(std::string("OpenSign") + kSuffix).template get_component<Sign>(); }

  float cash() const { return store.get_float(keys.cash); }
  void set_cash(float dollars) { store.set_float(keys.cash, dollars); }
  bool guide_over() const { return store.get_int(keys.guide_over) == 1; }

  static bool shown(const ObjectRef& o) { return o && o->active_self(); }
  static int plays(SoundBoard::Source source) {
    SoundBoard* board = SoundBoard::instance.get();
    return board != nullptr && (board->*source) ? (board->*source)->play_count() : -1;
  }

  GameWorld game;
  Store& store = game.store();
  const StoredKeys& keys = keys_for(kMode);
};

}  // namespace sk::test
