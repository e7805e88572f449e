/*
 * Orders boxes, changes the staff and hurries a delivery by pressing the buttons a person would.
 * An order, a staff change and a look at the offers each begin with open_store, which walks to the
 * laptop and taps it, and each waits for the store panel to go before returning, so the next
 * errand finds the store closed. A step that fails or takes too long ends in the player's stuck,
 * which throws, so later lines may count on the earlier ones having worked.
 */
#include "app/player/laptop.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "core/money.h"
#include "platform/runtime/ui/text.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/order_store.h"

namespace sk::player {
namespace {
constexpr const char* kStorePanel = "OrderStore/StorePanel";
constexpr const char* kSpeedUp = "OrderStore/DeliveryTimer/SpeedUp";
constexpr const char* kStaffPanel = "OrderStore/StaffPanel";

/// The staff page's button for `role`: "OrderStore/StaffPanel/HireCashier".
std::string staff_button(StaffRole role, bool hire) {
  return fmt::format("{}/{}{}", kStaffPanel, hire ? "Hire" : "LetGo",
                     role == StaffRole::cashier ? "Cashier" : "Restocker");
}
}  // namespace

template <Mode M>
std::string Laptop<M>::line_path(int product) {
  return fmt::format("{}/Lines/{}", kStorePanel,
                     profile_of(M).products[static_cast<std::size_t>(product)]);
}

// Empty also stands for an object without a Text component. The shown check comes first because
// require finds hidden objects too.
template <Mode M>
std::string Laptop<M>::shown_text(const std::string& path) {
  if (!player().shown(path)) return "";
  const auto* text = player().require(path).template get_component<Text>();
  return text != nullptr ? text->text : "";
}

template <Mode M>
typename Laptop<M>::LineSays Laptop<M>::line_says(int product) {
  const std::string line = line_path(product);
  return {shown_text(line + "/Contents"), shown_text(line + "/BoxPrice"),
          shown_text(line + "/UnitPrice")};
}

template <Mode M>
std::string Laptop<M>::store_says_arrival() {
  return shown_text(std::string(kStorePanel) + "/Arrival");
}

template <Mode M>
std::string Laptop<M>::timer_says_arrival() {
  return shown_text("OrderStore/DeliveryTimer/Arrival");
}

// Taken from the line's component, not from its shown text, so it does not need the store to be
// open.
template <Mode M>
float Laptop<M>::box_cost(int product) {
  const auto* line = player().require(line_path(product)).template get_component<CartLineT<M>>();
  if (line == nullptr) player().stuck(fmt::format("the store's line for product {}", product));
  return line->box_price;
}

template <Mode M>
void Laptop<M>::open_store() {
  GameObject& laptop = player().require("OrderStore/Laptop");
  hands_.look_or_stuck(laptop, ShopHands<M>::kReach - 0.6f, "the laptop");
  hands_.tap(laptop, "the laptop");
  player().wait_for([&] { return player().shown(kStorePanel); }, 1.0, "the laptop's store to open");
}

template <Mode M>
double Laptop<M>::order(const std::array<int, 3>& boxes) {
  open_store();

  double cost = 0.0;
  int count = 0;
  for (int p = 0; p < 3; ++p) {
    const int n = boxes[static_cast<std::size_t>(p)];
    if (n <= 0) continue;
    // AddToCart puts in the first box and Plus each further one: {2, 0, 1} presses AddToCart and
    // one Plus for product 0, skips product 1, and presses AddToCart alone for product 2.
    player().click(line_path(p) + "/AddToCart");
    for (int more = 1; more < n; ++more) player().click(line_path(p) + "/Plus");
    cost += static_cast<double>(n) * box_cost(p);
    count += n;
  }
  // Compared before Buy, while nothing is paid yet: boxes already in the cart would make the
  // totals differ. Both sides are in Cents, so tiny float errors in `cost` do not count.
  const Cents owed = sight().order_store().unpaid_total();
  if (owed != cents_of(cost))
    player().stuck(fmt::format("a cart of {} boxes at {:.2f}, but the store asks {}", count, cost,
                               format_cents(owed)));
  player().click(std::string(kStorePanel) + "/Buy");
  player().wait_for([&] { return !player().shown(kStorePanel); }, 1.0,
                    "the store to take the order and close");
  return cost;
}

template <Mode M>
std::string Laptop<M>::staff(StaffRole role, bool hire) {
  player().set_step(fmt::format("{} the {}", hire ? "hiring" : "letting go", role_name(role)));
  open_store();
  player().click(std::string(kStorePanel) + "/Tabs/Staff");
  player().wait_for([&] { return player().shown(kStaffPanel); }, 1.0, "the staff page");
  player().click(staff_button(role, hire));
  // Read before Back, as shown_text gives an empty string once the staff page is hidden.
  const std::string said = shown_text(std::string(kStaffPanel) + "/Notice");
  player().click(std::string(kStaffPanel) + "/Back");
  player().click(std::string(kStorePanel) + "/Close");
  player().wait_for([&] { return !player().shown(kStorePanel); }, 1.0, "the store to close");
  return said;
}

template <Mode M>
std::optional<Cents> Laptop<M>::offers(StaffRole role) {
  player().set_step(fmt::format("seeing whether the laptop offers a {}", role_name(role)));
  open_store();
  player().click(std::string(kStorePanel) + "/Tabs/Staff");
  player().wait_for([&] { return player().shown(kStaffPanel); }, 1.0, "the staff page");
  std::optional<Cents> offered;
  // An offer is a hire button that could be pressed now; it is only looked at, so nobody is hired
  // here.
  if (player().reachable(staff_button(role, true))) {
    // "Cashier: serves the till. $ 30.00 a day": the amount before " a day".
    const std::string line = shown_text(fmt::format(
        "{}/{}Line", kStaffPanel, role == StaffRole::cashier ? "Cashier" : "Restocker"));
    offered = amount_in(std::string_view(line).substr(0, line.find(" a day")));
  }
  player().click(std::string(kStaffPanel) + "/Back");
  player().click(std::string(kStorePanel) + "/Close");
  player().wait_for([&] { return !player().shown(kStorePanel); }, 1.0, "the store to close");
  return offered;
}

template <Mode M>
bool Laptop<M>::speed_up() {
  if (!player().reachable(kSpeedUp)) return false;
  if (sight().energy() < DeliveryTimerT<M>::kSpeedUpEnergy) return false;
  player().set_step("speeding up the delivery");
  // Kept so the wait below can see the spending: a press that leaves the energy where it was ends
  // in stuck, not in false.
  const float before = sight().energy();
  player().click(kSpeedUp);
  player().wait_for([&] { return sight().energy() < before; }, 1.0, "the energy spent on speed");
  return true;
}

template class Laptop<Mode::grocery>;
template class Laptop<Mode::electronics>;

}  // namespace sk::player
