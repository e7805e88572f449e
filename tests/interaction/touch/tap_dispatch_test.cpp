// Taps on the shop: what each tagged object does when the player touches it on the screen.
#include <functional>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "interaction/player_rig.h"
#include "interaction/shop_player.h"
#include "platform/runtime/layer_names.h"
#include "platform/services/log.h"
#include "stock/box_lids.h"
#include "stock/open_sign.h"
#include "stock/order_store.h"
#include "stock/price_label_opener.h"
#include "stock/price_panel.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class Taps : public ShopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Label = PriceLabelOpenerT<kMode>;

  /// After the guide, with items on shelves 0 and 1 so that both show their price labels.
  void open_with_two_labels() {
    // The scene is opened twice: the first gives the shelves whose key names are needed, the
    // second reads the stock stored under them.
    this->open(true);
    for (int i = 0; i < 2; ++i) {
      this->store().set_int(this->shelf(i).count_key, 3);
      this->store().set_string(this->shelf(i).product_key, this->product(0));
    }
    this->open(true);
  }
  GameObject& label_object(int shelf) { return *this->shelf(shelf).price_label; }
  Label& label(int shelf) { return *label_object(shelf).template get_component<Label>(); }
  /// Looks at the price label of shelf 0 from 1.5 units away (3.2 with `far`).
  void look_at_first_label(bool far = false) {
    const glm::vec3 c = this->centre(label_object(0));
    this->look(c + glm::vec3(0, 0.3f, far ? -3.2f : -1.5f), c);
  }
  bool panel_open() { return this->shown(price_panel_of(this->manager()).panel); }
  /// Opens the price panel from the label of shelf 0 and closes it again: the label stays armed.
  void set_a_price() {
    look_at_first_label();
    this->tap(label_object(0));
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(panel_open());
    // The panel object is switched off directly, without going through its own buttons, which
    // leaves the label armed for the caller.
    price_panel_of(this->manager()).panel->set_active(false);
    ASSERT_TRUE(label(0).is_armed());
  }
  /// A touch at the middle of the screen.
  void tap_middle() {
    const glm::vec2 middle = Screen::of(this->world()).size * 0.5f;
    // Sends raw touches instead of using tap, which needs a point in front of the camera to aim
    // at; the middle of the view may show nothing.
    this->input().touch_began(0, middle);
    this->frame();
    this->input().touch_ended(0, middle);
    this->frame();
  }
};
TYPED_TEST_SUITE(Taps, BothShops, ShopName);

TYPED_TEST(Taps, ATapOnABoxPicksUpTheTappedBoxNotTheOneInTheMiddleOfTheView) {
  auto& m = this->open(true);
  // The two boxes stand one unit apart at the same depth, so the view rests on the first while the
  // second is still on the screen for the tap.
  auto& looked_at = this->delivered_box(0, 12, {1.5f, 0.5f, -2.0f});
  auto& tapped = this->delivered_box(1, 12, {0.5f, 0.5f, -2.0f});
  this->look_from_front(looked_at.game_object(), 2.0f);
  this->tap(tapped.game_object());
  EXPECT_EQ(this->hands().held_object, tapped.object());
  EXPECT_EQ(m.carried_box(), tapped.object());
  EXPECT_TRUE(m.is_carrying_box());
  EXPECT_EQ(looked_at.game_object().parent(), ObjectRef{});
  EXPECT_EQ(looked_at.game_object().layer(), kDefaultLayer) << "the box left standing stays seen";
}

