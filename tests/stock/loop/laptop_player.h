#pragma once
// A player at the laptop of a gameplay scene: opens the order store with a tap, fills the cart
// and buys with the store's own buttons, and watches the countdown and the delivery point.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "interaction/shop_player.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/text.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/order_store.h"

namespace sk::test {

template <class ModeConstant>
class LaptopPlayer : public ShopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Orders = OrderStoreT<kMode>;
  using Line = CartLineT<kMode>;
  using Timer = DeliveryTimerT<kMode>;

  Orders& orders() { return *Orders::instance; }
  Line& line(int product) { return *orders().cart_lines.at(product); }
  Timer& timer() { return *orders().delivery_timer_object->template get_component<Timer>(); }

  /// Walks up to the laptop and taps it where the camera shows it.
  void open_store() {
    GameObject& laptop = *this->world().find("OrderStore/Laptop");
    const glm::vec3 c = this->centre(laptop);
    this->look(c + glm::vec3(0, 0.8f, -1.0f), c);
    this->tap(laptop);
    ASSERT_TRUE(this->shown(orders().store_panel)) << "the laptop did not open the store";
  }
  /// The object at `path` under the store window.
  GameObject& in_store(const std::string& path) {
    ObjectRef found = orders().store_panel->find_child(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  /// Taps the store's button at `path`; false when the button did not take the tap.
  bool click(const std::string& path) {
    return in_store(path).template get_component<Button>()->click();
  }
  std::string line_path(int product) { return "Lines/" + this->product(product); }
  /// The first box of `product` in the cart, then one more with each further call.
  void add_box(int product) {
    const bool first = line(product).boxes == 0;
    EXPECT_TRUE(click(line_path(product) + (first ? "/AddToCart" : "/Plus")));
  }
  void remove_box(int product) { EXPECT_TRUE(click(line_path(product) + "/Minus")); }
  void buy() { EXPECT_TRUE(click("Buy")); }
  /// Opens the store, puts one box of each product listed in the cart and buys.
  void order(const std::vector<int>& products) {
    open_store();
    for (const int p : products) add_box(p);
    buy();
  }

  float cash() { return this->store().get_float(this->keys().cash); }
  void set_cash(float dollars) { this->store().set_float(this->keys().cash, dollars); }
  bool counting() { return this->shown(orders().delivery_timer_object); }
  const std::string& countdown() { return timer().time_text->text; }

  /// The boxes standing at the delivery point, by template name, nearest first.
  std::vector<std::string> delivered() {
    const glm::vec3 point = orders().delivery_point->position();
    std::vector<std::pair<float, std::string>> found;
    for (const ObjectRef& o : this->world().find_all_with_tag("canPickUp"))
      if (o->template get_component<typename ShopPlayer<ModeConstant>::Box>() != nullptr) {
        const glm::vec3 offset = o->position() - point;
        found.emplace_back(offset.x + offset.z, o->name());
      }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [distance, name] : found) names.push_back(std::move(name));
    return names;
  }
  std::string box(int product) { return this->product(product) + "Box"; }
};

}  // namespace sk::test
