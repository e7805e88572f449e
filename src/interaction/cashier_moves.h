#pragma once
// What a hired cashier does next at the till, and the notes and coins it lays out for the
// change: the decisions alone, apart from the body that carries them out.
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"

namespace sk {

/// The till as the cashier sees it from its post.
struct TillView {
  bool guide_over = false;
  bool player_at_till = false;   // the player stands at the counter: the till is theirs
  bool cash_panel_open = false;  // a cash payment waits for its change
  bool card_panel_open = false;  // a card payment waits for its bill to be typed
  bool payment_held_out = false;
  bool item_to_scan = false;  // an item of the customer lies on the counter, not yet scanned
};

enum class TillMove { wait, scan_item, take_payment, give_change, type_bill };

/// The one thing to do now: nothing during the guide or while the player has the till; else
/// the payment under way first, then the payment held out, then the next item.
TillMove next_till_move(const TillView& till);

/// One of the cash panel's buttons, by its name ("Note20", "Coin5") and what it lays out.
struct MoneyButton {
  std::string name;
  Cents value = 0;
};
/// The cash panel's note and coin buttons as their names read ("Note20": $20, "Coin5": 5
/// cents); nothing for other names.
std::vector<MoneyButton> money_buttons(const std::vector<std::string>& names);
/// The buttons to press, largest first, so the money laid out is `change` to the cent (none for
/// no change); nothing when the buttons cannot make it.
std::optional<std::vector<std::string>> change_presses(Cents change,
                                                       std::vector<MoneyButton> buttons);

/// The card terminal's keys that type `bill` as the till shows it: "12.5" is Key1 Key2
/// KeyPoint Key5.
std::vector<std::string> bill_keys(Cents bill);

}  // namespace sk