TYPED_TEST(Taps, DuringTheGuideATapPickUpAlwaysSetsTheFirstStep) {
  // The pick-up sends the guide to fill_first_shelf from either step, even when it stood at
  // open_shop.
  for (const GuideStep step : {GuideStep::pick_up_starter_box, GuideStep::open_shop}) {
    this->fresh_install();
    SCOPED_TRACE(static_cast<int>(step));
    auto& m = this->open(false);
    m.guide.go_to(step);
    // Pointer 0 is lit by hand to show that the pick-up puts it out; pointer 1 is expected to come
    // on by itself.
    m.guide.pointers[0]->set_active(true);
    auto& box = this->starter_box();
    this->look_from_front(box.game_object(), 2.0f);
    this->tap(box.game_object());
    EXPECT_EQ(this->hands().held_object, box.object());
    EXPECT_EQ(m.guide.step(), GuideStep::fill_first_shelf);
    EXPECT_FALSE(this->shown(m.guide.pointers[0]));
    EXPECT_TRUE(this->shown(m.guide.pointers[1]));
    EXPECT_EQ(m.guide.objective_text->text, objective_text_of(Objective::put_items_on_shelf));
  }
}

TYPED_TEST(Taps, ATapThatHitsNothingChangesNothingWhileATapOnThePlainFloorDisarmsTheLabel) {
  struct Case {
    const char* story;
    glm::vec3 look_offset;  // from the player's eye
    bool still_armed;
  };
  // One look goes almost straight up, past everything, the other steeply down onto the floor.
  // Hitting something plain disarms the label; hitting nothing does not.
  const Case cases[] = {
      {"the sky", {0, 10, 1}, true},
      {"the floor", {0, -1, 0.2f}, false},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open_with_two_labels();
    this->set_a_price();
    const glm::vec3 eye = this->camera().position();
    this->look(eye, eye + c.look_offset);
    this->tap_middle();
    EXPECT_EQ(this->label(0).is_armed(), c.still_armed);
    EXPECT_FALSE(this->panel_open());
    EXPECT_FALSE(this->manager().is_carrying_box());
  }
}

TYPED_TEST(Taps, ATapOnALabelWhileNoLabelIsInViewArmsNothingAndFailsNothing) {
  this->open_with_two_labels();
  auto& box = this->delivered_box(0, 12);
  this->look_from_front(box.game_object(), 2.0f);  // something usable, but no label
  // The flag is up for a box as well as for a shelf, whatever its name says.
  ASSERT_TRUE(this->manager().is_looking_at_shelf());
  ASSERT_FALSE(this->manager().price_label_tapped());

  // The capture begins just before the tap, so lines logged while the scene was set up do not
  // count.
  LogCapture log;
  this->tap(this->label_object(1));
  // front() is evaluated only when the check fails, and then there is a line to read.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(this->panel_open());
  EXPECT_FALSE(this->label(0).is_armed());
  EXPECT_FALSE(this->label(1).is_armed());
}

TYPED_TEST(Taps, ALabelTappedWithinReachOpensThePricePanelWhereverTheViewRests) {
  struct Case {
    const char* story;
    int tapped_shelf;
    float away;  // from the label of shelf 0, in front of it
    bool opens;
  };
  // The tapped label need not be the one looked at, but distance counts: 3.2 units in front is
  // within reach, 6 is not.
  const Case cases[] = {
      {"the label in view", 0, 3.2f, true},
      {"another label beside it", 1, 3.2f, true},
      {"the label in view, beyond reach", 0, 6.0f, false},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open_with_two_labels();
    const glm::vec3 label = this->centre(this->label_object(0));
    this->look(label + glm::vec3(0, 0.3f, -c.away), label);
    this->tap(this->label_object(c.tapped_shelf));
    EXPECT_EQ(this->panel_open(), c.opens);
    EXPECT_EQ(this->label(c.tapped_shelf).is_armed(), c.opens);
  }
}

