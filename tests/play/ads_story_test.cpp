// A returning player's visit to each shop with every ad switched on by the server, played only
// through the buttons: each full-screen ad closed with its close button in the corner once it
// shows (the splash's app-open ad, the loading screen's interstitial, under which the shop
// takes no tap and no key), then in the shop the timed offer: a video watched for 5.00, a
// dismissal that brings an interstitial, each next offer later than the last, and the energy
// button's video.
#include <glm/geometric.hpp>

#include "core/money.h"
#include "monetisation/ad_manager.h"
#include "monetisation/local_services.h"
#include "monetisation/timed_ad_offer.h"
#include "platform/services/host_platform.h"
#include "play/played_shop.h"
#include "scenes/scene_names.h"

namespace sk::test {
namespace {

/// The server's answer: every switch on.
constexpr const char* kEverySwitchOn =
    R"({"_adsEnabler": true, "Banner_Enabler": true, "Enable_AppOpneOnGameStart": true,
        "Enable_Reward": true, "Enable_InterstitialAds": true, "Enable_ExtraAds": true,
        "Promo_Enable": true})";

/// The game on a phone, where the ads run; the ads' process-wide state fresh before and after.
struct OnAPhone {
  OnAPhone() {
    AdManager::reset_for_tests();
    HostPlatform::set_code(HostPlatform::kDevice);
  }
  ~OnAPhone() {
    AdManager::reset_for_tests();
    HostPlatform::set_code(host);
  }
  const int host = HostPlatform::code();
};

template <class ModeConstant>
class AdsStory : private OnAPhone, public PlayedShop<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  // A returning player: the guide and the mode's intro were done on the first day.
  AdsStory() : PlayedShop<ModeConstant>("autopilot_day", kEverySwitchOn) {}

  World& world() { return this->player().world(); }
  std::string scene() { return this->player().scene_name(); }
  /// The ad on the screen, named as it is, stays until its close button shows; the player
  /// taps that then.
  void close_the_ad(FullScreenAdKind kind, const char* title) {
    ASSERT_TRUE(this->player().ad_up()) << "no " << ad_kind_name(kind) << " on the screen";
    ASSERT_TRUE(this->ads().showing());
    EXPECT_EQ(this->ads().showing()->kind, kind);
    EXPECT_EQ(this->player().ad_title(), title);
    EXPECT_FALSE(this->player().ad_closable()) << "no close button at first";
    this->player().close_ad();
    EXPECT_FALSE(this->ads().showing()) << "its close button closed it";
    this->frame();
    EXPECT_FALSE(this->player().ad_up());
  }
  bool visible(BannerView view) {
    for (const auto& banner : this->ads().banners())
      if (banner.id == AdManager::banner_view(view)) return banner.visible && banner.filled;
    return false;
  }
  bool offer_shown() { return this->shown_at("AdOffer/Panel"); }
  float increment() {
    return this->world()
        .find("AdOffer")
        ->template get_component<TimedAdOfferT<kMode>>()
        ->delay_increment;
  }
  float energy() { return this->sight().energy(); }
};
TYPED_TEST_SUITE(AdsStory, BothShops, ShopName);

