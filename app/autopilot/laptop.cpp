#include "app/autopilot/laptop.h"

namespace sk::autopilot {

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

template class Laptop<Mode::grocery>;
template class Laptop<Mode::electronics>;

}  // namespace sk::autopilot