TYPED_TEST(Taps, WithABoxInHandTheSignLabelCounterAndLaptopIgnoreTapsYetTheLabelIsDisarmed) {
  constexpr Mode M = TestFixture::kMode;
  struct Case {
    const char* story;
    glm::vec3 eye;
    glm::vec3 view;  // where the player looks: nothing within reach
    std::function<GameObject&()> target;
    glm::vec3 target_offset;  // from the middle of the target's collider
  };
  // Filled in for each case after its scene is open; the lambda below holds it by reference and so
  // sees the new laptop.
  GameObject* laptop = nullptr;
  // Targets are functions because the table is built before the scenes exist: each case starts a
  // new world, and the object has to be looked up in that one.
  const Case cases[] = {
      {"the sign",
       {0, 1.5f, -10.5f},
       {0, 0, 1},
       [this]() -> GameObject& { return *this->world().find("OpenSign"); },
       {0, 0, 0}},
      {"a price label",
       {-3, 0.15f, -1},
       {-0.57f, 0, 0.82f},
       [this]() -> GameObject& { return this->label_object(0); },
       {0, 0, 0}},
      {"the counter",
       {3.8f, 0.5f, -1},
       {0, 0, -1},
       [this]() -> GameObject& { return *this->world().find("CheckoutCounter"); },
       {-0.9f, 0, 0}},
      {"the laptop",
       {1.6f, 1, 2.9f},
       {1, 0, 0},
       [&laptop]() -> GameObject& { return *laptop; },
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open_with_two_labels();
    laptop = &this->tappable_laptop();
    auto& m = this->manager();
    // Arms the label while the hands are still empty; with a box in hand the label would not
    // answer.
    this->set_a_price();
    this->pick_up(this->delivered_box(0, 12));
    // The view flag is raised on shelf 2 first and then kept while looking at nothing, so the taps
    // below are refused with the flag up, not for want of something in view.
    const glm::vec3 shelf = this->centre(this->shelf(2).game_object());
    this->look(shelf + glm::vec3(0, 0.3f, -3.0f), shelf + glm::vec3(0, 0.3f, 0));
    ASSERT_TRUE(m.is_looking_at_shelf()) << "a shelf is in view";
    this->look(c.eye, c.eye + c.view);
    ASSERT_TRUE(m.is_looking_at_shelf()) << "looking at nothing keeps the view flags";

    const bool was_open = m.shop_open();
    GameObject& target = c.target();
    this->tap(this->centre(target) + c.target_offset);
    EXPECT_FALSE(this->label(0).is_armed()) << "disarmed";
    EXPECT_FALSE(this->panel_open());
    EXPECT_EQ(m.shop_open(), was_open) << "the sign did not turn";
    EXPECT_TRUE(rig_of(m).walking_player->active_self()) << "not at the counter";
    EXPECT_FALSE(this->shown(OrderStoreT<M>::instance->store_panel)) << "the store stayed shut";
    EXPECT_EQ(this->hands().held_object, m.carried_box()) << "the box is still in hand";
  }
}

TYPED_TEST(Taps, AShelfTakesAnItemOnATapOnlyWhileTheViewRestsOnIt) {
  struct Case {
    const char* story;
    glm::vec3 eye;
    glm::vec3 look_at;
    glm::vec3 tapped;  // from the middle of the shelf
    int placed;
  };
  // The tap is aimed at the player's side of the shelf both times; the view decides, and with the
  // eyes on the floor the shelf takes nothing.
  const Case cases[] = {
      {"looking at it", {-1, 1.2f, -1}, {-1, 1.2f, 2}, {0, 0.6f, -0.25f}, 1},
      {"looking down at the floor before it", {-1, 1.7f, -1}, {-1, 0, 1.5f}, {0, 0, -0.25f}, 0},
  };
  for (const Case& c : cases) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    this->open(true);
    auto& box = this->delivered_box(0, 12);
    this->pick_up(box);
    // In electronics the lids are opened before filling; the other mode drops this line at compile
    // time.
    if constexpr (TestFixture::kMode == Mode::electronics) lids_of(this->manager()).open_box();
    auto& shelf = this->shelf(1);
    // First the shelf is chosen, then the view goes where the case says.
    this->look({-1, 1.2f, -1}, {-1, 1.2f, 2});
    // Makes sure the shelf was chosen, so that the 0 in the second case comes from the view having
    // moved on and not from a shelf never seen.
    ASSERT_EQ(this->manager().shelf_in_view(), shelf.object());
    this->look(c.eye, c.look_at);
    this->tap(this->centre(shelf.game_object()) + c.tapped);
    EXPECT_EQ(shelf.item_count, c.placed);
  }
}

