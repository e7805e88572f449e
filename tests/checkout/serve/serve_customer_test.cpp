// A day at the till, played through the same input path a player uses: stock on a shelf and
// the shop open, a customer walks in, takes items and lays them on the counter; the player
// takes the counter with a tap, scans each item where the counter camera shows it, taps the
// payment the customer holds out and is paid in cash (notes and coins) or by card (keypad).
#include <cmath>

#include "checkout/cash_counter.h"
#include "checkout/payment_prop.h"
#include "customers/customer_agent.h"
#include "customers/customer_spawner.h"
#include "interaction/item_motion_counter_item.h"
#include "interaction/shop_player.h"
#include "platform/runtime/ui/button.h"

namespace sk::test {
namespace {

enum class Pays { cash, card };

template <class ModeConstant>
class ServeCustomer : public ShopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Counter = CashCounterT<kMode>;
  using Spawner = CustomerSpawnerT<kMode>;
  using Agent = CustomerAgentT<kMode>;
  using Item = CounterItemT<kMode>;
  using Prop = PaymentPropT<kMode>;

  Counter& counter() { return *Counter::Inst; }
  Spawner& spawner() { return *Spawner::Instanced; }

  bool run_until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += this->kFrame) {
      if (done()) return true;
      this->frame();
    }
    return done();
  }
  /// Every customer template pays the same way, so the test knows which panel to expect.
  void all_customers_pay(Pays pays) {
    for (const Prefab& customer : spawner().Customers_)
      for (Prop* prop : all_in<Prop>(*customer.root)) prop->cardorcash = pays == Pays::cash;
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

  /// Lays out `change` with the fewest notes and coins, pressing their buttons.
  void give_change(float change) {
    int cents = static_cast<int>(std::lround(change * 100.0f));
    const std::pair<int, const char*> money[] = {
        {5000, "CashPanel/Notes/Note50"}, {2000, "CashPanel/Notes/Note20"},
        {1000, "CashPanel/Notes/Note10"}, {500, "CashPanel/Notes/Note5"},
        {100, "CashPanel/Notes/Note1"},   {50, "CashPanel/Coins/Coin50"},
        {25, "CashPanel/Coins/Coin25"},   {10, "CashPanel/Coins/Coin10"},
        {5, "CashPanel/Coins/Coin5"},     {1, "CashPanel/Coins/Coin1"}};
    for (const auto& [value, path] : money)
      while (cents >= value) {
        click(path);
        cents -= value;
      }
  }
  /// Types `bill` on the card terminal's keypad, two decimals.
  void type_bill(float bill) {
    for (const char c : fmt::format("{:.2f}", bill))
      click(c == '.' ? "CardPanel/Keys/KeyPoint" : std::string("CardPanel/Keys/Key") + c);
  }

  void serve_one_customer(Pays pays) {
    // An earlier run left the shop open with twelve items on the first shelf; the customer
    // templates, loaded with that run, are set to pay one way before this run opens.
    this->open(true);
    all_customers_pay(pays);
    this->store().set_string(this->keys().shopopen, "true");
    this->store().set_int(this->shelf(0).PlayerPref_Name, 12);
    this->store().set_string(this->shelf(0).Product_Name, this->product(0));
    this->open(true);
    const float cash_before = this->store().get_float(this->keys().Totalcash);

    // The player walks up behind the counter and takes it with a tap.
    GameObject& till = counter().game_object();
    const glm::vec3 c = this->centre(till);
    this->look(c + glm::vec3(0, 1.1f, 2.0f), c);
    this->tap(till);
    ASSERT_EQ(this->store().get_int(this->keys().checkInCounter), 1) << "the counter was not taken";

    // The spawner calls a customer, who takes items from the shelf and lays them out.
    ASSERT_TRUE(run_until([&] { return !spawner().totalcustomers.empty(); }, 15.0));
    const ObjectRef customer = spawner().totalcustomers.front();
    ASSERT_TRUE(
        run_until([&] { return !items_on_counter().empty() && counter().currentcustomer; }, 90.0))
        << "the customer never reached the counter";
    this->run(0.5);
    const std::vector<GameObject*> items = items_on_counter();
    EXPECT_LT(this->shelf(0).saveobjects, 12) << "the items came off the shelf";

    // Each item is scanned by a tap where the counter camera shows it.
    for (GameObject* item : items) this->tap(*item);
    const float bill = counter().totalbill_;
    ASSERT_GT(bill, 0.0f);
    EXPECT_EQ(counter().placeproducts_billcounter, static_cast<int>(items.size()));

    // The scanned items glide into the bag and are gone a second later.
    this->run(1.2);
    EXPECT_TRUE(items_on_counter().empty());

    // The customer holds out its payment; a tap on it opens the cash panel or the terminal.
    Agent* agent = all_in<Agent>(*customer).front();
    GameObject& prop = *agent->Buyways.at(static_cast<std::size_t>(counter().randompayment_method));
    ASSERT_TRUE(prop.active_in_hierarchy()) << "no payment held out";
    this->tap(prop);
    if (pays == Pays::cash) {
      ASSERT_TRUE(counter().CashPaymentPanel->active_self());
      give_change(counter().change);
      click("CashPanel/OK");
    } else {
      ASSERT_TRUE(counter().CardPaymentPanel->active_self());
      type_bill(bill);
      click("CardPanel/OK");
    }
    EXPECT_FLOAT_EQ(this->store().get_float(this->keys().Totalcash), cash_before + bill);
    EXPECT_TRUE(std::find(spawner().totalcustomers.begin(), spawner().totalcustomers.end(),
                          customer) == spawner().totalcustomers.end())
        << "the customer who paid leaves the list";

    // The customer walks out and is gone; the spawner is asked for more and sends one.
    ASSERT_TRUE(run_until([&] { return !customer; }, 60.0)) << "the customer never left";
    EXPECT_TRUE(run_until([&] { return !spawner().totalcustomers.empty(); }, 15.0))
        << "no more customers came";
  }
};
TYPED_TEST_SUITE(ServeCustomer, Modes);

TYPED_TEST(ServeCustomer, ACashPaymentWithNotesAndCoinsEarnsExactlyTheBill) {
  this->serve_one_customer(Pays::cash);
}

TYPED_TEST(ServeCustomer, ACardPaymentOnTheKeypadEarnsExactlyTheBill) {
  this->serve_one_customer(Pays::card);
}

}  // namespace
}  // namespace sk::test
