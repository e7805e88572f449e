#pragma once
// The player at the till of a shipped gameplay scene: stock on a shelf and the shop open, the
// player takes the counter with a tap, a real customer walks in and lays out its items, and
// the player scans them, takes the payment and lays out change or types the bill, all through
// taps and the panels' buttons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "core/money.h"
#include "core/price_record.h"
#include "customers/customer_agent.h"
#include "customers/customer_spawner.h"
#include "interaction/shop_player.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/text.h"

namespace sk::test {

enum class Pays { cash, card };

template <class ModeConstant>
class TillPlayer : public ShopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Counter = CashCounterT<kMode>;
  using Spawner = CustomerSpawnerT<kMode>;
  using Agent = CustomerAgentT<kMode>;
  using Item = CounterItemT<kMode>;
  using Prop = PaymentPropT<kMode>;

  Counter& counter() { return *Counter::instance; }
  Spawner& spawner() { return *Spawner::instance; }
  /// The price record of product `product` that the scene's items bill.
  PriceRecordT<kMode>& record(int product) {
    return *price_record<kMode>(
        this->manager().price_records.at(static_cast<std::size_t>(product)));
  }

  bool run_until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += this->kFrame) {
      if (done()) return true;
      this->frame();
    }
    return done();
  }
  /// Every customer template pays the same way, so the test knows which panel to expect.
  void all_customers_pay(Pays pays) {
    for (const Prefab& customer : spawner().customer_templates)
      for (Prop* prop : all_in<Prop>(*customer.root)) prop->pays_cash = pays == Pays::cash;
  }
  template <class C>
  static std::vector<C*> all_in(GameObject& root) {
    std::vector<C*> found;
    if (C* c = root.get_component<C>()) found.push_back(c);
    for (const ObjectRef& child : root.children())
      for (C* c : all_in<C>(*child)) found.push_back(c);
    return found;
  }
  std::vector<GameObject*> items_on_counter() {
    std::vector<GameObject*> items;
    for (const ObjectRef& o : this->world().find_all_with_tag("PurchaseFruit"))
      if (o->template get_component<Item>() != nullptr) items.push_back(o.get());
    return items;
  }
  GameObject& button(const std::string& path) {
    ObjectRef found = counter().game_object().find_child(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  void click(const std::string& path) {
    EXPECT_TRUE(button(path).template get_component<Button>()->click()) << path;
  }
  /// The text of a label of the counter ("BillLabel", "ChangeLabel", "GivenLabel").
  WorldLabel& label(const std::string& path) {
    return *button(path).template get_component<WorldLabel>();
  }
  /// The amount a label shows after its caption, as typed: "Bill $ 12.30" gives "12.30".
  static std::string amount_shown(const WorldLabel& label) {
    const std::optional<Cents> cents = amount_in(label.text);
    EXPECT_TRUE(cents) << label.text;
    return format_cents(cents.value_or(0));
  }

  /// Lays out `change` with the fewest notes and coins, pressing their buttons; `before_last`
  /// runs just before the last one.
  void give_change(float change, const std::function<void()>& before_last = {}) {
    int cents = static_cast<int>(std::lround(change * 100.0f));
    const std::pair<int, const char*> money[] = {
        {5000, "CashPanel/Notes/Note50"}, {2000, "CashPanel/Notes/Note20"},
        {1000, "CashPanel/Notes/Note10"}, {500, "CashPanel/Notes/Note5"},
        {100, "CashPanel/Notes/Note1"},   {50, "CashPanel/Coins/Coin50"},
        {25, "CashPanel/Coins/Coin25"},   {10, "CashPanel/Coins/Coin10"},
        {5, "CashPanel/Coins/Coin5"},     {1, "CashPanel/Coins/Coin1"}};
    for (const auto& [value, path] : money)
      while (cents >= value) {
        cents -= value;
        if (cents == 0 && before_last) before_last();
        click(path);
      }
  }
  /// Types `entry` on the card terminal's keypad, key by key.
  void type_on_keypad(const std::string& entry) {
    for (const char c : entry)
      click(c == '.' ? "CardPanel/Keys/KeyPoint" : std::string("CardPanel/Keys/Key") + c);
  }
  /// Types `bill` on the card terminal's keypad, two decimals.
  void type_bill(float bill) { type_on_keypad(fmt::format("{:.2f}", bill)); }

  /// An earlier run left the shop open with `items` items of product 0 on the first shelf;
  /// the customer templates, loaded with that run, are set to pay one way (and, with
  /// `items_each`, to take that many items from a shelf of fewer than three) before this run
  /// opens. The player walks up behind the counter and takes it with a tap.
  void open_shop_and_take_the_counter(Pays pays, int items, int items_each = 0) {
    this->open(true);
    all_customers_pay(pays);
    if (items_each > 0)
      for (const Prefab& customer : spawner().customer_templates)
        for (Agent* agent : all_in<Agent>(*customer.root))
          agent->most_items_to_take = items_each - 1;
    this->store().set_string(this->keys().shop_open, "true");
    this->store().set_int(this->shelf(0).count_key, items);
    this->store().set_string(this->shelf(0).product_key, this->product(0));
    this->open(true);

    GameObject& till = counter().game_object();
    const glm::vec3 c = this->centre(till);
    this->look(c + glm::vec3(0, 1.1f, 2.0f), c);
    this->tap(till);
    ASSERT_EQ(this->store().get_int(this->keys().at_counter), 1) << "the counter was not taken";
  }
  /// The spawner calls a customer, who takes items from the shelf and lays them out on the
  /// counter. Null when none came.
  ObjectRef customer_at_the_counter() {
    if (!run_until([&] { return !spawner().customers.empty(); }, 15.0)) return {};
    const ObjectRef customer = spawner().customers.front();
    if (!run_until([&] { return !items_on_counter().empty() && counter().current_customer; }, 90.0))
      return {};
    this->run(0.5);
    return customer;
  }
  /// Taps the payment the customer holds out.
  void tap_payment(const ObjectRef& customer) {
    Agent* agent = all_in<Agent>(*customer).front();
    GameObject& prop = *agent->payment_props.at(static_cast<std::size_t>(counter().payment_method));
    ASSERT_TRUE(prop.active_in_hierarchy()) << "no payment held out";
    this->tap(prop);
  }
  /// The customer who paid is off the spawner's list.
  bool paid_and_off_the_list(const ObjectRef& customer) {
    const auto& waiting = spawner().customers;
    return std::find(waiting.begin(), waiting.end(), customer) == waiting.end();
  }
};

}  // namespace sk::test
