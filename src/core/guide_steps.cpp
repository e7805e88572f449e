/*
 * Holds the objective line's texts and checks at compile time that the guide's step table is in
 * order.
 */
#include "core/guide_steps.h"

namespace sk {
namespace {
// Indexed by Objective's value: tap_price_tag is 3 and takes the fourth text. A new objective
// needs its text at the same position and a higher kObjectiveCount.
constexpr std::array<std::string_view, kObjectiveCount> kObjectiveTexts{
    "Your boxes are on their way to the yellow mat",
    "Put the items on the shelf",
    "Throw the empty box in the bin",
    "Tap the price tag to set a price",
    "Open the shop with the sign",
    "Go to the counter",
    "Scan the items at the counter",
    "Take the payment",
    "Leave the counter and order on the laptop",
    "Wait for the delivery",
    "Order stock on the laptop",
    "Serve your customers",
    "Pick up the box in front of you",
};

// The list must stay in step order, so a step's entry sits at its own index.
constexpr bool steps_in_order() {
  for (std::size_t i = 0; i < kGuideSteps.size(); ++i)
    if (static_cast<std::size_t>(kGuideSteps[i].step) != i) return false;
  return true;
}
// guide_step_info indexes by step without searching, so a misplaced entry would answer for another
// step.
static_assert(steps_in_order(), "kGuideSteps lists the steps in their order");
}  // namespace

std::string_view objective_text_of(Objective objective) {
  return kObjectiveTexts[static_cast<std::size_t>(objective)];
}

}  // namespace sk
