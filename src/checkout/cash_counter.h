#pragma once
// The checkout counter: the bill of the customer being served, the cash panel where the player
// lays out the change, and the completion of a cash or card payment.
#include <cstddef>
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class CounterItemT;
class CounterCustomer;

/// One per gameplay scene, on the counter object (tag "cashtabel").
template <Mode M>
class CashCounterT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "CashCounter_Handler" : "CashCounter_HandlerElec";
  static constexpr Mode kMode = M;
  /// The counter of the running scene; set when it is created.
  static inline Ref<CashCounterT> Inst;

  /// The customer's cash offer is drawn from the bill up to this (grocery: at least this
  /// much, never below the bill; electronics: the bill plus this margin).
  static constexpr float kGroceryOfferCeiling = 100.0f;
  static constexpr float kElectronicsOfferMargin = 50.0f;
  /// Tray spots: 0 and 1 take notes, 2 and 3 coins.
  static constexpr std::size_t kTraySpots = 4;
  static constexpr int kFirstNoteSpot = 0;
  static constexpr int kFirstCoinSpot = 2;
  /// Spots for a customer's items on the counter.
  static constexpr std::size_t kItemSpots = 3;
  /// Laid-out change that matches the change due, and change that does not.
  static constexpr Color kMatchColour{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr Color kMismatchColour{1.0f, 0.0f, 0.0f, 1.0f};

  ObjectRef CashPaymentPanel;          // note and coin buttons, OK, reset
  ObjectRef CashPaymentPaneltxt;       // the cash panel's text
  ObjectRef CardPaymentPanel;          // holds the card terminal
  ObjectRef CardPaymentPaneltxt;       // the card panel's text
  ObjectRef paymentsuccess_msg;        // shown after every completed payment
  Ref<WorldLabel> Receivepayment_txt;  // the cash the customer hands over
  Ref<WorldLabel> Changecash_txt;      // the change due
  Ref<WorldLabel> Givencash_txt;       // the change laid out so far, green when it matches
  Ref<WorldLabel> TotalCash_txt;       // the bill

  float totalbill_ = 0.0f;  // the bill of the current customer; 0 between customers
  float change = 0.0f;      // change due for the current cash payment
  float givencash = 0.0f;   // change laid out so far
  double d1 = 0.0;          // `change` rounded to 2 decimals, half to even
  double d2 = 0.0;          // `givencash` rounded to 2 decimals, half to even

  std::vector<Prefab> products;              // counter item template per product index
  std::vector<ObjectRef> product_Positions;  // spots for a customer's items, at least 3
  std::vector<ObjectRef> Positions_p;        // tray spots, 4
  ObjectRef moveobj;                         // the bag scanned items fly into
  ObjectRef Inst_pos;                        // where a laid-out note or coin appears
  std::vector<Prefab> cashobj;               // note templates, by button
  std::vector<Prefab> Coinsobj;              // coin templates, by button
  std::vector<ObjectRef> cashgiven;          // money on the tray, in order laid out
  int placeproducts_billcounter = 0;         // items of the current customer scanned
  ObjectRef currentcustomer;                 // the body of the customer being served
  int randompayment_method = 0;              // payment prop held out, written by the customer
  int cashnumber = kFirstNoteSpot;           // tray spot notes in flight head for
  int coinnumber = kFirstCoinSpot;           // tray spot coins in flight head for

  /// The player taps the counter: takes the counter station when the player looks at it,
  /// after the guide or at its counter step.
  void IntractWith_();
  /// The scan of a tapped counter item: bills its selling price and sends it into the bag.
  /// Refused when the guide is over and the player is not at the counter, and for an item
  /// already scanned and still on its way.
  void scan(CounterItemT<M>& item);
  /// Counts a scanned item; the last of the customer's items starts the payment.
  void checked_picked();
  /// Opens the cash panel and draws the customer's cash offer.
  void cashpay();
  /// Opens the card panel; the card terminal takes over.
  void carpay();
  /// A note or coin button: adds its value to the change laid out.
  void notes(float notevalues);
  void coins(float coinsvaluess);
  /// The same buttons: a copy of note (coin) template `cash` flies onto the tray.
  void addcash_table(int cash);
  void addcoin_table(int coin);
  /// OK of the cash panel: completes the payment when the change laid out is right.
  void okcheck();
  /// Takes back all change laid out.
  void Reset();
  /// Completes the cash payment: the player earns the bill, the customer walks on.
  void paymentsuccess();
  /// Completes the card payment; called by the card terminal.
  void paymentsuccess_card();

  /// The tray spot a note (`note`) or a coin in flight heads for now, or null.
  GameObject* tray_spot_for(bool note) const;

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  CounterCustomer* customer() const;
  float offer_ceiling() const;
  void show_given_change();
  void lay_on_tray(const std::vector<Prefab>& money, int index, const char* field, bool note);
  void clear_tray();
  void send_customer_on();
  void drop_paid_customer(std::vector<ObjectRef>& customers) const;
  void check_scene_data() const;

  // Items scanned and still gliding into the bag.
  std::vector<ObjectRef> items_in_flight_;
};

using CashCounter_Handler = CashCounterT<Mode::grocery>;
using CashCounter_HandlerElec = CashCounterT<Mode::electronics>;

extern template class CashCounterT<Mode::grocery>;
extern template class CashCounterT<Mode::electronics>;

}  // namespace sk
