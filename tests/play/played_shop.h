#pragma once
// A shopkeeper who plays only through input: looks, taps where the camera shows things, presses
// the on-screen keys and clicks the buttons of the shipped scenes. It reads the scene to decide
// what to do next (where a box is, what a label says), never to change it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "checkout/serve/till_player.h"
#include "common/temp_dir.h"
#include "customers/customer_agent.h"
#include "customers/customer_spawner.h"
#include "interaction/shop_player.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"
#include "platform/savegame/save_game.h"
#include "scenes/scene_exits.h"
#include "stock/cart_line.h"
#include "stock/order_store.h"
#include "stock/price_panel.h"

namespace sk::test {

template <class ModeConstant>
class PlayedShop : public TillPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Agent = CustomerAgentT<kMode>;
  using OrderStore = OrderStoreT<kMode>;
  using Line = CartLineT<kMode>;
  using Box = DeliveryBoxT<kMode>;

  /// A fresh install: nothing stored and an empty save folder, as the game keeps it.
  PlayedShop() { SaveGame::install(this->world(), saves_.path()); }

  using TillPlayer<ModeConstant>::counter;
  OrderStore& order_store() { return *OrderStore::instance; }
  float cash() { return this->store().get_float(this->keys().cash); }

  /// An object of the loaded scene by path, shown or not.
  GameObject* object_at(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const ObjectRef& root : this->world().roots(this->world().active_scene()))
      if (root->name() == head) {
        if (slash == std::string::npos) return root.get();
        if (ObjectRef child = root->find_child(path.substr(slash + 1))) return child.get();
      }
    return nullptr;
  }
  /// The player's tap in the middle of the button at `path`, where the screen shows it; false
  /// when it is hidden, covered or does not take taps.
  bool click(const std::string& path) {
    GameObject* o = object_at(path);
    if (o == nullptr || o->get_component<Button>() == nullptr) {
      ADD_FAILURE() << "no button at " << path;
      return false;
    }
    TouchRouter& router = touch_router_of(this->world());
    const glm::vec2 at = router.rect_of(*o).centre();
    const bool reached = o->active_in_hierarchy() && router.control_at(at) == o;
    router.began(0, at);
    router.ended(0, at);
    this->frame();
    return reached;
  }
  /// Holds the on-screen key `HUD/<name>` with a finger for a frame, where the screen shows it.
  void press(const char* name) override {
    GameObject* key = object_at(std::string("HUD/") + name);
    ASSERT_NE(key, nullptr) << name;
    ASSERT_TRUE(key->active_in_hierarchy()) << name << " is not shown";
    TouchRouter& router = touch_router_of(this->world());
    const glm::vec2 at = router.rect_of(*key).centre();
    ASSERT_EQ(router.control_at(at), key) << name << " is covered";
    router.began(1, at);
    this->frame();
    router.ended(1, at);
    this->frame();
  }
  bool shown_at(const std::string& path) {
    GameObject* o = object_at(path);
    return o != nullptr && o->active_in_hierarchy();
  }

  // ---- Stock ---------------------------------------------------------------------------
  /// Electronics: opens the carried box with the HUD's open button.
  void open_lid() {
    if constexpr (kMode == Mode::electronics) {
      ASSERT_TRUE(click("HUD/OpenBox")) << "the open button takes the tap";
      this->run(0.2);
    }
  }
  /// Stands before shelf `index` and presses the place key until `items` more items are on
  /// it, as a player keeps pressing while an item still glides.
  void place_items(int index, int items) {
    this->look_from_front(this->shelf(index).game_object(), 1.5f);
    const int wanted = this->shelf(index).item_count + items;
    Box& box = *this->hands().held_object->template get_component<Box>();
    const int left = box.top_item_index - items;
    for (int press = 0; press < items * 2 && box.top_item_index > left; ++press) {
      // A customer walking past hides the shelf for a moment: wait and look again.
      for (int wait = 0; wait < 40 && !this->shown(this->manager().place_button); ++wait) {
        this->run(0.25);
        this->look_from_front(this->shelf(index).game_object(), 1.5f);
      }
      ASSERT_TRUE(this->shown(this->manager().place_button)) << "no place button";
      this->press("Place");
      this->run(0.1);
    }
    this->run(1.0);
    EXPECT_EQ(this->shelf(index).item_count, wanted);
  }
  /// Walks up to the waste bin and throws the carried box into it.
  void throw_box() {
    GameObject& bin = *object_at("WasteBin");
    const glm::vec3 c = this->centre(bin);
    this->look(c + glm::vec3(2.0f, 1.0f, 0.0f), c);
    ASSERT_TRUE(this->shown(this->manager().throw_button)) << "no throw button";
    this->press("Throw");
    this->run(1.0);
  }
  /// Taps shelf `index`'s price label, moves the slider to `price` and closes the panel.
  void set_price(int index, float price) {
    GameObject& label = *this->shelf(index).price_label;
    const glm::vec3 c = this->centre(label);
    this->look(c + glm::vec3(0, 0.3f, -1.5f), c);
    this->tap(label);
    ASSERT_TRUE(this->shown(price_panel_of(this->manager()).panel)) << "the price panel opens";
    drag_slider("PricePanel/Slider", price);
    ASSERT_TRUE(click("PricePanel/Close"));
    ASSERT_FALSE(this->shown(price_panel_of(this->manager()).panel)) << "the panel closes";
  }
  /// Drags the slider at `path` with a finger to where it shows `value`: down on the slider,
  /// along to the value's place (past an end for the minimum or maximum) and lifted there.
  void drag_slider(const std::string& path, float value) {
    GameObject* o = object_at(path);
    ASSERT_NE(o, nullptr) << path;
    const Slider& slider = *o->get_component<Slider>();
    TouchRouter& router = touch_router_of(this->world());
    const ScreenRect rect = router.rect_of(*o);
    const float range = slider.max_value() - slider.min_value();
    const float t = range > 0.0f ? (value - slider.min_value()) / range : 0.0f;
    float x = rect.min.x + rect.size().x * t;
    if (t <= 0.0f) x = rect.min.x - 5.0f;
    if (t >= 1.0f) x = rect.max.x + 5.0f;
    const glm::vec2 down{std::clamp(x, rect.min.x + 1.0f, rect.max.x - 1.0f), rect.centre().y};
    ASSERT_EQ(router.control_at(down), o) << path << " is covered";
    router.began(0, down);
    router.moved(0, {x, down.y});
    router.ended(0, {x, down.y});
    this->frame();
  }
  /// Taps the open sign on the door.
  void tap_sign() {
    GameObject& sign = *object_at("OpenSign");
    const glm::vec3 c = this->centre(sign);
    this->look(c + glm::vec3(0, 0, 2.0f), c);
    this->tap(sign);
  }

  // ---- The till ------------------------------------------------------------------------
  /// Walks behind the counter and taps it.
  void take_counter() {
    GameObject& till = counter().game_object();
    const glm::vec3 c = this->centre(till);
    this->look(c + glm::vec3(0, 1.1f, 2.0f), c);
    this->tap(till);
  }
  /// Waits for the next customer at the counter, scans every item with a tap, takes the payment
  /// the customer holds out and returns the bill. The player already stands at the counter.
  float serve_next_customer(int* scanned = nullptr) {
    if (!this->run_until(
            [&] { return !this->items_on_counter().empty() && counter().current_customer; },
            120.0)) {
      ADD_FAILURE() << "no customer came to the counter";
      return 0.0f;
    }
    this->run(0.5);
    const ObjectRef customer = counter().current_customer;
    const std::vector<GameObject*> items = this->items_on_counter();
    for (GameObject* item : items) this->tap(*item);
    if (scanned != nullptr) *scanned += static_cast<int>(items.size());
    const float bill = counter().bill;
    this->run(1.2);
    Agent* agent = this->template all_in<Agent>(*customer).front();
    GameObject& prop = *agent->payment_props.at(static_cast<std::size_t>(counter().payment_method));
    if (!prop.active_in_hierarchy()) {
      ADD_FAILURE() << "no payment held out; items " << items.size() << ", scanned "
                    << counter().items_scanned << ", bill " << bill;
      return 0.0f;
    }
    this->tap(prop);
    last_paid_by = this->shown(counter().cash_panel) ? Pays::cash : Pays::card;
    if (last_paid_by == Pays::cash) {
      this->give_change(counter().change);
      EXPECT_TRUE(click("CheckoutCounter/CashPanel/OK"));
    } else {
      EXPECT_TRUE(this->shown(counter().card_panel)) << "neither panel opened";
      // Typed as the bill's label reads it.
      std::string shown = counter().bill_label->text;
      std::erase_if(shown, [](char c) { return c == ' ' || c == '$'; });
      this->type_on_keypad(shown);
      EXPECT_TRUE(click("CheckoutCounter/CardPanel/OK"));
    }
    return bill;
  }

  Pays last_paid_by = Pays::cash;

  /// The pause button, then `choice` on the pause panel ("Resume", "Restart", "Home").
  void pause_and(const std::string& choice) {
    ASSERT_TRUE(click("HUD/Pause"));
    ASSERT_TRUE(shown_at("HUD/PausePanel"));
    ASSERT_TRUE(click("HUD/PausePanel/" + choice));
  }
  /// Runs frames until the scene `name` runs; the seconds the loading screen was up.
  double wait_for_scene(const std::string& name, double limit = 30.0) {
    double up = 0.0;
    for (double t = 0; t < limit; t += this->kFrame) {
      if (this->world().scenes().scene_at(0).name == name && !loading_screen_up()) {
        this->run(0.1);  // the scene opens: saved objects come back, components start
        return up;
      }
      if (loading_screen_up()) up += this->kFrame;
      this->frame();
    }
    ADD_FAILURE() << "the scene " << name << " never came";
    return up;
  }
  bool loading_screen_up() {
    auto* m = GameplayManager<kMode>::instance.get();
    return m != nullptr && this->shown(exits_of(*m).loading_screen);
  }

  // ---- The laptop ----------------------------------------------------------------------
  /// Walks to the laptop and taps it.
  void tap_laptop() {
    GameObject& laptop = *object_at("OrderStore/Laptop");
    const glm::vec3 c = this->centre(laptop);
    this->look(c + glm::vec3(0, 0.5f, -1.5f), c);
    this->tap(laptop);
  }
  std::string line_path(int product) {
    return "OrderStore/StorePanel/Lines/" + this->product(product);
  }
  Line& line(int product) { return *object_at(line_path(product))->template get_component<Line>(); }
  /// Puts `boxes` boxes of `product` in the cart and buys them; returns what they cost.
  float order(int product, int boxes) {
    tap_laptop();
    EXPECT_TRUE(this->shown(order_store().store_panel)) << "the store opens";
    EXPECT_TRUE(click(line_path(product) + "/AddToCart"));
    for (int i = 1; i < boxes; ++i) EXPECT_TRUE(click(line_path(product) + "/Plus"));
    const float cost = static_cast<float>(boxes) * line(product).box_price;
    EXPECT_TRUE(click("OrderStore/StorePanel/Buy"));
    return cost;
  }
  TempDir saves_;

  std::vector<Box*> boxes_standing() {
    std::vector<Box*> found;
    for (const ObjectRef& o : this->world().find_all_with_tag("canPickUp"))
      if (Box* b = o->template get_component<Box>(); b != nullptr && o != this->hands().held_object)
        found.push_back(b);
    return found;
  }
};

}  // namespace sk::test
