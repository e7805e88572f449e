#pragma once
// The laptop's order store: the cart lines, the running order total, the buy button and the
// order list the delivery timer turns into boxes.
#include <vector>

#include "core/mode.h"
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
  static constexpr const char* kTypeName = M == Mode::grocery ? "StoreManager" : "StoreHandler";
  static constexpr Mode kMode = M;
  /// The order store of the running scene; set when it is created.
  static inline Ref<OrderStoreT> Instance;

  Ref<Text> totalpurchase_txt;  // the order total as a plain number
  std::vector<ObjectRef> StorePanels;
  std::vector<ObjectRef> LockButtons_products;
  ObjectRef _store1;                            // grocery only
  std::vector<Prefab> totalPurchased_Produtcs;  // one entry per ordered box, in order
  float totalchart_productsprice = 0.0f;        // dollars
  ObjectRef NextDelivery_time;  // the delivery timer; activating it starts the countdown
  ObjectRef StorePanel;         // the store window
  ObjectRef storepanel;         // shown when the store opens
  ObjectRef InstPos;            // the delivery point
  ObjectRef Errormsg;           // the order costs more than the cash
  ObjectRef Errormsg1;          // the order is empty
  std::vector<Prefab> products_sell_prefebs;  // shelf item template per product index
  std::vector<Ref<CartLineT<M>>> totalproducts_scripts;
  ObjectRef totutrail1;
  ObjectRef totutrail2;
  ObjectRef waitpanel;
  Ref<Button> pricebar;
  Ref<Button> closebutton;

  /// Opens the store window.
  void storeopen();
  /// Shows store page `panelno` alone.
  void SelectStore_panels(int panelno);
  void _OnClose();
  /// Pays what has not been paid yet and starts the delivery; refuses with an error panel
  /// when nothing new is ordered or the cash does not cover it.
  void BuyProduct();
  /// Shows the cash error when what is not paid yet is more than the cash.
  void checkpurchased();
  /// Hides both error panels (their close buttons; opening the store and a purchase too).
  void HideErrormsg();
  /// Called once the delivery has arrived: the order is empty again.
  void clear();
  void _OnStore1Open();   // grocery only
  void _OnStore1Close();  // grocery only

  /// Adds one box of `box` at `cost` to the order list and the total.
  void add_box(const Prefab& box, float cost);
  /// Takes one box of `box` off the order list and `cost` off the total.
  void remove_box(const Prefab& box, float cost);
  /// Moves the guide's pointer from the cart lines to the buy button.
  void point_guide_at_buy();
  /// The boxes on the cart lines, which are the ones not paid for yet.
  float unpaid_total() const;

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  void show_total();
  void clear_lines();
  DeliveryTimerT<M>* delivery_timer() const;
  /// Sends on the paid order a previous run left on its way.
  void restore_order_in_transit();
};

using StoreManager = OrderStoreT<Mode::grocery>;
using StoreHandler = OrderStoreT<Mode::electronics>;

extern template class OrderStoreT<Mode::grocery>;
extern template class OrderStoreT<Mode::electronics>;

}  // namespace sk
