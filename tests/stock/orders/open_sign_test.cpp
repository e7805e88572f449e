#include "stock/open_sign.h"

#include <gtest/gtest.h>

#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

template <class ModeTag>
class OpenSignTest : public OrderScene<ModeTag> {
 protected:
  bool shows_open() {
    auto& s = this->sign();
    EXPECT_NE(this->shown(s.OPentxt), this->shown(s.CloseText)) << "exactly one face shows";
    return this->shown(s.OPentxt);
  }
  RecordedAnimation& watch_animation() {
    return this->sign().game_object().template add_component<RecordedAnimation>();
  }
};
TYPED_TEST_SUITE(OpenSignTest, BothModes, ModeName);

TYPED_TEST(OpenSignTest, ATapFlipsTheSignStoresItAndTheNextStartShowsTheSameFace) {
  struct Case {
    const char* stored;
    bool open_at_start;
  };
  for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"", false}}) {
    SCOPED_TRACE(c.stored);
    this->store.set_string(this->keys.shopopen, c.stored);
    this->open();
    EXPECT_EQ(this->shows_open(), c.open_at_start);
    EXPECT_EQ(this->sign().checkvalues, c.open_at_start);

    auto& animation = this->watch_animation();
    // The sound board lives on across the restarts, and so do its counts.
    const int sounds = this->plays(&AudioManager::CardNumber_Enter);
    this->sign().IntractWith_();
    const bool open = !c.open_at_start;
    EXPECT_EQ(this->shows_open(), open);
    EXPECT_EQ(this->manager().Shopopen, open);
    EXPECT_EQ(this->store.get_string(this->keys.shopopen), open ? "true" : "false");
    EXPECT_EQ(animation.played, std::vector<std::string>{"shopopen_close"});
    EXPECT_EQ(this->plays(&AudioManager::CardNumber_Enter), sounds + 1);

    this->open();
    EXPECT_EQ(this->shows_open(), open) << "restored after a restart";
    EXPECT_EQ(this->manager().Shopopen, open);
  }
}

TYPED_TEST(OpenSignTest, DuringTheGuideOnlyStepThreeOpensTheShop) {
  this->open(false);
  auto& m = this->manager();
  auto& animation = this->watch_animation();
  for (const int step : {0, 2, 4}) {
    m.guiditeration = step;
    this->sign().IntractWith_();
    EXPECT_FALSE(this->shows_open()) << "step " << step;
    EXPECT_EQ(m.guiditeration, step);
  }
  EXPECT_TRUE(animation.played.empty());

  m.guiditeration = 3;
  m.Tutorialobj[3]->set_active(true);
  this->sign().IntractWith_();
  EXPECT_TRUE(this->shows_open());
  EXPECT_TRUE(m.Shopopen);
  EXPECT_EQ(m.guiditeration, 4);
  EXPECT_FALSE(this->shown(m.Tutorialobj[3]));
  EXPECT_TRUE(this->shown(m.Tutorialobj[4]));
  EXPECT_EQ(m.Objecttxt_->text, m.objectives[5]);
  EXPECT_EQ(animation.played, std::vector<std::string>{"shopopen_close"});
  EXPECT_EQ(this->plays(&AudioManager::CardNumber_Enter), 1);
  const std::string stored = this->store.get_string(this->keys.shopopen);
  EXPECT_NE(stored, "true") << "the shop key waits for the guide's delivery";

  this->sign().IntractWith_();  // step 4 now
  EXPECT_TRUE(this->shows_open());
  EXPECT_EQ(this->plays(&AudioManager::CardNumber_Enter), 1);
}

TYPED_TEST(OpenSignTest, OpeningAStockedShopCallsACustomerAndClosingCallsNobody) {
  this->open();
  this->manager().totalstore_products = 4;
  auto& spawner = this->spawner();
  this->sign().IntractWith_();  // open
  EXPECT_EQ(spawner.totalcustomers.size(), 1u);

  this->sign().IntractWith_();  // closed
  spawner.totalcustomers.clear();
  this->game.run(7.0);
  EXPECT_TRUE(spawner.totalcustomers.empty()) << "a closed shop gets no customers";
}

}  // namespace
}  // namespace sk::test
