#pragma once
// How the game shows and compares amounts of dollars. The cash is kept in whole cents; prices
// and bills are 32-bit floats until they are booked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

/// Decimals the laid-out change is checked to (and shown with), and those of a card entry
/// (and of the bill it is checked against): the till shows and checks every amount to the
/// cent, so what it shows is what it takes.
inline constexpr int kChangeDecimals = 2;
inline constexpr int kCardDecimals = 2;

/// `amount` as a double rounded half to even to `decimals` places. Every display and every
/// money check rounds through it, so what a label shows is what its check accepts.
double rounded_amount(double amount, int decimals);

/// An amount of money in whole cents: what the wallet keeps and books.
using Cents = std::int64_t;

/// `dollars` rounded half to even to the cent (as every display rounds); not a number is 0.
Cents cents_of(double dollars);
/// The double nearest to `cents` dollars; `cents_of` gives the same cents back.
double dollars_of(Cents cents);

/// HUD cash: "0.00", no currency sign.
std::string format_cash(double amount);
/// HUD cash of an exact amount: "1000000.01", "-0.50".
std::string format_cents(Cents cents);
/// Shelf labels: "0.0 $".
std::string format_price_label(float amount);
/// The change laid out at the checkout: "0.00 $".
std::string format_change(float amount);
/// The price panel: "$ 0.0".
std::string format_panel_price(float amount);
/// A plain number in its shortest form: 12 -> "12", 12.5 -> "12.5".
std::string format_plain(float amount);

/// An amount at the till, to the cent: "$ 1.50", "$ 0.05", "$ 1000000.00".
std::string format_dollars(Cents cents);
/// The amount a captioned text shows after its "$ " ("Bill $ 1.50" gives 150 cents); nothing
/// when the text shows no amount.
std::optional<Cents> amount_in(std::string_view text);

/// An exact amount in its shortest form, as `format_plain` shows a float: "34", "12.5", "0.05".
std::string format_plain_cents(Cents cents);

/// Both sides rounded half to even, as doubles, to `decimals` places, then compared exactly.
bool money_equal(double a, double b, int decimals);

}  // namespace sk
