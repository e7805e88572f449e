#pragma once
// The checkout counter: the bill of the customer being served, the cash panel where the player
// lays out the change, and the completion of a cash or card payment.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/mode.h"
#include "core/money.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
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
      M == Mode::grocery ? "GroceryCashCounter" : "ElectronicsCashCounter";
  static constexpr Mode kMode = M;
  /// The counter of the running scene; set when it is created.
  static inline Ref<CashCounterT> instance;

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

  ObjectRef cash_panel;                // note and coin buttons, OK, reset
  ObjectRef cash_panel_text;           // the cash panel's text
  ObjectRef card_panel;                // holds the card terminal
  ObjectRef card_panel_text;           // the card panel's text
  ObjectRef payment_done_message;      // shown after every completed payment
  Ref<WorldLabel> cash_offered_label;  // the cash the customer hands over
  Ref<WorldLabel> change_due_label;    // the change due
  Ref<WorldLabel> change_given_label;  // the change laid out so far, green when it matches
  Ref<WorldLabel> bill_label;          // the bill
  Ref<WorldLabel> earned_label;        // "+4.62" rising from the till for a moment once paid

  float bill = 0.0f;                  // the bill of the current customer; 0 between customers
  float change = 0.0f;                // change due for the current cash payment
  float change_given = 0.0f;          // change laid out so far
  double change_due_rounded = 0.0;    // `change` rounded to 2 decimals, half to even
  double change_given_rounded = 0.0;  // `change_given` rounded to 2 decimals, half to even

  std::vector<Prefab> products;          // counter item template per product index
  std::vector<ObjectRef> item_spots;     // spots for a customer's items, at least 3
  std::vector<ObjectRef> tray_spots;     // tray spots, 4
  ObjectRef target;                      // the bag scanned items fly into
  ObjectRef money_spawn_point;           // where a laid-out note or coin appears
  std::vector<Prefab> note_templates;    // note templates, by button
  std::vector<Prefab> coin_templates;    // coin templates, by button
  std::vector<ObjectRef> money_on_tray;  // money on the tray, in order laid out
  int items_scanned = 0;                 // items of the current customer scanned
  ObjectRef current_customer;            // the body of the customer being served
  int payment_method = 0;                // payment prop held out, written by the customer
  int next_note_spot = kFirstNoteSpot;   // tray spot notes in flight head for
  int next_coin_spot = kFirstCoinSpot;   // tray spot coins in flight head for

  /// The player taps the counter: takes the counter station when the player looks at it,
  /// after the guide or at its counter step.
  void interact();
  /// The scan of a tapped counter item: bills its selling price and sends it into the bag.
  /// Refused when the guide is over and the player is not at the counter, and for an item
  /// already scanned and still on its way.
  void scan(CounterItemT<M>& item);
  /// The same scan by a hired cashier: refused during the guide and while the player stands at
  /// the counter (the player's customer is the player's), and for an item already scanned.
  void scan_for_cashier(CounterItemT<M>& item);
  /// Counts a scanned item; the last of the customer's items starts the payment.
  void scan_item_under_tap();
  /// Opens the cash panel and draws the customer's cash offer.
  void show_cash_panel();
  /// Opens the card panel; the card terminal takes over.
  void show_card_panel();
  /// A note or coin button: adds its value to the change laid out.
  void add_note(float note_value);
  void add_coin(float coin_value);
  /// The same buttons: a copy of note (coin) template `cash` flies onto the tray.
  void lay_note(int cash);
  void lay_coin(int coin);
  /// OK of the cash panel: completes the payment when the change laid out is right; a wrong
  /// change says so on the panel's line for a moment, as the card terminal does.
  void confirm_change();
  /// What the cash panel's line says for a moment after OK with the wrong change.
  static constexpr const char* kWrongChangeWords = "Not the right change: count again";
  /// Takes back all change laid out.
  void clear_change();
  /// Completes the cash payment: the player earns the bill, the customer walks on.
  void complete_cash_payment();
  /// Completes the card payment; called by the card terminal.
  void complete_card_payment();

  /// The tray spot a note (`note`) or a coin in flight heads for now, or null.
  GameObject* tray_spot_for(bool note) const;

  void awake() override;
  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  CounterCustomer* customer() const;
  void bill_item(CounterItemT<M>& item, bool guide);
  void say_wrong_change();
  Routine restore_panel_words();
  float offer_ceiling() const;
  Cents offer_ceiling_cents() const;
  void show_bill();
  void show_earned(Cents earned);
  Routine rise_earned();
  void show_given_change();
  void lay_on_tray(const std::vector<Prefab>& money, int index, const char* field, bool note);
  void clear_tray();
  void send_customer_on();
  void check_scene_data() const;

  std::optional<glm::vec3> earned_from_;  // where the "+4.62" starts its rise
  std::string panel_words_;  // the cash panel's line, while it says the change is wrong
  // Items scanned and still gliding into the bag.
  std::vector<ObjectRef> items_in_flight_;
};
extern template class CashCounterT<Mode::grocery>;
extern template class CashCounterT<Mode::electronics>;

}  // namespace sk
