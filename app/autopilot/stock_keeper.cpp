#include "app/autopilot/stock_keeper.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "stock/delivery_box.h"
#include "stock/delivery_timer.h"
#include "stock/shelf_manager.h"

namespace sk::autopilot {
namespace {
/// A speed-up is used on about one delivery in three, while there is energy for it.
constexpr int kSpeedUpOneIn = 3;
}  // namespace

template <Mode M>
StockKeeper<M>::StockKeeper(ShopHands<M>& hands, Laptop<M>& laptop, ModeRecord& record)
    : hands_(hands), laptop_(laptop), record_(record) {
  // Each product sells between 5 % under and 15 % over its market price, as the seed says.
  for (float& m : markup_) m = hands_.player().choices().range(0.95f, 1.15f);
}

template <Mode M>
float StockKeeper<M>::markup(int product) {
  return markup_[static_cast<std::size_t>(product)];
}

template <Mode M>
int StockKeeper<M>::shelved_items() {
  int items = 0;
  for (const auto* shelf : hands_.sight().shelves()) items += shelf->item_count;
  return items;
}

template <Mode M>
bool StockKeeper<M>::has_stock_coming_or_shelved() {
  auto& sight = hands_.sight();
  return shelved_items() > 0 || sight.order_on_its_way() || !sight.boxes_standing().empty() ||
         sight.held_box() != nullptr;
}

template <Mode M>
bool StockKeeper<M>::box_to_shelve() {
  auto& sight = hands_.sight();
  if (sight.held_box() != nullptr) return true;
  // A restocker at work shelves the boxes and throws them away.
  if (sight.staff_at_work(StaffRole::restocker)) return false;
  for (const auto* box : sight.boxes_standing()) {
    if (ShopSight<M>::items_in(*box) <= 0) return true;  // an empty one goes into the bin
    for (const auto* shelf : sight.shelves())
      if (ShopSight<M>::room_on(*shelf) > 0 &&
          (shelf->item_count == 0 || shelf->product_on_shelf == box->product_name))
        return true;
  }
  return false;
}

template <Mode M>
void StockKeeper<M>::shelve_box() {
  auto& sight = hands_.sight();
  auto* box = sight.held_box();
  if (box == nullptr) box = &hands_.pick_up_nearest_box();
  hands_.open_lid();
  const std::string product = box->product_name;
  // Shelves already holding the product first, the fullest first, then empty ones.
  for (int pass = 0; pass < 2 && ShopSight<M>::items_in(*box) > 0; ++pass) {
    std::vector<ShelfManagerT<M>*> shelves;
    for (auto* shelf : sight.shelves())
      if (ShopSight<M>::room_on(*shelf) > 0 &&
          (pass == 0 ? shelf->item_count > 0 && shelf->product_on_shelf == product
                     : shelf->item_count == 0))
        shelves.push_back(shelf);
    std::stable_sort(shelves.begin(), shelves.end(),
                     [](const auto* a, const auto* b) { return a->item_count > b->item_count; });
    for (auto* shelf : shelves) {
      if (ShopSight<M>::items_in(*box) <= 0) break;
      if (ShopSight<M>::room_on(*shelf) <= 0) continue;
      hands_.fill_shelf(*shelf);
    }
  }
  if (ShopSight<M>::items_in(*box) <= 0) {
    hands_.throw_into_bin();
    ++record_.boxes_shelved;
    return;
  }
  // No room left for the rest: the box goes down on the floor by the delivery point.
  hands_.player().set_step("putting a box down");
  GameObject& point = hands_.player().require("OrderStore/DeliveryPoint");
  const glm::vec3 at = point.position();
  hands_.walker().walk_to(at + glm::vec3(2.5f, 0.0f, 2.5f), hands_.floor(), "the delivery point");
  hands_.walker().look_at(at + glm::vec3(0.0f, 0.3f, 0.0f));
  hands_.player().wait_for([&] { return hands_.player().reachable("HUD/Throw"); }, 2.0,
                           "the throw key");
  hands_.player().press_key("HUD/Throw");
  hands_.player().run(2.0);
}

template <Mode M>
std::array<int, 3> StockKeeper<M>::order_wanted(bool* short_of_cash) {
  std::array<int, 3> boxes{0, 0, 0};
  if (short_of_cash != nullptr) *short_of_cash = false;
  auto& sight = hands_.sight();
  if (sight.order_on_its_way() || !sight.boxes_standing().empty() || sight.held_box() != nullptr)
    return boxes;
  const auto& shelves = sight.shelves();
  const bool a_shelf_empty =
      std::any_of(shelves.begin(), shelves.end(), [](const auto* s) { return s->item_count == 0; });
  if (shelved_items() > kLowStock && !a_shelf_empty) return boxes;

  // Room per product: what its shelves can take, and the empty shelves, one box each.
  std::array<int, 3> room{0, 0, 0};
  std::array<int, 3> stock{0, 0, 0};
  int empty_shelves = 0;
  for (const auto* s : shelves) {
    const int p = ShopSight<M>::product(s->product_on_shelf);
    if (s->item_count == 0 || p < 0) {
      ++empty_shelves;
      continue;
    }
    room[static_cast<std::size_t>(p)] += ShopSight<M>::room_on(*s);
    stock[static_cast<std::size_t>(p)] += s->item_count;
  }
  double cash = dollars_of(sight.cash());
  int total = 0;
  const int most = 1 + hands_.player().choices().range(0, kMostBoxes);
  while (total < most) {
    // The product the shop holds least of, among those a box fits; ties go to the seed.
    int best = -1;
    for (int p = 0; p < 3; ++p) {
      const auto i = static_cast<std::size_t>(p);
      const bool fits = room[i] >= kBoxItems || empty_shelves > 0;
      if (!fits || boxes[i] >= 2 || laptop_.box_cost(p) > cash) continue;
      if (best < 0 || stock[i] < stock[static_cast<std::size_t>(best)] ||
          (stock[i] == stock[static_cast<std::size_t>(best)] &&
           hands_.player().choices().range(0, 2) == 0))
        best = p;
    }
    if (best < 0) {
      // Stock fits but none of it can be paid for.
      if (total == 0 && short_of_cash != nullptr)
        for (int p = 0; p < 3; ++p)
          if (room[static_cast<std::size_t>(p)] >= kBoxItems || empty_shelves > 0)
            *short_of_cash = true;
      break;
    }
    const auto b = static_cast<std::size_t>(best);
    if (room[b] >= kBoxItems)
      room[b] -= kBoxItems;
    else
      --empty_shelves;  // an empty shelf is taken for it
    stock[b] += kBoxItems;
    cash -= laptop_.box_cost(best);
    ++boxes[b];
    ++total;
  }
  return boxes;
}

template <Mode M>
bool StockKeeper<M>::price_wanted(int* shelf_index) {
  const auto& shelves = hands_.sight().shelves();
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    const auto* s = shelves[i];
    const int p = ShopSight<M>::product(s->product_on_shelf);
    if (s->item_count == 0 || p < 0 || !Player::shown(s->price_label)) continue;
    const auto& price = price_[static_cast<std::size_t>(p)];
    const WorldLabel* label = s->price_text.get();
    if (!price || (label != nullptr && label->text != format_price_label(*price))) {
      *shelf_index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

template <Mode M>
bool StockKeeper<M>::work_waiting() {
  int shelf = 0;
  bool short_of_cash = false;
  const std::array<int, 3> order = order_wanted(&short_of_cash);
  return box_to_shelve() || order[0] + order[1] + order[2] > 0 || price_wanted(&shelf) ||
         !hands_.sight().manager().shop_open() ||
         (short_of_cash && hands_.player().reachable("VideoRewards/Cash"));
}

template <Mode M>
bool StockKeeper<M>::work_once() {
  hands_.clear_screen();
  if (box_to_shelve()) {
    shelve_box();
    return true;
  }
  int shelf = 0;
  if (price_wanted(&shelf)) {
    auto* s = hands_.sight().shelves()[static_cast<std::size_t>(shelf)];
    const int p = ShopSight<M>::product(s->product_on_shelf);
    if (const std::optional<float> set = hands_.set_price(*s, markup(p)))
      price_[static_cast<std::size_t>(p)] = *set;
    return true;
  }
  bool short_of_cash = false;
  const std::array<int, 3> order = order_wanted(&short_of_cash);
  if (order[0] + order[1] + order[2] > 0) {
    laptop_.order(order);
    if (hands_.player().choices().range(0, kSpeedUpOneIn) == 0) {
      // Short of energy for it, a video gives some, where the shop offers one.
      if (hands_.sight().energy() < DeliveryTimerT<M>::kSpeedUpEnergy)
        hands_.watch_video_for_energy();
      laptop_.speed_up();
    }
    return true;
  }
  // The shelves run low and the cash buys no box: a video for cash, where the shop offers one.
  if (short_of_cash && hands_.watch_video_for_cash()) return true;
  if (!hands_.sight().manager().shop_open()) {
    // A day's report up over the closed sign is read first: its button opens the next day.
    hands_.clear_screen();
    if (hands_.sight().manager().shop_open()) return true;
    hands_.tap_sign();
    hands_.player().wait_for([&] { return hands_.sight().manager().shop_open(); }, 1.0,
                             "the sign to open the shop");
    return true;
  }
  return false;
}

template class StockKeeper<Mode::grocery>;
template class StockKeeper<Mode::electronics>;

}  // namespace sk::autopilot
