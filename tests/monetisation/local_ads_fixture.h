#pragma once
// The app started at its first scene with the local outside services: the splash's ads
// manager fetches the server's answer and, when it allows, brings the local network up.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/game/game_world.h"
#include "common/game/local_game_services.h"
#include "monetisation/ad_manager.h"

namespace sk::test {

class LocalAdsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Installs the services and loads the splash, as the app starts.
  void start_app(std::optional<Switches> answer, LocalAdNetworkSettings ads = {},
                 LocalPushMessagingSettings push = {}) {
    services.reset();  // the old services go before the new ones are installed
    services = std::make_unique<LocalGameServices>(std::move(answer), std::move(ads), push);
    game().load("Splash");
  }
  /// Starts the app and waits until every kind the start-up requests has had its answer.
  void start_app_and_wait(std::optional<Switches> answer, LocalAdNetworkSettings ads = {}) {
    start_app(std::move(answer), std::move(ads));
    const auto& s = services->settings();
    run(s.remote_config.fetch_seconds + s.ad_network.initialize_seconds + 0.7 +
        s.ad_network.load_seconds + 0.1);
  }
  void frame() { game().world().tick(kFrame); }
  void run(double seconds) { game().run(seconds, kFrame); }
  LocalAdNetwork& ads() { return services->ads(); }

  /// The player waits for the close button of the ad on the screen and taps it.
  void close_ad_as_a_player() {
    ASSERT_TRUE(ads().showing()) << "no ad on the screen";
    for (int i = 0; i < 60 * 60 && !ads().can_close(); ++i) frame();
    ASSERT_TRUE(ads().close());
    frame();
  }

  GameWorld& game() { return *game_; }
  /// Forgets the world and everything stored, as a fresh install; the services stay.
  void fresh_install() {
    game_.reset();  // one world at a time: handles resolve through the newest
    game_ = std::make_unique<GameWorld>();
  }

  std::unique_ptr<LocalGameServices> services;  // outlives the world

 private:
  std::unique_ptr<GameWorld> game_ = std::make_unique<GameWorld>();
};

}  // namespace sk::test
