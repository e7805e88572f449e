// The timed video offer never interrupts: not during the guide, not over the pause panel or
// the loading screen (it comes at the next moment it may), and a press that began before it
// came up, or one just after, answers nothing on it.
#include "play/played_shop.h"
#include "scenes/scene_names.h"

namespace sk::test {
namespace {

/// The offer's first wait in a shop, in seconds after it opens.
constexpr double kFirstOffer = 80.0;
constexpr const char* kOffer = "AdOffer/Panel";
constexpr const char* kWatch = "AdOffer/Panel/Watch";

template <class ModeConstant>
class OfferInterruptions : public PlayedShop<ModeConstant> {
 protected:
  // A returning player: the guide was played on the first day.
  OfferInterruptions() : PlayedShop<ModeConstant>("autopilot_day") {}

  void open_shop() {
    this->open();
    opened_ = this->player().world().time();
  }
  bool offer_shown() { return this->shown_at(kOffer); }
  /// Frames until `seconds` after the shop opened.
  void run_to(double seconds) { this->run(opened_ + seconds - this->player().world().time()); }
  /// A finger down and up again at `pixel`, a frame apart, whatever lies there.
  void tap_at(glm::vec2 pixel) {
    this->player().hold_finger(pixel, true);
    this->frame();
    this->player().hold_finger(pixel, false);
    this->frame();
  }

  double opened_ = 0.0;
};
TYPED_TEST_SUITE(OfferInterruptions, BothShops, ShopName);

TYPED_TEST(OfferInterruptions, TheOfferWaitsOutThePausePanelAndComesOnceThePlayerResumes) {
  this->open_shop();
  this->run_to(kFirstOffer - 5.0);
  ASSERT_TRUE(this->click("HUD/Pause"));
  ASSERT_TRUE(this->shown_at("HUD/PausePanel"));
  EXPECT_FALSE(this->run_until([&] { return this->offer_shown(); }, 30.0))
      << "no offer over the pause panel";
  ASSERT_TRUE(this->click("HUD/PausePanel/Resume"));
  EXPECT_TRUE(this->run_until([&] { return this->offer_shown(); }, 1.0))
      << "it comes at the next moment it may";
}

TYPED_TEST(OfferInterruptions, TheOfferNeverComesOverTheLoadingScreen) {
  this->open_shop();
  this->run_to(kFirstOffer - 2.0);
  // Home: the loading screen stays up five seconds, over the moment the offer was due.
  this->hands().pause_and("Home");
  bool seen = false;
  const bool left = this->run_until(
      [&] {
        seen = seen || this->offer_shown();
        return this->player().scene_name() == kMainMenuScene;
      },
      20.0);
  ASSERT_TRUE(left);
  EXPECT_FALSE(seen) << "the offer came up over the loading screen";
}

TYPED_TEST(OfferInterruptions, APressBegunBeforeTheOfferCameOrJustAfterAnswersNothing) {
  this->open_shop();
  const float cash = this->cash();
  this->run_to(kFirstOffer - 1.0);
  // A finger that rests where the offer's Watch comes up, and lifts after it came.
  const glm::vec2 watch = this->player().where(kWatch);
  this->player().hold_finger(watch, true);
  ASSERT_TRUE(this->run_until([&] { return this->offer_shown(); }, 3.0));
  this->run(0.1);
  this->player().hold_finger(watch, false);
  this->frame();
  EXPECT_TRUE(this->offer_shown()) << "the press that began before it answered it";
  EXPECT_FLOAT_EQ(this->cash(), cash);

  // A tap the moment after it came is taken by nobody either.
  this->tap_at(watch);
  EXPECT_TRUE(this->offer_shown()) << "a tap at once answered it";
  EXPECT_FLOAT_EQ(this->cash(), cash);

  // Once it has been shown a moment, Watch answers.
  this->run(0.6);
  ASSERT_TRUE(this->click(kWatch));
  EXPECT_FALSE(this->offer_shown());
  EXPECT_FLOAT_EQ(this->cash(), cash + 5.0f);
}

TYPED_TEST(OfferInterruptions, TheOfferWaitsOutTheOrderPageAndComesOnceItCloses) {
  this->open_shop();
  this->run_to(kFirstOffer - 5.0);
  this->laptop().open_store();
  ASSERT_TRUE(this->shown_at("OrderStore/StorePanel"));
  EXPECT_FALSE(this->run_until([&] { return this->offer_shown(); }, 30.0))
      << "the offer came up over the order page";
  ASSERT_TRUE(this->click("OrderStore/StorePanel/Close"));
  ASSERT_FALSE(this->shown_at("OrderStore/StorePanel"));
  EXPECT_TRUE(this->run_until([&] { return this->offer_shown(); }, 1.0))
      << "it comes at the next moment it may";
}

template <class ModeConstant>
class OfferDuringTheGuide : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(OfferDuringTheGuide, BothShops, ShopName);

TYPED_TEST(OfferDuringTheGuide, ANewcomerReadingTheGuideIsNeverOfferedAVideo) {
  this->open();
  ASSERT_TRUE(this->sight().guide_running());
  EXPECT_FALSE(this->run_until([&] { return this->shown_at(kOffer); }, kFirstOffer * 2))
      << "the offer came during the guide";
}

}  // namespace
}  // namespace sk::test
