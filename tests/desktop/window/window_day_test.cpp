// A stretch of the first day played at the real window, through SDL's events only: the mouse
// turns the view with its right button held and clicks where the screen shows things, the
// keys walk and press E and P. Walk to the starter box, pick it up, fill the first shelf, throw
// the box away, set the price, open the shop, take the counter, scan a customer's items and
// take the payment. The pictures are checked where they can be: not blank, the shelf changes
// when it is filled, the cash on the HUD changes when a payment comes in.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "customers/customer_agent.h"
#include "desktop/window/window_walker.h"
#include "interaction/carrying.h"
#include "interaction/player_rig.h"
#include "interaction/touch_input.h"
#include "platform/actors/first_person_controller.h"
#include "platform/runtime/ui/slider.h"
#include "stock/delivery_box.h"
#include "stock/price_panel.h"
#include "stock/shelf_manager.h"

namespace sk::test {
namespace {

constexpr Mode kMode = Mode::grocery;
using Manager = GameplayManager<kMode>;
using Counter = CashCounterT<kMode>;
using Agent = CustomerAgentT<kMode>;
using Box = DeliveryBoxT<kMode>;

class WindowDay : public WindowWalker {
 protected:
  Counter& counter() { return *Counter::instance; }
  /// The last shot's pixels of a screen rectangle, for comparing two pictures.
  std::vector<std::uint8_t> crop(glm::vec2 min, glm::vec2 max) {
    std::vector<std::uint8_t> out;
    const glm::vec2 size(picture_size_);
    for (int y = static_cast<int>((1 - max.y) * size.y); y < static_cast<int>((1 - min.y) * size.y);
         ++y)
      for (int x = static_cast<int>(min.x * size.x); x < static_cast<int>(max.x * size.x); ++x)
        for (int c = 0; c < 3; ++c)
          out.push_back(picture_[static_cast<std::size_t>((y * picture_size_.x + x) * 4 + c)]);
    return out;
  }
  static double difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) sum += std::abs(a[i] - b[i]);
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
  }
  /// The screen rectangle (fractions) the ray camera shows a box of `half` around `centre` in.
  std::pair<glm::vec2, glm::vec2> screen_box(glm::vec3 centre, glm::vec3 half) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner =
          centre + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const glm::vec2 p = ray_camera().world_to_screen_point(corner).pixel / screen();
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return {glm::clamp(lo, 0.0f, 1.0f), glm::clamp(hi, 0.0f, 1.0f)};
  }

  /// Gives the change on the cash panel's buttons, largest first.
  void give_change(float change) {
    int cents = static_cast<int>(std::lround(change * 100.0f));
    const std::pair<int, const char*> money[] = {{5000, "Notes/Note50"}, {2000, "Notes/Note20"},
                                                 {1000, "Notes/Note10"}, {500, "Notes/Note5"},
                                                 {100, "Notes/Note1"},   {50, "Coins/Coin50"},
                                                 {25, "Coins/Coin25"},   {10, "Coins/Coin10"},
                                                 {5, "Coins/Coin5"},     {1, "Coins/Coin1"}};
    for (const auto& [value, path] : money)
      while (cents >= value) {
        cents -= value;
        ASSERT_TRUE(click_button(std::string("CheckoutCounter/CashPanel/") + path)) << path;
        run(0.1);
      }
  }
  /// Serves the customer at the counter: every item scanned with a click, then the payment.
  /// Returns "cash" or "card".
  std::string serve(bool shoot_cash, bool shoot_card) {
    const auto items = [&] { return world().find_all_with_tag("PurchaseFruit"); };
    // Waiting is not playing: tenth-of-a-second frames, as a slow machine would draw them.
    bool came = false;
    for (double t = 0; t < 150.0 && !came; t += 0.1) {
      came = !items().empty() && counter().current_customer;
      if (!came) app().frame(0.1);
    }
    EXPECT_TRUE(came) << "a customer comes to the counter";
    run(0.8);
    Agent* agent = counter().current_customer->get_component<Agent>();
    if (agent == nullptr) agent = counter().current_customer->get_component_in_children<Agent>();
    if (agent == nullptr) {
      ADD_FAILURE() << "no customer at the counter";
      return "";
    }
    // Click every item still lying there until the customer holds out the payment, as a
    // player clicks again at an item that a glide or the till hid the first time.
    const auto prop_shown = [&] {
      const auto method = static_cast<std::size_t>(counter().payment_method);
      return method < agent->payment_props.size() &&
             agent->payment_props[method]->active_in_hierarchy();
    };
    for (int round = 0; round < 6 && !prop_shown(); ++round) {
      for (const ObjectRef& item : items())
        if (item && item->active_in_hierarchy()) click_world(centre(*item));
      run(1.2);
    }
    GameObject& prop = *agent->payment_props.at(static_cast<std::size_t>(counter().payment_method));
    if (!prop.active_in_hierarchy()) {
      ADD_FAILURE() << "the customer holds out no payment";
      return "";
    }
    click_world(centre(prop));
    run(0.3);
    if (counter().cash_panel->active_in_hierarchy()) {
      if (shoot_cash) shot("till_cash_panel");
      give_change(counter().change);
      EXPECT_TRUE(click_button("CheckoutCounter/CashPanel/OK"));
      return "cash";
    }
    EXPECT_TRUE(counter().card_panel->active_in_hierarchy()) << "a payment panel opens";
    const std::optional<Cents> billed = amount_in(counter().bill_label->text);
    EXPECT_TRUE(billed) << counter().bill_label->text;
    const std::string bill = format_cents(billed.value_or(0));
    for (const char c : bill) {
      EXPECT_TRUE(click_button(c == '.' ? std::string("CheckoutCounter/CardPanel/Keys/KeyPoint")
                                        : std::string("CheckoutCounter/CardPanel/Keys/Key") + c));
      run(0.05);
    }
    if (shoot_card) shot("card_keypad");
    EXPECT_TRUE(click_button("CheckoutCounter/CardPanel/OK"));
    return "card";
  }
};

