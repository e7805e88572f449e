#pragma once
// The checkout counters of both modes in a small shop, and a customer who walks up to the
// counter, lays out its items and records what the counter asks of it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checkout/cash_counter.h"
#include "checkout/counter_customer.h"
#include "checkout/counter_item.h"
#include "checkout/payment_prop.h"
#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "core/price_record.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "platform/actors/actor_components.h"
#include "platform/actors/outline.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"

namespace sk::test {

/// Stands in for the customer behaviour: pays for `items` items, holds out `payment_prop`
/// when asked, and records each call as an event.
class RecordingCustomer : public Component, public CounterCustomer {
 public:
  static constexpr const char* kTypeName = "RecordingCustomer";
  int items = 0;
  ObjectRef payment_prop;
  std::vector<std::string> events;

  int items_to_pay_for() const override { return items; }
  void play_state(std::string_view state) override { events.emplace_back(state); }
  void show_payment_prop() override {
    events.emplace_back("show_payment_prop");
    if (GameObject* prop = payment_prop.get()) prop->set_active(true);
  }
  void resume_route() override { events.emplace_back("resume"); }
};

/// How a customer pays.
enum class Pays { cash, card };

/// Gtest type parameter carrying a mode.
template <Mode M>
struct InMode {
  static constexpr Mode kMode = M;
};

/// Runs `check(InMode<M>{})` for each mode, traced with the mode's name.
template <class Check>
void for_both_modes(Check&& check) {
  {
    SCOPED_TRACE("grocery");
    check(InMode<Mode::grocery>{});
  }
  {
    SCOPED_TRACE("electronics");
    check(InMode<Mode::electronics>{});
  }
}

/// The scene "CheckoutFixture" with the guide over and the player at the counter, unless a
/// test says otherwise.
template <Mode M>
class CheckoutShop {
 public:
  using Counter = CashCounterT<M>;
  static constexpr const char* kCounterPath =
      M == Mode::grocery ? "CheckoutCounter" : "CheckoutCounterElec";

  explicit CheckoutShop(bool guide_over = true, bool at_counter = true) {
    register_actor_components(game_.world().registry());
    if (guide_over) finish_guide(game_.store(), M);
    game_.store().set_int(keys().at_counter, at_counter ? 1 : 0);
    game_.load("CheckoutFixture");
    game_.run(0.1);
  }

  World& world() { return game_.world(); }
  Store& store() { return game_.store(); }
  void run(double seconds) { game_.run(seconds); }
  const StoredKeys& keys() const { return keys_for(M); }
  Counter& counter() { return *Counter::instance; }
  GameplayManager<M>& manager() { return *GameplayManager<M>::instance; }
  CustomerSpawnerT<M>& spawner() { return *CustomerSpawnerT<M>::instance; }
  float cash() { return store().get_float(keys().cash); }

  /// An object of the counter's template, by its path under the counter.
  GameObject& part(std::string_view path) {
    ObjectRef found = world().find(std::string(kCounterPath) + "/" + std::string(path));
    EXPECT_TRUE(found) << "no " << path << " under the counter";
    return *found;
  }
  WorldLabel& label(std::string_view path) {
    return *part(path).template get_component<WorldLabel>();
  }
  /// Taps a button of the cash panel ("Notes/Note5", "Coins/Coin25", "OK", "Reset").
  bool press(std::string_view button) {
    return part(std::string("CashPanel/") + std::string(button))
        .template get_component<Button>()
        ->click();
  }

  /// Sets the selling price of product `product`, as the price panel would.
  void set_price(float price, int product = 0) {
    GameObject& item = *counter().products.at(static_cast<std::size_t>(product)).root;
    price_record<M>(item.get_component<CounterItemT<M>>()->price_records)->selling_price = price;
  }

  /// A customer walks up, lays `items` items of `product` on the counter's spots and becomes
  /// the counter's current customer. It is listed with the spawner, as spawned customers are.
  RecordingCustomer& customer_arrives(int items, Pays pays = Pays::cash, int product = 0) {
    GameObject& root = world().create_object("Customer");
    root.set_tag("mainparent");
    GameObject& body = world().create_object("Body");
    body.set_tag("customer");
    body.set_parent(root.ref());
    auto& customer = body.add_component<RecordingCustomer>();
    customer.items = items;
    GameObject& prop = world().create_object(pays == Pays::cash ? "Cash" : "Card");
    prop.set_tag("cashreceive");
    prop.set_parent(body.ref());
    prop.add_component<PaymentPropT<M>>().pays_cash = pays == Pays::cash;
    prop.set_active(false);
    customer.payment_prop = prop.ref();
    spawner().customers.push_back(root.ref());

    items_on_counter.clear();
    const Prefab& product_item = counter().products.at(static_cast<std::size_t>(product));
    for (int i = 0; i < items; ++i) {
      const GameObject& spot = *counter().item_spots.at(static_cast<std::size_t>(i));
      items_on_counter.push_back(
          world().instantiate(product_item, spot.position(), spot.rotation()));
    }
    counter().current_customer = body.ref();
    return customer;
  }

  /// Taps the counter item `index` of the last customer, as the tap dispatch does.
  void tap_item(std::size_t index) {
    items_on_counter.at(index)->template get_component<CounterItemT<M>>()->dispatch_tap();
  }
  void tap_all_items() {
    for (std::size_t i = 0; i < items_on_counter.size(); ++i) tap_item(i);
  }
  /// Taps the payment prop the customer holds out.
  void tap_payment_prop(RecordingCustomer& customer) {
    customer.payment_prop->template get_component<PaymentPropT<M>>()->dispatch_tap();
  }
  /// A customer with `items` items at `price` each, scanned, paying with `pays`, whose
  /// payment entry is open.
  RecordingCustomer& customer_ready_to_pay(int items, float price, Pays pays) {
    set_price(price);
    RecordingCustomer& customer = customer_arrives(items, pays);
    tap_all_items();
    tap_payment_prop(customer);
    return customer;
  }

  /// Plays of a sound of the sound board.
  int plays(Ref<AudioSource> SoundBoard::*source) {
    return ((*SoundBoard::instance).*source)->play_count();
  }

  std::vector<ObjectRef> items_on_counter;

 private:
  GameWorld game_;
};

}  // namespace sk::test
