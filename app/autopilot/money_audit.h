#pragma once
// The money audit: at every payment and order the cash must be the starting cash plus the bills,
// bonuses and rewards taken, minus the orders paid, to the cent. The game keeps cash as a 32-bit
// float, which rounds each sum to its own precision (under a thousandth of a dollar below
// 16,384); the audit allows that rounding and not a cent more.
#include <optional>
#include <string>

#include "core/mode.h"

namespace sk::autopilot {

class MoneyAudit {
 public:
  /// Half a cent: amounts are checked to the cent.
  static constexpr double kCent = 0.005;

  /// One mode's account since the autopilot first saw its cash.
  struct Account {
    bool opened = false;
    double start = 0.0;
    double bills = 0.0;
    double bonuses = 0.0;
    double rewards = 0.0;
    double orders = 0.0;
    double last_cash = 0.0;  // the cash at the last check
    double rounding = 0.0;   // the most the 32-bit cash can have rounded away so far
    double expected() const { return start + bills + bonuses + rewards - orders; }
  };
  enum class Entry { bill, bonus, reward, order };

  /// Opens `mode`'s account at `cash` the first time; later calls check that the cash is
  /// still what it was (nothing changes it between two visits of the shop).
  std::optional<std::string> open(Mode mode, double cash);
  /// Books `amount` (positive) and checks `cash_now` against it and against the whole account.
  /// The figures when they differ by a cent or more, else nothing.
  std::optional<std::string> book(Mode mode, Entry entry, double amount, double cash_now);

  const Account& account(Mode mode) const {
    return mode == Mode::grocery ? grocery_ : electronics_;
  }
  int checks() const { return checks_; }
  /// The money that went through the checks, in and out.
  double money_checked() const { return money_checked_; }
  /// The largest rounding of the 32-bit cash allowed in any account.
  double rounding_allowed() const;

 private:
  Account& of(Mode mode) { return mode == Mode::grocery ? grocery_ : electronics_; }
  Account grocery_;
  Account electronics_;
  int checks_ = 0;
  double money_checked_ = 0.0;
};

}  // namespace sk::autopilot
