#include "app/autopilot/shopkeeper.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "core/stored_days.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::autopilot {

// Later members take references to earlier ones, and members are initialised in the order of their
// declaration, so sight_, hands_ and laptop_ must be declared before the members that use them.
template <Mode M>
Shopkeeper<M>::Shopkeeper(Player& player, MoneyAudit& audit, ModeRecord& record)
    : player_(player),
      audit_(audit),
      record_(record),
      sight_(player),
      hands_(player, sight_, audit, record),
      till_(hands_, record),
      laptop_(hands_, record),
      stock_(hands_, laptop_, record) {}

template <Mode M>
ShopFound Shopkeeper<M>::look_round() {
  ShopFound found;
  found.seen = true;
  found.cash = dollars_of(sight_.cash());
  found.level = sight_.level();
  found.guide_over = !sight_.guide_running();
  for (const auto* shelf : sight_.shelves()) found.shelf_items.push_back(shelf->item_count);
  found.boxes = static_cast<int>(sight_.boxes_standing().size());
  return found;
}

template <Mode M>
void Shopkeeper<M>::serve_until(const std::function<bool()>& done) {
  double idle_since = player_.world().time();
  while (!done()) {
    hands_.clear_screen();
    if (sight_.at_counter()) {
      if (sight_.customer_waiting()) {
        player_.run(0.5);  // the customer lays out the last item
        till_.serve();
        idle_since = player_.world().time();
        continue;
      }
      if (stock_.work_waiting() || laptop_.hiring_due()) {
        hands_.leave_counter();
        continue;
      }
      if (!stock_.has_stock_coming_or_shelved())
        player_.stuck(
            fmt::format("stock to sell: the shelves are empty and the cash ({:.2f}) "
                        "buys no box",
                        dollars_of(sight_.cash())));
      if (player_.world().time() - idle_since > kCustomerWait)
        player_.stuck("a customer at the counter (" + sight_.describe_customers() + ")");
      player_.set_step("waiting at the counter");
      player_.run(0.25);
      continue;
    }
    if (laptop_.hire_when_allowed()) continue;
    if (stock_.work_once()) continue;
    hands_.take_counter();
  }
}

template <Mode M>
void Shopkeeper<M>::check_days_read() {
  // Each report read says what the store's accounts keep for its day, to the cent.
  const std::vector<DayFigures> kept = stored_accounts(player_.world().store(), M);
  for (const DayRecord& read : record_.days) {
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&](const DayFigures& d) { return d.day == read.day; });
    if (it == kept.end()) player_.stuck(fmt::format("day {} in the shop's accounts", read.day));
    if (it->customers != read.customers || it->takings != read.takings ||
        it->costs() != read.costs || it->profit() != read.profit)
      player_.stuck(fmt::format(
          "the accounts of day {} as its report showed them: the report read {} customers, "
          "takings {}, costs {}, profit {}; the accounts hold {}, {}, {}, {}",
          read.day, read.customers, format_cents(read.takings), format_cents(read.costs),
          format_cents(read.profit), it->customers, format_cents(it->takings),
          format_cents(it->costs()), format_cents(it->profit())));
  }
}

namespace {
// Adds the game time from its making to its end to a day's time in the shop: the day may end
// at home, stuck or stopped by a signal.
class TimeInShop {
 public:
  TimeInShop(const World& world, double& total)
      : world_(world), total_(total), from_(world.time()) {}
  ~TimeInShop() { total_ += world_.time() - from_; }
  TimeInShop(const TimeInShop&) = delete;
  TimeInShop& operator=(const TimeInShop&) = delete;

 private:
  const World& world_;
  double& total_;
  double from_;
};
}  // namespace

template <Mode M>
void Shopkeeper<M>::play(ShopGoal goal) {
  const TimeInShop timer(player_.world(), record_.shop_seconds);
  const int target = record_.served + goal.customers;
  const std::size_t days = record_.days.size() + static_cast<std::size_t>(std::max(0, goal.days));
  record_.played = true;
  // The first frame starts the scene's components: the shelves fill from the store, before any
  // customer comes back to take from them.
  player_.frame();
  if (!record_.found.seen) record_.found = look_round();
  player_.run(0.1);
  hands_.enter();
  if (auto off = audit_.open(M, sight_.cash())) player_.stuck(*off);
  if (sight_.guide_running()) {
    GuidePlayer<M>(hands_, till_, laptop_, record_).play();
  }
  if (goal.days > 0)
    serve_until([&] { return record_.days.size() >= days; });
  else
    serve_until([&] { return record_.served >= target; });
  check_days_read();
  hands_.pause_and("Home");
  // The shop runs on behind the loading screen, its customers still taking items: it is left
  // as the store has it once the menu comes. The boxes on the floor were saved with the tap.
  player_.set_step("going home");
  record_.left = look_round();
  std::vector<std::string> shelf_keys;
  for (const auto* shelf : sight_.shelves()) shelf_keys.push_back(shelf->count_key);
  const double leaving = player_.world().time();
  while (sight_.in_shop()) {
    if (player_.world().time() - leaving > kHomeLimit) player_.stuck("the main menu after home");
    player_.frame();
  }
  const Store& store = player_.world().store();
  const StoredKeys& k = keys_for(M);
  for (std::size_t i = 0; i < shelf_keys.size(); ++i)
    record_.left.shelf_items[i] = store.get_int(shelf_keys[i]);
  record_.left.cash = dollars_of(Wallet(player_.world(), M).cash());
  record_.left.level = store.get_int(k.level, kFirstRunLevel);
}

template class Shopkeeper<Mode::grocery>;
template class Shopkeeper<Mode::electronics>;

}  // namespace sk::autopilot
