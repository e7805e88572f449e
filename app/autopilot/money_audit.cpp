/*
 * Keeps one account per mode in doubles and holds the game's cash against it. The first open sets
 * the starting cash and must come before any booking; later ones compare. A booking adds its
 * amount to the account, then tests both the single change and the whole total. A mismatch is
 * returned as text, and acting on it is left to the caller.
 */
#include "app/autopilot/money_audit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace sk::autopilot {
namespace {
const char* name_of(MoneyAudit::Entry entry) {
  switch (entry) {
    case MoneyAudit::Entry::bill:
      return "bill";
    case MoneyAudit::Entry::bonus:
      return "bonus";
    case MoneyAudit::Entry::reward:
      return "reward";
    case MoneyAudit::Entry::order:
      return "order";
  }
  return "?";
}
const char* mode_name(Mode mode) {
  return mode == Mode::grocery ? "grocery" : "electronics";
}
/// Half the step between two 32-bit floats at `amount`: the most one sum stored there rounds.
double half_step(double amount) {
  const auto f = static_cast<float>(std::abs(amount));
  // At 10,000 neighbouring floats lie about 0.00098 apart, so the result is about 0.00049.
  return 0.5 * static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
}
}  // namespace

double MoneyAudit::rounding_allowed() const {
  return std::max(grocery_.rounding, electronics_.rounding);
}

std::optional<std::string> MoneyAudit::open(Mode mode, double cash) {
  Account& a = of(mode);
  if (!a.opened) {
    a.opened = true;
    a.start = cash;
    a.last_cash = cash;
    return std::nullopt;
  }
  ++checks_;
  if (std::abs(cash - a.expected()) < kCent + a.rounding) {
    a.last_cash = cash;
    return std::nullopt;
  }
  return fmt::format(
      "money audit, {}: back in the shop the cash is {:.2f}, but start {:.2f} + bills {:.2f} + "
      "bonuses {:.2f} + rewards {:.2f} - orders {:.2f} = {:.2f}",
      mode_name(mode), cash, a.start, a.bills, a.bonuses, a.rewards, a.orders, a.expected());
}

std::optional<std::string> MoneyAudit::book(Mode mode, Entry entry, double amount,
                                            double cash_now) {
  Account& a = of(mode);
  const double before = a.last_cash;
  switch (entry) {
    case Entry::bill:
      a.bills += amount;
      break;
    case Entry::bonus:
      a.bonuses += amount;
      break;
    case Entry::reward:
      a.rewards += amount;
      break;
    case Entry::order:
      a.orders += amount;
      break;
  }
  ++checks_;
  money_checked_ += amount;
  // Updated even when the check below fails, so the next booking measures its change from the real
  // cash.
  a.last_cash = cash_now;
  // Every stored sum may round again, so the allowance for the whole account grows with each
  // booking.
  a.rounding += half_step(cash_now);
  const double moved = cash_now - before;
  const double should_move = entry == Entry::order ? -amount : amount;
  // An order of 50 at a cash of 200 must move it by -50; ending at 160 gives -40 and is reported.
  // The single change gets half a cent only, without the accumulated rounding.
  if (std::abs(moved - should_move) < kCent &&
      std::abs(cash_now - a.expected()) < kCent + a.rounding)
    return std::nullopt;
  return fmt::format(
      "money audit, {}: a {} of {:.2f} took the cash from {:.2f} to {:.2f} (by {:+.2f}); start "
      "{:.2f} + bills {:.2f} + bonuses {:.2f} + rewards {:.2f} - orders {:.2f} = {:.2f}",
      mode_name(mode), name_of(entry), amount, before, cash_now, moved, a.start, a.bills, a.bonuses,
      a.rewards, a.orders, a.expected());
}

}  // namespace sk::autopilot
