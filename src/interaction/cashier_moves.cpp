/*
 * Works out till decisions from the arguments alone and keeps no state between calls. For change,
 * the panel's button names go through `money_buttons`, which prices them in cents, and the result
 * feeds `change_presses`, which returns names to press.
 */
#include "interaction/cashier_moves.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace sk {
namespace {

/// The number after `prefix` in `name`, or nothing.
std::optional<Cents> number_after(const std::string& name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
  Cents n = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, n);
  // The number must fill the rest of the name and be positive, so "Note20x", "Note0" and a value
  // too large for `Cents` all give nothing.
  if (error != std::errc() || end != last || n <= 0) return std::nullopt;
  return n;
}

}  // namespace

TillMove next_till_move(const TillView& till) {
  if (!till.guide_over || till.player_at_till) return TillMove::wait;
  if (till.cash_panel_open) return TillMove::give_change;
  if (till.card_panel_open) return TillMove::type_bill;
  if (till.payment_held_out) return TillMove::take_payment;
  if (till.item_to_scan) return TillMove::scan_item;
  return TillMove::wait;
}

std::vector<MoneyButton> money_buttons(const std::vector<std::string>& names) {
  std::vector<MoneyButton> buttons;
  for (const std::string& name : names) {
    if (const auto dollars = number_after(name, "Note"))
      buttons.push_back({name, *dollars * 100});
    else if (const auto cents = number_after(name, "Coin"))
      buttons.push_back({name, *cents});
  }
  return buttons;
}

std::optional<std::vector<std::string>> change_presses(Cents change,
                                                       std::vector<MoneyButton> buttons) {
  // Largest first lets the loop below take each value as often as it fits: 65 from 50, 10 and 5
  // gives one press of each.
  std::sort(buttons.begin(), buttons.end(),
            [](const MoneyButton& a, const MoneyButton& b) { return a.value > b.value; });
  std::vector<std::string> presses;
  Cents left = change;
  for (const MoneyButton& button : buttons) {
    // A zero value would never lower `left`, and the loop below would not end.
    if (button.value <= 0) continue;
    for (; left >= button.value; left -= button.value) presses.push_back(button.name);
  }
  // A negative change also ends here, with nothing pressed.
  if (left != 0) return std::nullopt;
  return presses;
}

std::vector<std::string> bill_keys(Cents bill) {
  std::vector<std::string> keys;
  for (const char c : format_plain_cents(bill)) {
    if (c == '.')
      keys.emplace_back("KeyPoint");
    else
      keys.push_back(std::string("Key") + c);
  }
  return keys;
}

}  // namespace sk
