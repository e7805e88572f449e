#pragma once
// A shop played only through the player library: the game started on a data folder (a fresh
// install, or one a played run wrote and the tests keep under fixtures/saves), the shop's scene
// opened as the menu opens it, and a player who walks, looks, taps where the camera shows
// things and presses the buttons and keys at their rectangles. It reads the scene to decide and
// to check what happened, never to change it; a step it cannot do fails the test with the
// player's report.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/player/laptop.h"
#include "app/player/player.h"
#include "app/player/shop_hands.h"
#include "app/player/shop_sight.h"
#include "app/player/till.h"
#include "checkout/cash_counter.h"
#include "common/shops.h"
#include "common/temp_dir.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "game/game_session.h"
#include "stock/cart_line.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"
#include "stock/shelf_manager.h"

namespace sk::test {

template <class ModeConstant>
class PlayedShop : public ::testing::Test {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  static constexpr double kFrame = 1.0 / 60.0;
  using Manager = GameplayManager<kMode>;
  using Shelf = ShelfManagerT<kMode>;
  using Box = DeliveryBoxT<kMode>;
  using Line = CartLineT<kMode>;
  using Hands = player::ShopHands<kMode>;

  /// A fresh install: an empty data folder.
  PlayedShop() { start(); }
  /// The data folder `fixture` under fixtures/saves, as a played run left it; with
  /// `server_answer`, the remote configuration's server answers that (its JSON).
  explicit PlayedShop(const char* fixture, const std::string& server_answer = {}) {
    std::filesystem::copy(std::filesystem::path(SK_TEST_FIXTURES_DIR) / "saves" / fixture,
                          data_.path(), std::filesystem::copy_options::recursive);
    if (!server_answer.empty()) std::ofstream(data_ / "remote_config.json") << server_answer;
    start();
  }

  /// Starts the app at its first scene, the splash, which goes on to the main menu.
  void open_app() { EXPECT_TRUE(session_->open_first_scene()); }
  /// The player quits the game and starts it again on the same data folder.
  void relaunch() {
    laptop_.reset();
    till_.reset();
    hands_.reset();
    sight_.reset();
    player_.reset();
    session_.reset();
    start();
  }

  /// Opens the shop's scene, as the main menu's choice of this shop does, and lets it start.
  Manager& open() {
    EXPECT_TRUE(session_->open_gameplay(kMode));
    run(0.1);
    hands_->enter();
    return manager();
  }

  // ---- The player --------------------------------------------------------------------------
  player::Player& player() { return *player_; }
  player::ShopSight<kMode>& sight() { return *sight_; }
  Hands& hands() { return *hands_; }
  player::Laptop<kMode>& laptop() { return *laptop_; }

  void frame() { player_->frame(); }
  void run(double seconds) { player_->run(seconds); }
  bool run_until(const std::function<bool()>& done, double seconds) {
    return player_->run_until(done, seconds);
  }
  /// A finger on the button at `path` where the screen shows it; false (and nothing tapped)
  /// when it is hidden or covered.
  bool click(const std::string& path) { return player_->try_click(path); }
  bool shown_at(const std::string& path) { return player_->shown(path); }
  static bool shown(const ObjectRef& o) { return player::Player::shown(o); }

  /// Waits at the counter for the next customer and serves them.
  player::Served serve_next_customer() {
    player_->wait_for([&] { return sight_->customer_waiting(); }, 120.0,
                      "a customer at the counter");
    player_->run(0.5);  // the customer lays out the last item
    return till_->serve();
  }
  /// Runs frames until the scene `name` runs; the seconds the loading screen was up. The
  /// player then finds their feet in it.
  double wait_for_scene(const std::string& name, double limit = 30.0) {
    double up = 0.0;
    for (double t = 0; t < limit; t += kFrame) {
      if (player_->scene_name() == name && !loading_screen_up()) {
        run(0.1);  // the scene opens: saved objects come back, components start
        if (sight_->in_shop()) hands_->enter();
        return up;
      }
      if (loading_screen_up()) up += kFrame;
      frame();
    }
    ADD_FAILURE() << "the scene " << name << " never came";
    return up;
  }
  bool loading_screen_up() { return sight_->loading_screen_up(); }

  // ---- What the player sees, and what the game keeps ----------------------------------------
  Manager& manager() { return sight_->manager(); }
  Shelf& shelf(int index) { return *sight_->shelves().at(static_cast<std::size_t>(index)); }
  CashCounterT<kMode>& counter() { return sight_->counter(); }
  OrderStoreT<kMode>& order_store() { return sight_->order_store(); }
  CustomerSpawnerT<kMode>& spawner() { return sight_->spawner(); }
  std::vector<Box*> boxes_standing() { return sight_->boxes_standing(); }
  Line& line(int product) {
    return *player_->require(player::Laptop<kMode>::line_path(product))
                .template get_component<Line>();
  }
  float cash() { return static_cast<float>(dollars_of(sight_->cash())); }
  Store& store() { return session_->store(); }
  LocalAdNetwork& ads() { return session_->ads(); }
  const StoredKeys& keys() const { return keys_for(kMode); }
  const std::filesystem::path& data_dir() const { return data_.path(); }
  static std::string product(int index) {
    return std::string(profile_of(kMode).products[static_cast<std::size_t>(index)]);
  }

 private:
  void start() {
    SessionOptions options;
    options.data_dir = data_.path().string();
    session_ = std::make_unique<GameSession>(options);
    player_ = std::make_unique<player::Player>(session_->world(), kFrame, 1);
    sight_ = std::make_unique<player::ShopSight<kMode>>(*player_);
    hands_ = std::make_unique<Hands>(*player_, *sight_);
    till_ = std::make_unique<player::Till<kMode>>(*hands_);
    laptop_ = std::make_unique<player::Laptop<kMode>>(*hands_);
  }

  TempDir data_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<player::Player> player_;
  std::unique_ptr<player::ShopSight<kMode>> sight_;
  std::unique_ptr<Hands> hands_;
  std::unique_ptr<player::Till<kMode>> till_;
  std::unique_ptr<player::Laptop<kMode>> laptop_;
};

}  // namespace sk::test
