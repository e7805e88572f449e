// A fresh install of each shop played only through the player's input: the guide from the
// starter box to its delivery, a restart that finds the shop as it was left, an order, the
// restocking, customers paying cash and card, and home. The cash is checked at every payment:
// bonuses + bills - orders, to the cent.
#include "platform/bodies/camera.h"
#include "play/played_shop.h"
#include "stock/price_panel.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class FirstDay : public PlayedShop<ModeConstant> {
 protected:
  /// What the cash must be: every bill and bonus earned, every order paid.
  double expected_cash = 0.0;
  void expect_cash(const char* after) {
    EXPECT_NEAR(this->cash(), expected_cash, 0.005) << "after " << after;
  }
  GuideStep step() { return this->sight().guide_step(); }
  std::string objective() { return this->sight().objective(); }
  static std::string objective_text(Objective objective) {
    return std::string(objective_text_of(objective));
  }
  bool pointer(int n) {
    return this->shown(this->manager().guide.pointers.at(static_cast<std::size_t>(n)));
  }
  /// A markup no slider reaches: the price goes to the slider's end.
  static constexpr float kTopPrice = 1000.0f;

  /// What comes up over the shop is answered before a touch: the rate offer is put off, the
  /// bonus collected.
  void clear_screen() {
    if (this->player().reachable("HUD/RatePanel/Cancel")) this->click("HUD/RatePanel/Cancel");
    collect_bonus_if_offered();
  }
  /// Collects the bonus dollar the guide offers when the level bar reaches three tenths.
  void collect_bonus_if_offered() {
    if (!this->shown_at("HUD/BonusPanel")) return;
    const float level_bar = this->store().get_float(this->keys().level_progress);
    ASSERT_TRUE(this->click("HUD/BonusPanel/Collect"));
    expected_cash += 1.0;
    EXPECT_FALSE(this->shown_at("HUD/BonusPanel"));
    EXPECT_FLOAT_EQ(this->store().get_float(this->keys().level_progress), level_bar)
        << "the bonus does not move the level bar";
    expect_cash("the bonus");
  }

  /// The whole guide; at the laptop the player asks for `boxes` boxes of the first product.
  void play_the_guide(int boxes = 1) {
    auto& m = this->open();
    this->player().set_screen_clearer([this] { clear_screen(); });
    EXPECT_EQ(step(), GuideStep::pick_up_starter_box);
    EXPECT_TRUE(pointer(0)) << "the pointer shows the starter box";
    // A newcomer arrives told what to do, with the box in sight.
    EXPECT_EQ(objective(), objective_text(Objective::pick_up_box));
    ASSERT_EQ(this->boxes_standing().size(), 1u);
    const ScreenPoint box_seen = this->sight().ray_camera().world_to_screen_point(
        this->boxes_standing()[0]->game_object().position());
    const glm::vec2 screen = Screen::of(this->player().world()).size;
    EXPECT_TRUE(box_seen.in_front() && box_seen.pixel.x >= 0.0f && box_seen.pixel.y >= 0.0f &&
                box_seen.pixel.x <= screen.x && box_seen.pixel.y <= screen.y)
        << "the starter box is on the screen when the shop opens";
    auto& hands = this->hands();

    // 0 -> 1: the starter box.
    hands.pick_up_nearest_box();
    EXPECT_EQ(step(), GuideStep::fill_first_shelf);
    EXPECT_FALSE(pointer(0));
    EXPECT_TRUE(pointer(1));
    EXPECT_EQ(objective(), objective_text(Objective::put_items_on_shelf));
    EXPECT_FALSE(this->shown_at("HUD/Throw")) << "no throw before the box is empty";

    // 1: the twelve items onto Shelf1 (electronics: the lid first, with no close offered).
    hands.open_lid();
    if constexpr (ModeConstant::value == Mode::electronics) {
      EXPECT_FALSE(this->shown_at("HUD/CloseBox")) << "the guide offers no close button";
    }
    EXPECT_EQ(hands.fill_shelf(this->shelf(0)), 12);
    EXPECT_EQ(this->shelf(0).item_count, 12);
    // 1 -> 2: the last item out of the box moves the guide on; the line asks for no more items,
    // and the arrow leaves the shelf for the bin.
    EXPECT_EQ(step(), GuideStep::throw_box_and_set_price);
    EXPECT_FALSE(pointer(1));
    EXPECT_TRUE(pointer(static_cast<int>(kBinPointer)));
    EXPECT_EQ(objective(), objective_text(Objective::throw_empty_box));
    this->frame();

    // 2: the throw; the box is gone 0.6 s later and the price pointer shows.
    const ObjectRef box = this->sight().held_box()->object();
    hands.throw_into_bin();
    EXPECT_FALSE(box) << "the thrown box is gone";
    EXPECT_FALSE(pointer(static_cast<int>(kBinPointer)));
    EXPECT_TRUE(pointer(2));
    EXPECT_EQ(objective(), objective_text_of(Objective::tap_price_tag));

    // 2 -> 3: the price.
    // The slider's top, whatever the panel offers for this product.
    EXPECT_TRUE(hands.set_price(this->shelf(0), kTopPrice));
    EXPECT_EQ(step(), GuideStep::open_shop);
    EXPECT_FALSE(pointer(2));
    EXPECT_TRUE(pointer(3));
    EXPECT_EQ(objective(), objective_text_of(Objective::open_shop));

    // 3 -> 4: the sign opens the shop and calls the first customer.
    hands.tap_sign();
    EXPECT_EQ(step(), GuideStep::take_counter);
    EXPECT_TRUE(m.shop_open());
    EXPECT_TRUE(pointer(4));
    EXPECT_EQ(objective(), objective_text_of(Objective::go_to_counter));

    // 4 -> 5: the counter.
    hands.take_counter();
    EXPECT_EQ(step(), GuideStep::serve_first_customer);
    EXPECT_FALSE(pointer(4));

    // 5: customers until the twelve items are sold; every payment is checked.
    int scanned = 0;
    for (int served = 0; scanned < 12 && served < 12; ++served) {
      const player::Served paid = this->serve_next_customer();
      ASSERT_GT(paid.bill, 0.0);
      scanned += paid.items;
      expected_cash += paid.bill;
      expect_cash("a payment during the guide");
      collect_bonus_if_offered();
    }
    EXPECT_EQ(scanned, 12);
    EXPECT_EQ(m.items_bought(), 12);
    // 5 -> 6: the leave button and the laptop pointer.
    EXPECT_EQ(step(), GuideStep::order_stock);
    EXPECT_TRUE(pointer(5));
    EXPECT_EQ(objective(), objective_text(Objective::leave_counter_and_order));
    hands.leave_counter();
    EXPECT_TRUE(this->spawner().customers.empty());

    // 6 -> 7: the laptop, with only the cart and buy buttons answering.
    this->laptop().open_store();
    EXPECT_EQ(step(), GuideStep::buy_stock);
    EXPECT_FALSE(pointer(5));
    EXPECT_TRUE(this->shown(this->order_store().guide_panel_1));
    EXPECT_FALSE(this->click("OrderStore/StorePanel/Close")) << "the store stays open";
    const std::string line = player::Laptop<ModeConstant::value>::line_path(0);
    ASSERT_TRUE(this->click(line + "/AddToCart"));
    EXPECT_FALSE(this->shown(this->order_store().guide_panel_1));
    EXPECT_TRUE(this->shown(this->order_store().guide_panel_2));
    for (int more = 1; more < boxes; ++more) this->click(line + "/Plus");
    // The grocery's line takes both boxes; the electronics guide takes one per line.
    EXPECT_EQ(this->line(0).boxes, ModeConstant::value == Mode::grocery ? boxes : 1);
    const int bought = this->line(0).boxes;
    const float cost = static_cast<float>(bought) * this->line(0).box_price;
    ASSERT_TRUE(this->click("OrderStore/StorePanel/Buy"));
    expected_cash -= cost;
    expect_cash("the guide's order");
    EXPECT_TRUE(this->shown(this->order_store().wait_panel));
    EXPECT_EQ(objective(), objective_text_of(Objective::wait_for_delivery));

    // The delivery ends the guide.
    ASSERT_TRUE(this->run_until([&] { return !this->boxes_standing().empty(); }, 15.0));
    this->run(1.0);
    EXPECT_EQ(this->boxes_standing().size(), static_cast<std::size_t>(bought))
        << "every box the guide's order paid for arrives";
    EXPECT_EQ(this->store().get_int(this->keys().guide_over), 1);
    EXPECT_FALSE(this->shown(this->order_store().wait_panel));
    EXPECT_FALSE(this->shown(m.guide_root));
    EXPECT_EQ(this->store().get_string(this->keys().shop_open), "true");
    EXPECT_EQ(objective(), objective_text(Objective::put_items_on_shelf)) << "the box is here";
  }
};
TYPED_TEST_SUITE(FirstDay, BothShops, ShopName);