TYPED_TEST(AdsStory, TheOfferPaysForAVideoComesLaterEachTimeAndTheEnergyButtonPaysToo) {
  // The splash: the switches come, the smart banner shows, and the app-open ad after 6 s.
  this->open_app();
  this->run_until([&] { return this->ads().showing().has_value(); }, 10.0);
  EXPECT_TRUE(this->visible(BannerView::smart));
  this->close_the_ad(FullScreenAdKind::app_open, "Ad");

  // The menu: the shop of this mode; its loading screen brings an interstitial.
  this->run_until([&] { return this->scene() == kMainMenuScene; }, 20.0);
  ASSERT_TRUE(this->click("Canvas/MainMenuPanel/Play"));
  ASSERT_TRUE(this->click(TypeParam::value == Mode::grocery
                              ? "Canvas/ModeSelectionPanel/Grocery"
                              : "Canvas/ModeSelectionPanel/Electronics"));
  this->run_until([&] { return this->ads().showing().has_value(); }, 10.0);
  ASSERT_TRUE(this->ads().showing());
  // The interstitial stays up over the shop as it opens, until the player closes it.
  this->run_until([&] { return this->scene() == profile_of(TypeParam::value).gameplay_scene; },
                  20.0);
  ASSERT_EQ(this->scene(), profile_of(TypeParam::value).gameplay_scene);
  const double entered = this->world().time();
  // Under the ad the shop takes no finger on its pause button, and no key walks it.
  player::Player& player = this->player();
  const glm::vec3 stood = this->sight().walker().position();
  player.hold_finger(player.where("HUD/Pause"), true);
  this->frame();
  player.hold_finger({}, false);
  player.hold(Key::w, true);
  this->run(0.5);
  player.hold(Key::w, false);
  this->frame();
  EXPECT_FALSE(this->shown_at("HUD/PausePanel")) << "a tap reached the game under the ad";
  EXPECT_NEAR(glm::distance(this->sight().walker().position(), stood), 0.0f, 1e-4f)
      << "W walked the shop under the ad";
  this->close_the_ad(FullScreenAdKind::interstitial, "Ad");
  this->hands().enter();
  EXPECT_TRUE(this->visible(BannerView::center)) << "the shop's banner";
  EXPECT_FALSE(this->visible(BannerView::smart));
  const float inc = this->increment();

  // The first offer, 80 s into the shop: the player watches the video to its end.
  auto since = [&](double then) { return this->world().time() - then; };
  this->run_until([&] { return this->offer_shown(); }, 200.0);
  EXPECT_NEAR(since(entered), 80.0, 0.2);
  this->run(0.6);  // a panel that has just come up takes no press yet
  const float cash = this->cash();
  const double watched = this->world().time();
  ASSERT_TRUE(this->click("AdOffer/Panel/Watch"));
  EXPECT_FALSE(this->offer_shown());
  EXPECT_FLOAT_EQ(this->cash(), cash) << "nothing before the video is closed";
  ASSERT_TRUE(this->ads().showing());
  EXPECT_TRUE(this->ads().showing()->gives_reward) << "its close says it pays";
  this->close_the_ad(FullScreenAdKind::rewarded, "Rewarded video");
  EXPECT_FLOAT_EQ(this->cash(), cash + 5.0f);
  EXPECT_EQ(this->sight().cash_shown(), format_cash(cash + 5.0f));

  // The next offer comes later; this one the player dismisses, and an interstitial shows.
  this->run_until([&] { return this->offer_shown(); }, 400.0);
  EXPECT_NEAR(since(watched), 80.0 + inc, 0.2);
  this->run(0.6);
  const double dismissed = this->world().time();
  ASSERT_TRUE(this->click("AdOffer/Panel/Dismiss"));
  this->close_the_ad(FullScreenAdKind::interstitial, "Ad");
  EXPECT_FLOAT_EQ(this->cash(), cash + 5.0f) << "a dismissal pays nothing";

  // And the one after that later still.
  this->run_until([&] { return this->offer_shown(); }, 400.0);
  EXPECT_NEAR(since(dismissed), 80.0 + 2 * inc, 0.2);
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().ad_offer_delay), 80.0f + 2 * inc);

  // The energy button: another video, three more energy.
  const float before = this->energy();
  ASSERT_TRUE(this->click("VideoRewards/Energy"));
  this->close_the_ad(FullScreenAdKind::rewarded, "Rewarded video");
  EXPECT_FLOAT_EQ(this->energy(), before + 3.0f);
  EXPECT_EQ(this->sight().energy_shown(), format_plain(before + 3.0f));
  EXPECT_FLOAT_EQ(this->cash(), cash + 5.0f) << "the offer's reward took itself off";
}

}  // namespace
}  // namespace sk::test