TEST_F(WindowDay, TheGuidePlayedWithMouseAndKeysFromTheBoxToTheFirstPayments) {
  ASSERT_TRUE(world().scenes().load("GamePlay").ok());
  run(0.5);
  shot("shop_first_look");
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 5.0) << "the shop is drawn";

  // The starter box: walk up to it, look at it, E.
  const auto boxes = world().find_all_with_tag("canPickUp");
  ASSERT_EQ(boxes.size(), 1u);
  GameObject& box = *boxes.front();
  const glm::vec3 box_at = centre(box);
  walk_to(box_at.x, box_at.z - 1.6f);
  look_at(box_at);
  run(0.2);
  ASSERT_TRUE(shown("HUD/PickUp")) << "the pick-up key shows for the box in view";
  tap_key(SDL_SCANCODE_E);
  ASSERT_EQ(rig_of(manager()).carrying->held_object.get(), &box) << "E picked the box up";

  // The first shelf, from the front: the picture before and after it is filled.
  GameObject& shelf = shelves_of(manager())[0]->game_object();
  const glm::vec3 shelf_at = centre(shelf);
  walk_to(shelf_at.x, shelf_at.z - 1.7f);
  look_at(shelf_at);
  run(0.3);
  const auto [lo, hi] = screen_box(shelf_at, {0.55f, 0.85f, 0.2f});
  // The box in hand covers the middle of the view: compare the shelf's upper part.
  const glm::vec2 top_lo(lo.x, (lo.y + hi.y) * 0.5f);
  shot("shelf_empty");
  const auto empty = crop(top_lo, hi);
  Box& carried = *box.get_component<Box>();
  for (int press = 0; press < 30 && carried.top_item_index >= 0; ++press) {
    ASSERT_TRUE(shown("HUD/Place")) << "the place key shows before the shelf";
    tap_key(SDL_SCANCODE_P);
    run(0.15);
  }
  run(1.2);
  EXPECT_EQ(shelves_of(manager())[0]->item_count, 12) << "the twelve apples are on the shelf";
  shot("shop_stocked");
  EXPECT_GT(difference(empty, crop(top_lo, hi)), 6.0) << "the shelf looks different filled";
  tap_key(SDL_SCANCODE_P);  // the empty box: the guide moves on to the bin
  run(0.2);

  // The empty box into the bin, with T.
  const glm::vec3 bin = centre(*world().find("WasteBin"));
  walk_to(bin.x + 1.8f, bin.z);
  look_at(bin);
  run(0.2);
  ASSERT_TRUE(shown("HUD/Throw")) << "the throw key shows over the bin";
  tap_key(SDL_SCANCODE_T);
  run(1.0);
  EXPECT_FALSE(rig_of(manager()).carrying->held_object) << "the box is gone";

  // The price: look down at the shelf's label, click it, slide to the top price, close.
  GameObject& label = *shelves_of(manager())[0]->price_label;
  const glm::vec3 label_at = centre(label);
  walk_to(label_at.x, label_at.z - 1.4f);
  look_at(label_at);
  run(0.2);
  click_world(label_at);
  run(0.2);
  ASSERT_TRUE(shown("PricePanel")) << "the price panel opens";
  GameObject& slider = *find("PricePanel/Slider");
  const ScreenRect track = touch_router_of(world()).rect_of(slider);
  const glm::vec2 from(track.min.x + 2, track.centre().y), to(track.max.x - 1, track.centre().y);
  push_mouse_motion(from, {0, 0}, 0);
  push_mouse_button(from, true);
  frames(1);
  push_mouse_motion(to, {static_cast<int>(to.x - from.x), 0}, SDL_BUTTON_LMASK);
  frames(1);
  push_mouse_button(to, false);
  frames(2);
  EXPECT_NEAR(price_panel_of(manager()).price_slider->value(),
              price_panel_of(manager()).price_slider->max_value(), 0.05f)
      << "the drag moved the slider to its top";
  shot("price_panel");
  ASSERT_TRUE(click_button("PricePanel/Close"));
  EXPECT_FALSE(shown("PricePanel"));

  // The sign opens the shop.
  GameObject& sign = *world().find("OpenSign");
  const glm::vec3 sign_at = centre(sign);
  walk_to(sign_at.x, sign_at.z + 2.2f);
  look_at(sign_at);
  run(0.2);
  click_world(sign_at);
  run(0.3);
  EXPECT_TRUE(manager().shop_open()) << "the click on the sign opened the shop";

  // The counter, from behind it.
  GameObject& till = counter().game_object();
  const glm::vec3 till_at = centre(till);
  walk_to(till_at.x, till_at.z + 1.6f);
  look_at(till_at);
  run(0.2);
  click_world(till_at);
  run(0.3);
  ASSERT_FALSE(walker().active_self()) << "the player stands at the counter";

  // Customers: scan with clicks and take their payments until both kinds have been seen.
  const std::string cash_key = keys_for(kMode).cash;
  bool cash_seen = false, card_seen = false;
  for (int served = 0; served < 8 && !(cash_seen && card_seen); ++served) {
    run(0.5);
    shot("hud_before_payment");
    const auto before = crop({0.02f, 0.9f}, {0.18f, 0.98f});
    const float cash = world().store().get_float(cash_key);
    const std::string paid = serve(!cash_seen, !card_seen);
    if (HasFailure()) return;
    run(1.0);
    EXPECT_GT(world().store().get_float(cash_key), cash) << "the payment came in";
    shot("hud_after_payment");
    EXPECT_GT(difference(before, crop({0.02f, 0.9f}, {0.18f, 0.98f})), 1.0)
        << "the HUD's cash shows the new figure";
    (paid == "cash" ? cash_seen : card_seen) = true;
    // The guide's bonus dollar, collected as it is offered.
    if (shown("HUD/BonusPanel")) {
      EXPECT_TRUE(click_button("HUD/BonusPanel/Collect"));
    }
  }
  EXPECT_TRUE(cash_seen && card_seen) << "customers paid both ways";
}

TEST_F(WindowDay, TheMenuAndThePurchaseIntroAreDrawn) {
  ASSERT_TRUE(world().scenes().load("MainMenu").ok());
  run(0.5);
  shot("menu");
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 5.0);
  // A first visit to the electronics shop starts with its purchase intro.
  ASSERT_TRUE(click_button("Canvas/MainMenuPanel/Play"));
  ASSERT_TRUE(click_button("Canvas/ModeSelectionPanel/Electronics"));
  ASSERT_TRUE(run_until([&] { return world().scenes().active().name == "PurchaseScene"; }, 30.0));
  run(2.0);
  shot("purchase_intro_opening");
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 5.0);
}

}  // namespace
}  // namespace sk::test
