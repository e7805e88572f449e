#pragma once
// How the game shows and compares amounts of dollars (32-bit floats).
#include <string>

namespace sk {

/// Decimals the laid-out change is checked to (and shown with), and those of a card entry
/// (and of the bill it is checked against).
inline constexpr int kChangeDecimals = 2;
inline constexpr int kCardDecimals = 1;

/// `amount` as a double rounded half to even to `decimals` places. Every display and every
/// money check rounds through it, so what a label shows is what its check accepts.
double rounded_amount(double amount, int decimals);

/// HUD cash: "0.00", no currency sign.
std::string format_cash(float amount);
/// Shelf labels, the bill and the customer's cash: "0.0 $".
std::string format_price_label(float amount);
/// The change laid out at the checkout: "0.00 $".
std::string format_change(float amount);
/// The price panel: "$ 0.0".
std::string format_panel_price(float amount);
/// A plain number in its shortest form: 12 -> "12", 12.5 -> "12.5".
std::string format_plain(float amount);

/// Both sides rounded half to even, as doubles, to `decimals` places, then compared exactly.
bool money_equal(double a, double b, int decimals);

}  // namespace sk
