#pragma once
// The first-run guide's steps, in order, and the objective texts of the HUD's objective line.
// This is the one list of the guide: the components ask the guide where it stands by these
// names and never by number.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace sk {

/// The guide's steps, in the order the player meets them.
enum class GuideStep {
  pick_up_starter_box,
  fill_first_shelf,
  throw_box_and_set_price,
  open_shop,
  take_counter,
  serve_first_customer,
  order_stock,
  buy_stock,
};

/// The texts of the objective line, shown during the guide and after it.
enum class Objective {
  order_on_its_way,
  put_items_on_shelf,
  throw_empty_box,
  tap_price_tag,
  open_shop,
  go_to_counter,
  scan_items,
  take_payment,
  leave_counter_and_order,
  wait_for_delivery,
  order_stock,
  serve_customers,
  pick_up_box,
};
inline constexpr std::size_t kObjectiveCount = 13;

/// One step of the guide.
struct GuideStepInfo {
  GuideStep step;
  /// The player's action that moves the guide on to the next step.
  std::string_view waits_for;
  /// What the guide keeps locked while it stands at this step, beyond what it locks
  /// throughout: shelves 2 to 4, the first shelf except while it is to be filled, saving, the
  /// shop key and the stored counter station (leaving the counter sends the waiting customers
  /// off instead).
  std::string_view locks;
  /// Shown on the objective line when the guide reaches this step; none keeps the line.
  std::optional<Objective> objective;
  /// The pointer (`guide_objects`, Pointer0-5) at the thing to use while this step is due.
  std::optional<std::size_t> pointer;
  /// Where the electronics guide differs at this step; empty where both are the same.
  std::string_view electronics;
};

/// The pointer at the waste bin (`guide_objects`, Pointer6): shown from the moment the starter
/// box is empty until it has been thrown away.
inline constexpr std::size_t kBinPointer = 6;

/// Both modes' guide, step by step.
inline constexpr std::array<GuideStepInfo, 8> kGuideSteps{{
    {GuideStep::pick_up_starter_box, "the starter box picked up, by a tap or the E key",
     "the sign, the counter and the laptop; the throw button", Objective::pick_up_box, 0, ""},
    {GuideStep::fill_first_shelf, "the place key finding the box empty or the first shelf full",
     "the sign, the counter and the laptop; the throw button", Objective::put_items_on_shelf, 1,
     "the box is opened with the open button first, and then offers no close button"},
    {GuideStep::throw_box_and_set_price,
     "the box thrown, then the price slider moved on the price panel",
     "the sign, the counter and the laptop", Objective::throw_empty_box, 2, ""},
    {GuideStep::open_shop, "the sign tapped, which opens the shop and calls the first customer",
     "the counter and the laptop", Objective::open_shop, 3, ""},
    {GuideStep::take_counter, "the counter tapped", "the sign and the laptop",
     Objective::go_to_counter, 4, ""},
    {GuideStep::serve_first_customer,
     "a payment that completes twelve scanned items and leaves the shelves empty",
     "the sign, the counter and the laptop", std::nullopt, std::nullopt, ""},
    {GuideStep::order_stock, "the laptop tapped", "the sign and the counter",
     Objective::leave_counter_and_order, 5, ""},
    {GuideStep::buy_stock, "an order bought in the store; its delivery ends the guide",
     "the sign, the counter and the laptop; the store's price bar and close button until the "
     "order is bought",
     std::nullopt, std::nullopt, "one box per cart line at most"},
}};

/// The step's entry in `kGuideSteps`.
constexpr const GuideStepInfo& guide_step_info(GuideStep step) {
  return kGuideSteps[static_cast<std::size_t>(step)];
}

/// The step after `step`; the last step has none.
constexpr std::optional<GuideStep> next_guide_step(GuideStep step) {
  const auto next = static_cast<std::size_t>(step) + 1;
  if (next >= kGuideSteps.size()) return std::nullopt;
  return kGuideSteps[next].step;
}

/// The text the objective line shows for `objective`.
std::string_view objective_text_of(Objective objective);

}  // namespace sk