TYPED_TEST(FirstDay, TwoBoxesOrderedInTheGuideAreChargedAsTheShopAllowsAndAllArrive) {
  this->play_the_guide(2);
  // The grocery takes both boxes (charges both, delivers both); the electronics guide one per
  // line.
  EXPECT_EQ(this->line(0).boxes, 0) << "the lines are empty after the purchase";
}

TYPED_TEST(FirstDay, TheGuideThenARestartAnOrderRestockingCustomersAndHome) {
  constexpr Mode M = TypeParam::value;
  this->play_the_guide();
  if (this->HasFailure()) return;

  // Restart: the delivered box is found again where it stood; the shelves as they were.
  const glm::vec3 box_at = this->boxes_standing().at(0)->game_object().position();
  this->hands().pause_and("Restart");
  const double restart_screen = this->wait_for_scene(std::string(profile_of(M).gameplay_scene));
  EXPECT_GE(restart_screen, 5.0 - 1e-6) << "the loading screen stays up its five seconds";
  ASSERT_EQ(this->boxes_standing().size(), 1u) << "the delivered box came back";
  EXPECT_LT(glm::distance(this->boxes_standing()[0]->game_object().position(), box_at), 0.05f);
  EXPECT_EQ(this->shelf(0).item_count, 0);
  EXPECT_EQ(this->boxes_standing()[0]->top_item_index, 11) << "the box still holds its twelve";
  this->expect_cash("the restart");

  // Restocking: the box found again goes onto shelf 2; then an order of a second product,
  // bought, delivered and put onto shelf 3, each at its own price.
  auto restock = [&](int shelf) {
    auto& box = this->hands().pick_up_nearest_box();
    const int product = product_index(M, box.product_name);
    this->hands().open_lid();
    EXPECT_EQ(this->objective(), this->objective_text(Objective::put_items_on_shelf));
    this->hands().fill_shelf(this->shelf(shelf));
    EXPECT_EQ(this->shelf(shelf).item_count, 12);
    EXPECT_EQ(this->shelf(shelf).product_on_shelf, this->product(product));
    EXPECT_EQ(this->objective(), this->objective_text(Objective::throw_empty_box))
        << "the box is empty: the line asks for no more items";
    this->hands().throw_into_bin();
    EXPECT_EQ(this->objective(), this->objective_text(Objective::serve_customers));
    this->hands().set_price(this->shelf(shelf), this->kTopPrice);
  };
  restock(1);
  // The third product: a box of phones costs more than the first day takes in.
  this->expected_cash -= this->laptop().order({0, 0, 1});
  this->expect_cash("an order");
  EXPECT_EQ(this->objective(), this->objective_text(Objective::order_on_its_way));
  ASSERT_TRUE(this->run_until([&] { return this->boxes_standing().size() == 1; }, 15.0));
  restock(2);

  // Customers, cash and card, at least three.
  this->hands().take_counter();
  bool cash_seen = false, card_seen = false;
  int served = 0;
  for (; served < 10 && (served < 3 || !cash_seen || !card_seen); ++served) {
    const player::Served paid = this->serve_next_customer();
    ASSERT_GT(paid.bill, 0.0);
    this->expected_cash += paid.bill;
    this->expect_cash("a payment");
    (paid.paid_cash ? cash_seen : card_seen) = true;
  }
  EXPECT_GE(served, 3);
  EXPECT_TRUE(cash_seen && card_seen) << "both ways of paying came up";

  // Home: the shop is saved and the main menu loads behind the loading screen.
  this->hands().pause_and("Home");
  EXPECT_GE(this->wait_for_scene("MainMenu"), 5.0 - 1e-6);
  this->expect_cash("home");
}

}  // namespace
}  // namespace sk::test
