/*
 * Wraps the player library's laptop with the run's bookkeeping: what it buys, speeds up or hires
 * is counted in the mode's record, and an order's cost also goes to the money audit. Hiring is
 * looked at no more than once a level, through the level remembered from the last look.
 */
#include "app/autopilot/laptop.h"

namespace sk::autopilot {
namespace {
constexpr Cents kDaysOfWagesInHand = 4;
}  // namespace

template <Mode M>
double Laptop<M>::order(const std::array<int, 3>& boxes) {
  hands_.player().set_step("ordering on the laptop");
  hands_.clear_screen();
  const double cost = laptop_.order(boxes);
  hands_.audit(MoneyAudit::Entry::order, cost);
  ++record_.orders;
  for (const int n : boxes)
    if (n > 0) record_.boxes_ordered += n;
  record_.spent += cost;
  return cost;
}

template <Mode M>
void Laptop<M>::speed_up() {
  if (laptop_.speed_up()) ++record_.speed_ups;
}

template <Mode M>
bool Laptop<M>::hiring_due() {
  return hands_.sight().level() > looked_at_level_ &&
         !hands_.sight().staff_at_work(StaffRole::restocker);
}

template <Mode M>
bool Laptop<M>::hire_when_allowed() {
  if (!hiring_due()) return false;
  // Noted before the offer and the cash are checked, so a refusal also uses up this level's look.
  looked_at_level_ = hands_.sight().level();
  const std::optional<Cents> wage = laptop_.offers(StaffRole::restocker);
  // A few days of wages in hand, so the first days' pay does not eat the stock's money.
  if (!wage || hands_.sight().cash() < kDaysOfWagesInHand * *wage) return false;
  // With a wage of 5000 cents, this takes at least 20000 in cash.
  laptop_.staff(StaffRole::restocker, /*hire=*/true);
  hands_.player().wait_for([&] { return hands_.sight().staff_at_work(StaffRole::restocker); }, 1.0,
                           "the restocker hired to come in");
  record_.staff_hired.emplace_back(role_name(StaffRole::restocker));
  return true;
}

template class Laptop<Mode::grocery>;
template class Laptop<Mode::electronics>;

}  // namespace sk::autopilot
