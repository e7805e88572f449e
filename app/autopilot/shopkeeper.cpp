#include "app/autopilot/shopkeeper.h"

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::autopilot {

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
void Shopkeeper<M>::note_what_is_found() {
  ShopFound& found = record_.found;
  if (found.seen) return;
  found.seen = true;
  found.cash = sight_.cash();
  found.level = sight_.level();
  found.guide_over = !sight_.guide_running();
  for (const auto* shelf : sight_.shelves()) found.shelf_items.push_back(shelf->saveobjects);
  found.boxes = static_cast<int>(sight_.boxes_standing().size());
}

template <Mode M>
void Shopkeeper<M>::serve_until(int served) {
  double idle_since = player_.world().time();
  while (record_.served < served) {
    hands_.clear_screen();
    if (sight_.at_counter()) {
      if (sight_.customer_waiting()) {
        player_.run(0.5);  // the customer lays out the last item
        till_.serve();
        idle_since = player_.world().time();
        continue;
      }
      if (stock_.work_waiting()) {
        hands_.leave_counter();
        continue;
      }
      if (!stock_.has_stock_coming_or_shelved())
        player_.stuck(
            fmt::format("stock to sell: the shelves are empty and the cash ({:.2f}) "
                        "buys no box",
                        sight_.cash()));
      if (player_.world().time() - idle_since > kCustomerWait)
        player_.stuck("a customer at the counter (" + sight_.describe_customers() + ")");
      player_.set_step("waiting at the counter");
      player_.run(0.25);
      continue;
    }
    if (stock_.work_once()) continue;
    hands_.take_counter();
  }
}

template <Mode M>
void Shopkeeper<M>::play(int customers) {
  const double arrived = player_.world().time();
  const int target = record_.served + customers;
  record_.played = true;
  hands_.enter();
  note_what_is_found();
  if (auto off = audit_.open(M, sight_.cash())) player_.stuck(*off);
  if (sight_.guide_running()) {
    GuidePlayer<M>(hands_, till_, laptop_, record_).play();
  }
  serve_until(target);
  hands_.pause_and("Home");
  record_.cash = sight_.cash();
  record_.level = sight_.level();
  record_.level_tenths = sight_.level_tenths();
  record_.shop_seconds += player_.world().time() - arrived;
}

template class Shopkeeper<Mode::grocery>;
template class Shopkeeper<Mode::electronics>;

}  // namespace sk::autopilot
