/*
 * Taps the shop's open sign and checks what follows: the face shown, the manager's state, the
 * stored key, the clip, the sound and the customers. After the guide a tap flips the sign and
 * stores the result, which the next load reads back. While the guide runs a tap counts only at its
 * open_shop step, where it moves the guide on but does not yet store the shop as open.
 */
#include "stock/open_sign.h"

#include <gtest/gtest.h>

#include "common/game/manager_counts.h"
#include "stock/orders/order_fixture.h"

namespace sk::test {
namespace {

template <class ModeTag>
class OpenSignTest : public OrderScene<ModeTag> {
 protected:
  // The two faces must differ, so both or neither showing fails here and open_text alone can give
  // the answer.
  bool shows_open() {
    auto& s = this->sign();
    EXPECT_NE(this->shown(s.open_text), this->shown(s.closed_text)) << "exactly one face shows";
    return this->shown(s.open_text);
  }
  // The recorder goes on the sign's own object in the loaded scene. Call this after open() and
  // before the tap, and drop the reference at the next open(), which replaces the scene.
  RecordedAnimation& watch_animation() {
    return this->sign().game_object().template add_component<RecordedAnimation>();
  }
};
TYPED_TEST_SUITE(OpenSignTest, BothShops, ShopName);

TYPED_TEST(OpenSignTest, ATapFlipsTheSignStoresItAndTheNextStartShowsTheSameFace) {
  struct Case {
    const char* stored;
    bool open_at_start;
  };
  for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"", false}}) {
    SCOPED_TRACE(c.stored);
    this->store.set_string(this->keys.shop_open, c.stored);
    this->open();
    EXPECT_EQ(this->shows_open(), c.open_at_start);
    EXPECT_EQ(this->sign().toggle, c.open_at_start);

    auto& animation = this->watch_animation();
    // The sound board lives on across the restarts, and so do its counts.
    const int sounds = this->plays(&SoundBoard::key_sound);
    this->sign().interact();
    const bool open = !c.open_at_start;
    EXPECT_EQ(this->shows_open(), open);
    EXPECT_EQ(this->manager().shop_open(), open);
    EXPECT_EQ(this->store.get_string(this->keys.shop_open), open ? "true" : "false");
    EXPECT_EQ(animation.played, std::vector<std::string>{"shopopen_close"});
    EXPECT_EQ(this->plays(&SoundBoard::key_sound), sounds + 1);

    this->open();
    EXPECT_EQ(this->shows_open(), open) << "restored after a restart";
    EXPECT_EQ(this->manager().shop_open(), open);
  }
}

TYPED_TEST(OpenSignTest, DuringTheGuideOnlyStepThreeOpensTheShop) {
  this->open(false);
  auto& m = this->manager();
  auto& animation = this->watch_animation();
  // None of these steps is open_shop, so the tap must leave face, step and animation as they were.
  for (const GuideStep step : {GuideStep::pick_up_starter_box, GuideStep::throw_box_and_set_price,
                               GuideStep::take_counter}) {
    m.guide.go_to(step);
    this->sign().interact();
    EXPECT_FALSE(this->shows_open()) << "step " << static_cast<int>(step);
    EXPECT_EQ(m.guide.step(), step);
  }
  EXPECT_TRUE(animation.played.empty());

  m.guide.go_to(GuideStep::open_shop);
  // Switched on by hand, so that the tap can be seen to put it out.
  m.guide.pointers[3]->set_active(true);
  this->sign().interact();
  EXPECT_TRUE(this->shows_open());
  EXPECT_TRUE(m.shop_open());
  EXPECT_EQ(m.guide.step(), GuideStep::take_counter);
  EXPECT_FALSE(this->shown(m.guide.pointers[3]));
  EXPECT_TRUE(this->shown(m.guide.pointers[4]));
  EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::go_to_counter));
  EXPECT_EQ(animation.played, std::vector<std::string>{"shopopen_close"});
  EXPECT_EQ(this->plays(&SoundBoard::key_sound), 1);
  const std::string stored = this->store.get_string(this->keys.shop_open);
  EXPECT_NE(stored, "true") << "the shop key waits for the guide's delivery";

  this->sign().interact();  // step 4 now
  EXPECT_TRUE(this->shows_open());
  EXPECT_EQ(this->plays(&SoundBoard::key_sound), 1);
}

TYPED_TEST(OpenSignTest, OpeningAStockedShopCallsACustomerAndClosingCallsNobody) {
  this->open();
  count_items_on_shelves(this->manager(), 4);
  auto& spawner = this->spawner();
  this->sign().interact();  // open
  // No frame has run since the tap, so the customer comes from the tap itself.
  EXPECT_EQ(spawner.customers.size(), 1u);

  this->sign().interact();  // closed
  // Emptied so that only a newcomer could fill it during the seven seconds.
  spawner.customers.clear();
  this->game.run(7.0);
  EXPECT_TRUE(spawner.customers.empty()) << "a closed shop gets no customers";
}

}  // namespace
}  // namespace sk::test