TYPED_TEST(Taps, CounterItemsAndPaymentPropsAnswerWithABoxInHandAndNothingInView) {
  constexpr Mode M = TestFixture::kMode;
  struct Case {
    const char* story;
    bool prop;
  };
  for (const Case c : {Case{"a product on the counter", false}, Case{"cash held out", true}}) {
    this->fresh_install();
    SCOPED_TRACE(c.story);
    auto& m = this->open(false);  // scanning needs no station while the guide runs
    this->pick_up(this->starter_box());
    auto& counter = *CashCounterT<M>::instance;
    const glm::vec3 spot = counter.item_spots[0]->position();
    ObjectRef thing;
    if (c.prop) {
      GameObject& cash = this->world().create_object("Cash");
      // The prop is built by hand with what a tap needs: a tag, a collider for the ray and the
      // payment component.
      cash.set_tag("cashreceive");
      cash.set_position(spot + glm::vec3(0, 0.05f, 0));
      cash.template add_component<BoxCollider>().size = {0.2f, 0.1f, 0.2f};
      cash.template add_component<PaymentPropT<M>>().pays_cash = true;
      thing = cash.ref();
    } else {
      thing = this->world().instantiate(counter.products[0], spot, glm::quat(1, 0, 0, 0));
    }
    this->look({3.5f, 1.4f, -2.5f}, this->centre(*thing));
    // The flag is down here, so these taps must work without anything usable in view.
    ASSERT_FALSE(m.is_looking_at_shelf());
    ASSERT_TRUE(m.is_carrying_box());

    this->tap(*thing);
    if (c.prop) {
      EXPECT_TRUE(this->shown(counter.cash_panel));
      EXPECT_FALSE(thing->active_self());
    } else {
      EXPECT_GT(counter.bill, 0.0f);
      EXPECT_TRUE(thing->template get_component<CounterItemT<M>>()->destination);
    }
  }
}

TYPED_TEST(Taps, OnlyThePressOfTheFirstFingerTaps) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->look_from_front(box.game_object(), 2.0f);
  const glm::vec2 on_box = this->pixel_of(this->centre(box.game_object()));
  const glm::vec2 sky{Screen::of(this->world()).size.x * 0.5f, Screen::of(this->world()).size.y};

  // The first finger goes down on the empty sky and is lifted over the box, while the second goes
  // down on the box: neither is a press of the first finger on it.
  this->input().touch_began(0, sky);
  this->frame();
  this->input().touch_began(1, on_box);  // a second finger
  this->frame();
  this->input().touch_ended(0, on_box);  // the first one lifted over the box
  this->frame();
  this->input().touch_ended(1, on_box);
  this->frame();
  EXPECT_FALSE(m.is_carrying_box());

  // The same spot pressed with the first finger does pick the box up, so the box was within reach
  // all along.
  this->tap(this->centre(box.game_object()));
  EXPECT_TRUE(m.is_carrying_box());
}

TYPED_TEST(Taps, ADisabledTouchInputTapsNothingUntilEnabledAgain) {
  auto& m = this->open(true);
  auto& box = this->delivered_box(0, 12);
  this->look_from_front(box.game_object(), 2.0f);
  this->touch().set_enabled(false);
  this->tap(box.game_object());
  EXPECT_FALSE(m.is_carrying_box());
  // The second tap, identical but for the switch, shows that the first was aimed well and failed
  // only because the input was off.
  this->touch().set_enabled(true);
  this->tap(box.game_object());
  EXPECT_TRUE(m.is_carrying_box());
}

}  // namespace
}  // namespace sk::test
