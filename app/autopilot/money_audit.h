#pragma once
// The money audit: at every payment and order the cash must be the starting cash plus the bills,
// bonuses and rewards taken, minus the orders and the staff's wages paid, exactly to the cent. The
// wallet keeps whole cents, so the audit allows no tolerance at all.
#include <optional>
#include <string>

#include "core/mode.h"
#include "core/money.h"

namespace sk::autopilot {

class MoneyAudit {
 public:
  /// Half a cent: figures the autopilot works out in dollars are compared to the cent.
  static constexpr double kCent = 0.005;

  /// One mode's account since the autopilot first saw its cash, in cents.
  struct Account {
    bool opened = false;
    Cents start = 0;
    Cents bills = 0;
    Cents bonuses = 0;
    Cents rewards = 0;
    Cents orders = 0;
    Cents wages = 0;
    Cents last_cash = 0;  // the cash at the last check
    Cents expected() const { return start + bills + bonuses + rewards - orders - wages; }
  };
  enum class Entry { bill, bonus, reward, order, wages };

  /// Opens `mode`'s account at `cash` the first time; later calls check that the cash is
  /// still what it was (nothing changes it between two visits of the shop).
  std::optional<std::string> open(Mode mode, Cents cash);
  /// Books `amount` (positive) and checks `cash_now` against it and against the whole account.
  /// The figures when they differ at all, else nothing.
  std::optional<std::string> book(Mode mode, Entry entry, Cents amount, Cents cash_now);

  const Account& account(Mode mode) const {
    return mode == Mode::grocery ? grocery_ : electronics_;
  }
  int checks() const { return checks_; }
  /// The money that went through the checks, in and out.
  Cents money_checked() const { return money_checked_; }

 private:
  Account& of(Mode mode) { return mode == Mode::grocery ? grocery_ : electronics_; }
  Account grocery_;
  Account electronics_;
  int checks_ = 0;
  Cents money_checked_ = 0;
};

}  // namespace sk::autopilot
