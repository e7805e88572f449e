/*
 * Runs the laptop's order from cart to delivery. Boxes join through `add_box`, which grows the
 * list and the total together; `buy` charges the part not yet paid, keeps the order in the store
 * and activates the timer object; `clear` empties everything after arrival. Two sums carry the
 * state, `order_total_` for every box on the list and `paid_` for what was charged, and their
 * difference is what the player owes. After the guide, `start` rebuilds list, sums and countdown
 * from the store.
 */
#include "stock/order_store.h"

#include <algorithm>

#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/money.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "monetisation/ad_manager.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/order_in_transit.h"

namespace sk {
namespace {
// Does nothing when the reference leads to no object, so a scene may leave the button unset.
template <class T>
void set_interactable(const Ref<T>& button, bool interactable) {
  if (T* b = button.get()) b->interactable = interactable;
}
}  // namespace

// Sets `instance` here rather than in `start`, so the store can be found before it has restored
// any order.
template <Mode M>
void OrderStoreT<M>::awake() {
  instance = Ref<OrderStoreT>(this);
}

template <Mode M>
void OrderStoreT<M>::start() {
  // Before any order, the store's page already says where bought boxes land.
  if (DeliveryTimerT<M>* timer = delivery_timer()) timer->show_arrival();
  // During the guide nothing is kept: leaving starts the guide and its order over.
  if (world().store().get_int(keys_for(M).guide_over) == 1) restore_order_in_transit();
}

// Null both when no timer object is set and when that object has no timer component; callers must
// check.
template <Mode M>
DeliveryTimerT<M>* OrderStoreT<M>::delivery_timer() const {
  GameObject* holder = delivery_timer_object.get();
  return holder != nullptr ? holder->get_component<DeliveryTimerT<M>>() : nullptr;
}

// Replays the stored box names through `add_box`, so list, total and shown text are built just as
// the cart lines build them. The price is the one the line has now, not the one once paid.
template <Mode M>
void OrderStoreT<M>::restore_order_in_transit() {
  using Timer = DeliveryTimerT<M>;
  Store& store = world().store();
  Timer* timer = delivery_timer();
  if (timer == nullptr) return;  // no delivery in this scene; the stored order waits
  std::vector<std::string> known;
  // Lines without a live reference or a box template add no name, so a stored box that no line
  // sells counts as unknown.
  for (const auto& line : cart_lines)
    if (const CartLineT<M>* l = line.get(); l != nullptr && l->box_template)
      known.push_back(l->box_template.name);
  // No countdown is ever longer than the scene's first one or a full one.
  const float longest = std::max(Timer::kDeliverySeconds, timer->seconds_remaining);
  const OrderInTransit order =
      read_order_in_transit(store, M, known, longest, Timer::kDeliverySeconds);

  for (const std::string& name : order.boxes)
    for (const auto& line : cart_lines)
      if (const CartLineT<M>* l = line.get(); l != nullptr && l->box_template.name == name) {
        add_box(l->box_template, l->box_price);
        // One stored name stands for one box. Without the break, two lines sharing a template
        // would add it twice.
        break;
      }
  if (order.dropped_something) {
    // Keep only what was good, so the next start does not meet the bad values again.
    if (boxes_in_cart.empty())
      forget_order_in_transit(store, M);
    else
      store_order_in_transit(store, M, boxes_in_cart, order.seconds_left);
  }
  // With both sums equal `unpaid_total` is 0, so the restored boxes are not charged again, even if
  // their price has changed since.
  paid_ = order_total_;  // what a previous run sent on its way was paid then
  if (boxes_in_cart.empty()) return;
  Log::info(fmt::format("{}: {} paid boxes are on their way, {} seconds left", kTypeName,
                        boxes_in_cart.size(), order.seconds_left));
  // The time is set before the object is activated, because activation starts the countdown.
  timer->seconds_remaining = order.seconds_left;
  show(delivery_timer_object, true);
}

template <Mode M>
void OrderStoreT<M>::open_store() {
  show(store_page, true);
  hide_error_message();
  const bool guide = world().store().get_int(keys_for(M).guide_over) != 1;
  // Past the guide the first two locked product buttons are hidden; the size check allows a
  // shorter list.
  if (!guide) {
    for (std::size_t i = 0; i < 2 && i < locked_product_buttons.size(); ++i)
      show(locked_product_buttons[i], false);
  } else {
    // The guide's first order: only the cart lines and the buy button answer.
    show(guide_panel_1, true);
    // `buy` enables both buttons again, so during the guide the way out of this state is a
    // purchase.
    set_interactable(price_bar, false);
    set_interactable(close_button, false);
    if (auto* manager = GameplayManager<M>::instance.get())
      manager->guide.show_pointer(GuideStep::order_stock, false);
  }
  AdManager::hide_centre_banner();
}

// Hides every page before showing one, so two are never shown together. An index below 0 or past
// the last page is logged and shows none.
template <Mode M>
void OrderStoreT<M>::select_page(int panelno) {
  for (const ObjectRef& panel : store_pages) show(panel, false);
  AdManager::hide_centre_banner();
  if (panelno < 0 || static_cast<std::size_t>(panelno) >= store_pages.size()) {
    Log::error(fmt::format("{}: no store page {}", kTypeName, panelno));
    return;
  }
  show(store_pages[static_cast<std::size_t>(panelno)], true);
}

// The banner differs by mode: closing the store brings it back in the grocery shop and keeps it
// hidden in the electronics shop. `buy` closes the store the same way.
template <Mode M>
void OrderStoreT<M>::close_store() {
  show(store_panel, false);
  if constexpr (M == Mode::grocery)
    AdManager::show_centre_banner();
  else
    AdManager::hide_centre_banner();
}

template <Mode M>
void OrderStoreT<M>::open_first_page() {
  show(first_page, true);
  AdManager::hide_centre_banner();
}

template <Mode M>
void OrderStoreT<M>::close_first_page() {
  show(first_page, false);
  AdManager::show_centre_banner();
}

// Charges only what is new. With 30.00 already paid and a 12.50 box added, `order_total_` is 4250
// and `paid_` 3000, so `owed` is 1250; afterwards `paid_` is 4250 and nothing is owed. All checks
// that can refuse come before the first change to store, wallet or sums.
template <Mode M>
void OrderStoreT<M>::buy() {
  Store& store = world().store();
  const StoredKeys& k = keys_for(M);
  Wallet wallet(world(), M);
  const Cents owed = unpaid_total();
  if (!wallet.can_pay(owed)) {
    // Exactly one of the two panels is shown: the cash error when something is owed, the empty
    // cart when nothing is.
    show(not_enough_cash_panel, owed > 0);
    show(empty_cart_panel, owed <= 0);
    SoundBoard::play(&SoundBoard::error_sound);
    return;
  }
  if (!delivery_timer_object) {
    // Without a timer the boxes would never come: take no money for them.
    Log::error(
        fmt::format("{}: delivery_timer_object is not set; the order is not charged", kTypeName));
    return;
  }
  Log::info("Complete Buy Product");
  hide_error_message();
  if (store.get_int(k.guide_over) == 1) {
    // Kept before the cash is taken: a kill in between must not lose paid boxes. A countdown
    // already running goes on, so its time left is the order's.
    const DeliveryTimerT<M>* timer = delivery_timer();
    // The whole list is written, boxes paid earlier included, since the stored order is replaced
    // as one. A timer object without a timer component gets the full delivery time.
    store_order_in_transit(
        store, M, boxes_in_cart,
        timer != nullptr ? timer->seconds_remaining : DeliveryTimerT<M>::kDeliverySeconds);
  }
  // A countdown already running goes on; the new boxes join its delivery.
  show(delivery_timer_object, true);
  show(store_panel, false);
  if constexpr (M == Mode::grocery)
    AdManager::show_centre_banner();
  else
    AdManager::hide_centre_banner();

  // `owed` was taken before anything changed, so the wallet and `paid_` move by the same amount.
  wallet.pay_order(owed);
  paid_ += owed;
  auto* manager = GameplayManager<M>::instance.get();

  // Only the lines are reset. `boxes_in_cart` and the total stay, because the delivery still has
  // to turn that list into boxes.
  clear_lines();
  if (store.get_int(k.guide_over) == 1) {
    if (manager != nullptr) manager->guide.show_objective(Objective::order_on_its_way);
  } else {
    // The guide's first order ends here: its panel gives way to the waiting one, and the two
    // buttons `open_store` switched off answer again.
    show(guide_panel_2, false);
    show(wait_panel, true);
    if (manager != nullptr) manager->guide.show_objective(Objective::wait_for_delivery);
    set_interactable(price_bar, true);
    set_interactable(close_button, true);
  }
  SoundBoard::play(&SoundBoard::picked_sound);
}

// Only warns; nothing is charged or refused here. Cash equal to the sum owed raises no error.
template <Mode M>
void OrderStoreT<M>::checkout_cart() {
  // The same sum `buy` charges: boxes already paid are not owed again.
  if (unpaid_total() > Wallet(world(), M).cash()) show(not_enough_cash_panel, true);
}

template <Mode M>
void OrderStoreT<M>::hide_error_message() {
  show(not_enough_cash_panel, false);
  show(empty_cart_panel, false);
}

// Both sums must go to 0 together. After a paid order of 4250, resetting the total alone would
// leave -4250 owed, and the next boxes would come partly free. The stored copy goes too, or the
// next start would deliver the same boxes again.
template <Mode M>
void OrderStoreT<M>::clear() {
  order_total_ = 0;
  paid_ = 0;
  show_total();
  boxes_in_cart.clear();
  clear_lines();
  forget_order_in_transit(world().store(), M);
}

template <Mode M>
void OrderStoreT<M>::clear_lines() {
  for (const auto& line : cart_lines)
    if (CartLineT<M>* l = line.get()) l->clear_line();
}

// The cost is turned into cents before it is summed, so the total does not gather the rounding
// errors of repeated float addition.
template <Mode M>
void OrderStoreT<M>::add_box(const Prefab& box, float cost) {
  boxes_in_cart.push_back(box);
  order_total_ += cents_of(cost);
  show_total();
}

// Boxes are matched by their template's root, and one entry goes per call, so of three equal boxes
// two remain. `cost` must be the price the box was added at, because the total is adjusted and not
// summed anew from the list.
template <Mode M>
void OrderStoreT<M>::remove_box(const Prefab& box, float cost) {
  auto it = std::find_if(boxes_in_cart.begin(), boxes_in_cart.end(),
                         [&](const Prefab& p) { return p.root == box.root; });
  if (it != boxes_in_cart.end()) boxes_in_cart.erase(it);
  order_total_ -= cents_of(cost);
  show_total();
}

// Swaps the guide's first panel for the second, which `buy` hides again.
template <Mode M>
void OrderStoreT<M>::point_guide_at_buy() {
  show(guide_panel_1, false);
  show(guide_panel_2, true);
}

// Shows the whole total, paid boxes included, so the figure can be higher than what `buy` would
// charge.
template <Mode M>
void OrderStoreT<M>::show_total() {
  if (Text* text = total_text.get()) text->text = format_plain_cents(order_total_);
}

// Names the fields and the methods that can be called by name. The two sums are left out: they
// follow from `add_box`, `remove_box`, `buy` and `clear`. The first page, with its open and close
// methods, is named for grocery only.
template <Mode M>
void OrderStoreT<M>::visit(FieldVisitor& v) {
  v("total_text", total_text);
  v("store_pages", store_pages);
  v("locked_product_buttons", locked_product_buttons);
  if constexpr (M == Mode::grocery) v("first_page", first_page);
  v("boxes_in_cart", boxes_in_cart);
  v("delivery_timer_object", delivery_timer_object);
  v("store_panel", store_panel);
  v("store_page", store_page);
  v("delivery_point", delivery_point);
  v("not_enough_cash_panel", not_enough_cash_panel);
  v("empty_cart_panel", empty_cart_panel);
  v("shelf_item_templates", shelf_item_templates);
  v("cart_lines", cart_lines);
  v("guide_panel_1", guide_panel_1);
  v("guide_panel_2", guide_panel_2);
  v("wait_panel", wait_panel);
  v("price_bar", price_bar);
  v("close_button", close_button);
  v.method("open_store", [this] { open_store(); });
  v.method_with<int>("select_page", [this](int n) { select_page(n); });
  v.method("close_store", [this] { close_store(); });
  v.method("buy", [this] { buy(); });
  v.method("checkout_cart", [this] { checkout_cart(); });
  v.method("hide_error_message", [this] { hide_error_message(); });
  v.method("clear", [this] { clear(); });
  if constexpr (M == Mode::grocery) {
    v.method("open_first_page", [this] { open_first_page(); });
    v.method("close_first_page", [this] { close_first_page(); });
  }
}

// The member definitions live in this .cpp, and the header declares both instantiations `extern`,
// so other files link against these two; a further mode would need its own line.
template class OrderStoreT<Mode::grocery>;
template class OrderStoreT<Mode::electronics>;

}  // namespace sk
