#pragma once
// A shop's day in figures, and the accounts: the days gone by, oldest first. The figures are
// what the wallet booked, to the cent, plus what the till saw (customers, items, waits).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.h"
#include "core/wallet.h"

namespace sk {

/// One day of one shop.
struct DayFigures {
  int day = 1;
  int customers = 0;                ///< customers who paid
  std::array<int, 3> items_sold{};  ///< by product index
  Cents takings = 0;                ///< the customers' payments
  Cents stock = 0;                  ///< orders paid, as a positive amount
  Cents rewards = 0;                ///< bonus coins and reward videos' cash
  Cents wages = 0;                  ///< the staff's wages, as a positive amount
  int speed_ups = 0;                ///< deliveries sped up
  float energy_spent = 0.0f;        ///< the energy those speed-ups spent
  double longest_wait = 0.0;        ///< seconds a customer stood at the till before paying

  /// What went out: stock and wages.
  Cents costs() const { return stock + wages; }
  /// What came in less what went out.
  Cents profit() const { return takings + rewards - stock - wages; }
  int items() const { return items_sold[0] + items_sold[1] + items_sold[2]; }
  /// The product index sold most (the lowest index on a tie), or -1 when nothing sold.
  int best_seller() const;

  bool operator==(const DayFigures&) const = default;
};

/// Counts one booking of the wallet into `day`; `energy_before` is the energy before it, so a
/// speed-up counts what it spent. Entries of no money for the day (energy rewards) count nothing.
void count_booking(DayFigures& day, const WalletChange& change, float energy_before);

/// The sum of `days`, numbered with the last day's number (1 when there are none).
DayFigures total_of(const std::vector<DayFigures>& days);

/// The stored forms: one day as a JSON object, the accounts as a JSON array of them.
std::string day_text(const DayFigures& day);
std::string accounts_text(const std::vector<DayFigures>& days);
/// The day or the accounts in `text`; nothing when the text is not what `day_text` or
/// `accounts_text` writes (a figure missing, of the wrong type or out of range).
std::optional<DayFigures> parse_day(std::string_view text);
std::optional<std::vector<DayFigures>> parse_accounts(std::string_view text);

}  // namespace sk
