/*
 * Serves a customer from the first scan to the settled bill, acting through taps and panel clicks
 * and reading results back from the counter's labels and fields. Scanning comes first and yields
 * the total the bill is checked against; the payment tap then opens one of two panels, and that
 * choice decides between laying out change and typing the bill. The two halves can be called
 * separately, but only in that order. Whatever does not answer as expected ends in `stuck`.
 */
#include "app/player/till.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "core/money.h"
#include "core/price_record.h"

namespace sk::player {
namespace {
constexpr const char* kCashPanel = "CheckoutCounter/CashPanel";
constexpr const char* kCardPanel = "CheckoutCounter/CardPanel";
constexpr int kTapsBeforeStuck = 4;
constexpr double kTapAgainAfter = 0.3;
// Bill and prices are floating-point sums, so they are compared with this tolerance instead of for
// equality.
constexpr double kCent = 0.01;

/// The amount a till label shows, "Bill $ 12.30" read as typed: "12.30".
std::string typed(const std::string& text) {
  const std::optional<Cents> cents = amount_in(text);
  return cents ? format_cents(*cents) : std::string();
}
}  // namespace

template <Mode M>
double Till<M>::scan_items() {
  player().set_step("scanning the items");
  double prices = 0.0;
  std::vector<ObjectRef> priced;  // an item a tap missed is tapped again, not priced again
  std::vector<GameObject*> items = sight().items_on_counter();
  // Rounds 0 to 10 tap whatever is left, so an item gets up to eleven taps before the player is
  // stuck.
  for (int round = 0; !items.empty(); ++round) {
    if (round > 10) player().stuck("the items on the counter to take the scan");
    for (GameObject* item : items) {
      if (std::find(priced.begin(), priced.end(), item->ref()) == priced.end()) {
        priced.push_back(item->ref());
        if (const auto* i = item->get_component<CounterItemT<M>>())
          if (const auto* r = price_record<M>(i->price_records)) prices += r->selling_price;
      }
      hands_.tap(*item, "an item on the counter");
    }
    // Gives the taps time to take effect before the list is read again; what remains then is what
    // still needs a tap.
    player().run(0.1);
    items = sight().items_on_counter();
  }
  return prices;
}

// Values come from the button names times the group's unit in cents: "Note20" is 20 * 100 = 2000
// and "Coin25" is 25 * 1 = 25. Children whose name lacks the prefix are not money buttons and are
// skipped.
template <Mode M>
std::vector<std::pair<Cents, std::string>> Till<M>::money_buttons() {
  std::vector<std::pair<Cents, std::string>> buttons;
  for (const auto& [group, unit, prefix] :
       {std::tuple{"Notes", Cents{100}, "Note"}, std::tuple{"Coins", Cents{1}, "Coin"}}) {
    const std::string path = fmt::format("{}/{}", kCashPanel, group);
    for (const ObjectRef& b : player().require(path).children()) {
      // The face of each button says what it is worth: "Note20", "Coin25".
      const std::string& name = b->name();
      if (name.rfind(prefix, 0) != 0) continue;
      buttons.emplace_back(std::atoll(name.c_str() + std::string(prefix).size()) * unit,
                           path + "/" + name);
    }
  }
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  return buttons;
}

// Takes the largest piece that still fits, again and again, which needs the descending order of
// `money_buttons`. With buttons for 10, 5 and 1 and coins of 25 and 10, 1735 cents become 10, 5,
// 1, 1, 25 and 10. The `value > 0` test keeps a name without a number, which reads as 0, from
// looping for ever.
template <Mode M>
void Till<M>::lay_out(Cents cents) {
  for (const auto& [value, path] : money_buttons())
    while (value > 0 && cents >= value) {
      player().click(path);
      cents -= value;
    }
  if (cents != 0) player().stuck("notes and coins that make up the change");
}

template <Mode M>
void Till<M>::take_cash() {
  player().set_step("laying out the change");
  auto& counter = sight().counter();
  const WorldLabel* change = counter.change_due_label.get();
  const WorldLabel* given = counter.change_given_label.get();
  if (change == nullptr || given == nullptr) player().stuck("the change labels of the counter");
  const std::optional<Cents> shown = amount_in(change->text);
  if (!shown)
    player().stuck(fmt::format("an amount on the change label, which reads '{}'", change->text));
  const Cents due = *shown;
  // The laid-out change turns green when it is right; off by a cent, try the cents around it.
  for (const Cents off : {Cents{0}, Cents{1}, Cents{-1}}) {
    if (due + off < 0) continue;
    lay_out(due + off);
    if (given->color == CashCounterT<M>::kMatchColour) break;
    // Clicks add to what already lies there, so a wrong attempt is cleared before the next. The
    // matching attempt leaves the loop above this line and stays laid out for OK.
    player().click(std::string(kCashPanel) + "/Reset");
  }
  if (given->color != CashCounterT<M>::kMatchColour)
    player().stuck(fmt::format("the change {} turning green when laid out", change->text));
  player().click(std::string(kCashPanel) + "/OK");
}

template <Mode M>
void Till<M>::take_card() {
  player().set_step("typing the bill on the card terminal");
  const WorldLabel* bill = sight().counter().bill_label.get();
  if (bill == nullptr) player().stuck("the bill label of the counter");
  const std::string entry = typed(bill->text);
  if (entry.empty())
    player().stuck(fmt::format("an amount on the bill label, which reads '{}'", bill->text));
  // "12.30" presses Key1, Key2, KeyPoint, Key3 and Key0 in turn.
  for (const char c : entry)
    player().click(fmt::format("{}/Keys/{}", kCardPanel,
                               c == '.' ? std::string("KeyPoint") : fmt::format("Key{}", c)));
  player().click(std::string(kCardPanel) + "/OK");
  // The notice showing after OK means the terminal did not accept the entry.
  if (player().shown(std::string(kCardPanel) + "/Notice"))
    player().stuck(fmt::format("the card terminal to take the bill {}", bill->text));
}

template <Mode M>
bool Till<M>::open_payment() {
  auto& counter = sight().counter();
  const double prices = scan_items();
  player().set_step("waiting for the payment");
  player().wait_for([&] { return sight().payment_held_out() != nullptr; }, 5.0,
                    "the customer to hold out a payment");
  // The bill is what the scanned items sell for.
  if (std::abs(counter.bill - prices) >= kCent)
    player().stuck(
        fmt::format("a bill of {:.2f} for items selling at {:.2f}", counter.bill, prices));
  GameObject& prop = *sight().payment_held_out();
  // Kept from before the taps, so the message below can name what a tap at that place hits even if
  // the prop has moved or gone since.
  const glm::vec3 held_at = ShopSight<M>::centre(prop);
  auto panel_open = [&] {
    return Player::shown(counter.cash_panel) || Player::shown(counter.card_panel);
  };
  // Someone passing between may take a tap: tap again, as a player would.
  for (int tap = 0; tap < kTapsBeforeStuck && !panel_open(); ++tap) {
    if (tap > 0) player().run(kTapAgainAfter);
    hands_.tap(prop, "the payment the customer holds out");
    player().run_until(panel_open, kTapAgainAfter);
  }
  if (!panel_open())
    player().stuck(
        "the cash panel or the card terminal after taps on the payment; a tap lands on " +
        player().tap_lands_on(sight().ray_camera(), held_at));
  return Player::shown(counter.cash_panel);
}

// The order of reads matters: the items are counted before scanning empties the list, and the bill
// is copied before `finish_payment`, which waits for the counter to set it back to zero.
template <Mode M>
Served Till<M>::serve() {
  auto& counter = sight().counter();
  const int items = static_cast<int>(sight().items_on_counter().size());
  const bool cash = open_payment();
  const double bill = counter.bill;
  finish_payment(cash);
  return {bill, items, cash};
}

template <Mode M>
void Till<M>::finish_payment(bool cash) {
  if (cash)
    take_cash();
  else
    take_card();
  auto& counter = sight().counter();
  player().wait_for([&] { return counter.bill == 0.0f; }, 1.0, "the payment to complete");
}

template class Till<Mode::grocery>;
template class Till<Mode::electronics>;

}  // namespace sk::player
