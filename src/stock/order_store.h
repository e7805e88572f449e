#pragma once
// The laptop's order store: the cart lines, the running order total, the buy button and the
// order list the delivery timer turns into boxes.
#include <vector>

#include "core/mode.h"
#include "core/money.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class CartLineT;
template <Mode M>
class DeliveryTimerT;

/// Order states: empty -> filling -> paid (cash taken, line counts 0, total and list kept,
/// delivery running) -> delivered (`clear`) -> empty. Boxes added while paid join the same
/// list and total and arrive with the first ones; a further purchase charges only them.
/// After the guide a paid order is kept in the store until it arrives, and the next start
/// of the scene sends it on with the time it had left.
template <Mode M>
class OrderStoreT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryOrderStore" : "ElectronicsOrderStore";
  static constexpr Mode kMode = M;
  /// The order store of the running scene; set when it is created.
  static inline Ref<OrderStoreT> instance;

  Ref<Text> total_text;  // the order total as a plain number
  std::vector<ObjectRef> store_pages;
  std::vector<ObjectRef> locked_product_buttons;
  ObjectRef first_page;               // grocery only
  std::vector<Prefab> boxes_in_cart;  // one entry per ordered box, in order
  ObjectRef delivery_timer_object;    // the delivery timer; activating it starts the countdown
  ObjectRef store_panel;              // the store window
  ObjectRef store_page;               // shown when the store opens
  ObjectRef delivery_point;           // the delivery point
  ObjectRef not_enough_cash_panel;    // the order costs more than the cash
  ObjectRef empty_cart_panel;         // the order is empty
  std::vector<Prefab> shelf_item_templates;  // shelf item template per product index
  std::vector<Ref<CartLineT<M>>> cart_lines;
  ObjectRef guide_panel_1;
  ObjectRef guide_panel_2;
  ObjectRef wait_panel;
  Ref<Button> price_bar;
  Ref<Button> close_button;

  /// Opens the store window.
  void open_store();
  /// Shows store page `panelno` alone.
  void select_page(int panelno);
  void close_store();
  /// Pays what has not been paid yet and starts the delivery; refuses with an error panel
  /// when nothing new is ordered or the cash does not cover it.
  void buy();
  /// Shows the cash error when what is not paid yet is more than the cash.
  void checkout_cart();
  /// Hides both error panels (their close buttons; opening the store and a purchase too).
  void hide_error_message();
  /// Called once the delivery has arrived: the order is empty again.
  void clear();
  void open_first_page();   // grocery only
  void close_first_page();  // grocery only

  /// Adds one box of `box` at `cost` to the order list and the total.
  void add_box(const Prefab& box, float cost);
  /// Takes one box of `box` off the order list and `cost` off the total.
  void remove_box(const Prefab& box, float cost);
  /// Moves the guide's pointer from the cart lines to the buy button.
  void point_guide_at_buy();
  /// The order's one total: every box on its list, paid or not, as shown on the laptop.
  Cents order_total() const { return order_total_; }
  /// What a purchase charges now: the order's total less what was paid of it.
  Cents unpaid_total() const { return order_total_ - paid_; }

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  void show_total();
  void clear_lines();
  DeliveryTimerT<M>* delivery_timer() const;
  /// Sends on the paid order a previous run left on its way.
  void restore_order_in_transit();

  Cents order_total_ = 0;  // summed once, in cents, as boxes join and leave the list
  Cents paid_ = 0;         // the part of the total already charged
};
extern template class OrderStoreT<Mode::grocery>;
extern template class OrderStoreT<Mode::electronics>;

}  // namespace sk
