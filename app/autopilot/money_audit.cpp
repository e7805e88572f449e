/*
 * Keeps one running account per mode and compares the game's cash with it in whole cents. Opening
 * an account sets its starting cash, and each booking then adds to one total and checks the cash
 * against it. Both return nothing when the figures agree and a text with the whole sum when they
 * don't, so the caller decides what a mismatch means.
 */
#include "app/autopilot/money_audit.h"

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
    case MoneyAudit::Entry::wages:
      return "wages";
  }
  return "?";
}
const char* mode_name(Mode mode) {
  return mode == Mode::grocery ? "grocery" : "electronics";
}
std::string account_text(const MoneyAudit::Account& a) {
  return fmt::format("start {} + bills {} + bonuses {} + rewards {} - orders {} - wages {} = {}",
                     format_cents(a.start), format_cents(a.bills), format_cents(a.bonuses),
                     format_cents(a.rewards), format_cents(a.orders), format_cents(a.wages),
                     format_cents(a.expected()));
}
}  // namespace

std::optional<std::string> MoneyAudit::open(Mode mode, Cents cash) {
  Account& a = of(mode);
  if (!a.opened) {
    a.opened = true;
    a.start = cash;
    a.last_cash = cash;
    return std::nullopt;
  }
  // The first opening has nothing to compare with, so only later visits count as checks.
  ++checks_;
  if (cash == a.expected()) {
    a.last_cash = cash;
    return std::nullopt;
  }
  return fmt::format("money audit, {}: back in the shop the cash is {}, but {}", mode_name(mode),
                     format_cents(cash), account_text(a));
}

// The account must be open already, since the movement is measured from its last cash. From a
// start of 10000, a bill of 250 must leave 10250, and an order of 3000 after it 7250.
std::optional<std::string> MoneyAudit::book(Mode mode, Entry entry, Cents amount, Cents cash_now) {
  Account& a = of(mode);
  const Cents before = a.last_cash;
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
    case Entry::wages:
      a.wages += amount;
      break;
  }
  ++checks_;
  money_checked_ += amount;
  // Updated even when the check below fails: the next booking is measured from the real cash,
  // while the account's total still shows the difference.
  a.last_cash = cash_now;
  const Cents moved = cash_now - before;
  const bool paid_out = entry == Entry::order || entry == Entry::wages;
  const Cents should_move = paid_out ? -amount : amount;
  if (moved == should_move && cash_now == a.expected()) return std::nullopt;
  return fmt::format("money audit, {}: a {} of {} took the cash from {} to {} (by {}{}); {}",
                     mode_name(mode), name_of(entry), format_cents(amount), format_cents(before),
                     format_cents(cash_now), moved < 0 ? "" : "+", format_cents(moved),
                     account_text(a));
}

}  // namespace sk::autopilot
