#include "app/autopilot/guide_player.h"

#include <optional>

#include <fmt/format.h>

#include "core/gameplay_manager.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::autopilot {
namespace {
/// The longest a step of the guide may take, in game seconds.
constexpr double kStepLimit = 600.0;
}  // namespace

template <Mode M>
void GuidePlayer<M>::act(GuideStep step) {
  switch (step) {
    case GuideStep::pick_up_starter_box:
      hands_.pick_up_nearest_box();
      break;
    case GuideStep::fill_first_shelf: {
      hands_.open_lid();
      auto& first = *sight().shelves().at(0);
      hands_.fill_shelf(first);
      // The guide moves on with the last item; the place key on the empty box moves it too.
      if (sight().guide_step() == GuideStep::fill_first_shelf) {
        player().set_step("the guide: the place key on the empty box");
        hands_.press_place(first);
      }
      break;
    }
    case GuideStep::throw_box_and_set_price:
      if (sight().held_box() != nullptr) {
        hands_.throw_into_bin();
      } else {
        hands_.set_price(*sight().shelves().at(0), 1.0f);
      }
      break;
    case GuideStep::open_shop:
      hands_.tap_sign();
      break;
    case GuideStep::take_counter:
      hands_.take_counter();
      break;
    case GuideStep::serve_first_customer:
      player().set_step("the guide: waiting for a customer at the counter");
      if (!player().run_until([&] { return sight().customer_waiting(); }, 180.0))
        player().stuck("a customer at the counter (" + sight().describe_customers() + ")");
      player().run(0.5);
      till_.serve();
      break;
    case GuideStep::order_stock:
      if (sight().at_counter()) {
        hands_.clear_screen();
        hands_.leave_counter();
      }
      // The guide's order: one box of its first product.
      laptop_.order({1, 0, 0});
      break;
    case GuideStep::buy_stock:
      player().set_step("the guide: waiting for the delivery");
      player().wait_for([&] { return !sight().guide_running(); }, 30.0, "the guide's delivery");
      break;
  }
}

template <Mode M>
void GuidePlayer<M>::play() {
  record_.guide_played = true;
  std::optional<GuideStep> last_step;
  int repeats = 0;
  while (sight().guide_running()) {
    hands_.clear_screen();
    const GuideStep step = sight().guide_step();
    repeats = step == last_step ? repeats + 1 : 0;
    last_step = step;
    // Only the serving step comes round again and again; the others take one or two goes.
    if (step != GuideStep::serve_first_customer && repeats > 2)
      player().stuck(fmt::format("the guide to move on from step {} ('{}')", static_cast<int>(step),
                                 sight().objective()));
    const std::string objective = sight().objective();
    const double started = player().world().time();
    act(step);
    if (player().world().time() - started > kStepLimit)
      player().stuck(
          fmt::format("the guide's step {} to end ('{}')", static_cast<int>(step), objective));
  }
  record_.guide_finished = true;
}

template class GuidePlayer<Mode::grocery>;
template class GuidePlayer<Mode::electronics>;

}  // namespace sk::autopilot
