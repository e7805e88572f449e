/*
 * Clears the screen, lets the player's till serve one customer, then books the bill with the audit
 * and updates the record's counts.
 */
#include "app/autopilot/till.h"

namespace sk::autopilot {

template <Mode M>
double Till<M>::serve() {
  hands_.clear_screen();
  const player::Served served = till_.serve();
  ++(served.paid_cash ? record_.paid_cash : record_.paid_card);
  hands_.audit(MoneyAudit::Entry::bill, served.bill);
  ++record_.served;
  record_.items_sold += served.items;
  return served.bill;
}

template class Till<Mode::grocery>;
template class Till<Mode::electronics>;

}  // namespace sk::autopilot
