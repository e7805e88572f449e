#include "app/autopilot/money_audit.h"

#include <cmath>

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
}  // namespace

std::optional<std::string> MoneyAudit::open(Mode mode, double cash) {
  Account& a = of(mode);
  if (!a.opened) {
    a.opened = true;
    a.start = cash;
    a.last_cash = cash;
    return std::nullopt;
  }
  ++checks_;
  if (std::abs(cash - a.expected()) < kCent) {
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
  a.last_cash = cash_now;
  const double moved = cash_now - before;
  const double should_move = entry == Entry::order ? -amount : amount;
  if (std::abs(moved - should_move) < kCent && std::abs(cash_now - a.expected()) < kCent)
    return std::nullopt;
  return fmt::format(
      "money audit, {}: a {} of {:.2f} took the cash from {:.2f} to {:.2f} (by {:+.2f}); start "
      "{:.2f} + bills {:.2f} + bonuses {:.2f} + rewards {:.2f} - orders {:.2f} = {:.2f}",
      mode_name(mode), name_of(entry), amount, before, cash_now, moved, a.start, a.bills, a.bonuses,
      a.rewards, a.orders, a.expected());
}

}  // namespace sk::autopilot
