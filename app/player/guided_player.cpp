#include "app/player/guided_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/guide_steps.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"

namespace sk::player {
namespace {
constexpr const char* kObjectiveLine = "HUD/Objective";
constexpr const char* kPickUpKey = "HUD/PickUp";
constexpr const char* kPlaceKey = "HUD/Place";
constexpr const char* kThrowKey = "HUD/Throw";
constexpr const char* kOpenBox = "HUD/OpenBox";
constexpr const char* kLeaveCounter = "HUD/LeaveCounter";
constexpr const char* kPricePanel = "PricePanel";
constexpr const char* kStorePanel = "OrderStore/StorePanel";
constexpr const char* kStoreLines = "OrderStore/StorePanel/Lines";
/// How far from what the arrow points at the player stands: near enough for a tap or a key,
/// far enough to see it whole.
constexpr float kStandOff = 1.6f;
constexpr float kTurnStep = 20.0f;
constexpr int kTurnsBeforeStuck = 40;
/// Tilts of the view, a few degrees each, while looking for the place key on a shelf.
constexpr int kTiltsForTheKey = 16;
constexpr float kTiltStep = 4.0f;

std::string line_of(Objective objective) {
  return std::string(objective_text_of(objective));
}

glm::vec2 flat(glm::vec3 p) {
  return {p.x, p.z};
}

}  // namespace

template <Mode M>
std::string GuidedPlayer<M>::objective() {
  if (!player().shown(kObjectiveLine)) return {};
  const auto* text = player().require(kObjectiveLine).template get_component<Text>();
  return text != nullptr ? text->text : std::string();
}

template <Mode M>
void GuidedPlayer<M>::clear_screen() {
  for (const char* button : {"HUD/BonusPanel/Collect", "HUD/RatePanel/Cancel"})
    if (player().reachable(button)) player().tap_button(button);
}

template <Mode M>
void GuidedPlayer<M>::wait_for_line_other_than(const std::string& line, double seconds) {
  player().wait_for([&] { return objective() != line; }, seconds,
                    fmt::format("the objective line to move on from '{}'", line));
}

template <Mode M>
PointerSeen GuidedPlayer<M>::find_pointer(std::string_view for_line) {
  Walker& walker = hands_.walker();
  for (int turn = 0; turn < kTurnsBeforeStuck; ++turn) {
    const std::optional<PointerSeen> seen = see_pointer(player().world(), sight().ray_camera());
    if (!seen) {
      // The arrow may come a moment after the line.
      player().run(0.1);
      continue;
    }
    if (seen->on_screen) return *seen;
    // Turned the way the arrow at the screen's edge points; its y counts up the screen.
    walker.turn(seen->way.x * kTurnStep, -seen->way.y * kTurnStep);
  }
  player().stuck(fmt::format("the guide's arrow for '{}' on the screen", for_line));
}

template <Mode M>
PointerSeen GuidedPlayer<M>::go_to_pointer(std::string_view for_line, float distance) {
  const PointerSeen seen = find_pointer(for_line);
  Walker& walker = hands_.walker();
  const FloorMap floor = FloorMap::of(player().world(), &sight().walker());
  // On the floor, `distance` short of the place the arrow points at, on the side the player
  // comes from; round it both ways when that floor is taken.
  const glm::vec2 target = flat(seen.points_at);
  glm::vec2 from = flat(walker.position()) - target;
  if (glm::length(from) < 1e-3f) from = {0.0f, -1.0f};
  from = glm::normalize(from);
  std::optional<glm::vec2> spot;
  for (int farther = 0; farther < 4 && !spot; ++farther) {
    const float away = distance + 0.25f * static_cast<float>(farther);
    for (int k = 0; k < 24 && !spot; ++k) {
      const float angle =
          glm::radians(15.0f * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f));
      const glm::vec2 d{from.x * std::cos(angle) - from.y * std::sin(angle),
                        from.x * std::sin(angle) + from.y * std::cos(angle)};
      if (floor.free(target + d * away)) spot = target + d * away;
    }
  }
  if (!spot) player().stuck(fmt::format("floor to stand on before the arrow for '{}'", for_line));
  player().set_step(fmt::format("walking to the arrow for '{}'", for_line));
  walker.walk_to({spot->x, 0.0f, spot->y}, floor, "the guide's arrow");
  // Seen again from there, and looked at.
  const PointerSeen there = find_pointer(for_line);
  walker.look_at(there.points_at);
  return there;
}

template <Mode M>
void GuidedPlayer<M>::tap_pointer(std::string_view for_line, float distance) {
  const PointerSeen seen = go_to_pointer(for_line, distance);
  clear_screen();
  // Named in the report should the tap not do what the line asks.
  player().set_step(fmt::format("a tap for '{}' on {}", for_line,
                                player().tap_lands_on(sight().ray_camera(), seen.points_at)));
  player().tap_point(sight().ray_camera(), seen.points_at, "what the guide's arrow points at");
}

template <Mode M>
void GuidedPlayer<M>::pick_up_box() {
  const std::string line = objective();
  tap_pointer(line, kStandOff);
  // A tap that found the box takes it; the pick-up key under the view does too.
  player().run(0.2);
  if (objective() == line && player().reachable(kPickUpKey)) player().press_key(kPickUpKey);
  wait_for_line_other_than(line, 2.0);
}

template <Mode M>
void GuidedPlayer<M>::fill_shelf() {
  const std::string line = objective();
  if (player().reachable(kOpenBox)) {
    player().tap_button(kOpenBox);
    player().run(0.5);
  }
  go_to_pointer(line, kStandOff);
  // The place key shows while the view rests on a shelf that takes the items: tilted down
  // from the arrow until it does.
  Walker& walker = hands_.walker();
  for (int tilt = 0; tilt < kTiltsForTheKey && !player().reachable(kPlaceKey); ++tilt)
    walker.turn(0.0f, kTiltStep);
  if (!player().reachable(kPlaceKey))
    player().stuck("the place key at the shelf the guide's arrow points at");
  for (int press = 0; press < 40 && objective() == line; ++press) {
    player().press_key(kPlaceKey);
    player().run(0.2);
  }
  wait_for_line_other_than(line, 2.0);
}

template <Mode M>
void GuidedPlayer<M>::throw_box() {
  const std::string line = objective();
  // Up to the bin the arrow shows, and thrown at it.
  go_to_pointer(line, kStandOff);
  player().wait_for([&] { return player().reachable(kThrowKey); }, 2.0, "the throw key");
  player().press_key(kThrowKey);
  wait_for_line_other_than(line, 3.0);
}

template <Mode M>
void GuidedPlayer<M>::set_price() {
  const std::string line = objective();
  tap_pointer(line, kStandOff);
  player().wait_for([&] { return player().shown(kPricePanel); }, 1.0, "the price panel");
  // A little over the market price the panel shows.
  const auto* market = player().require("PricePanel/Market").template get_component<Text>();
  const auto* slider = player().require("PricePanel/Slider").template get_component<Slider>();
  if (market == nullptr || slider == nullptr) player().stuck("the price panel's market price");
  float price = Player::amount_in(market->text) * 1.1f;
  price = std::clamp(price, slider->min_value(), slider->max_value());
  if (std::abs(price - slider->value()) < 1e-3f)
    price = std::min(slider->max_value(), price + 0.05f);
  player().drag_slider("PricePanel/Slider", price);
  player().tap_button("PricePanel/Close");
  wait_for_line_other_than(line, 2.0);
}

template <Mode M>
void GuidedPlayer<M>::serve_at_till() {
  const std::string scan = line_of(Objective::scan_items);
  const std::string leave = line_of(Objective::leave_counter_and_order);
  player().set_step("the guide: serving at the till");
  // The first customer may lay out the items before the counter is taken: its arrow still
  // shows.
  if (!sight().at_counter()) {
    tap_pointer(objective(), kStandOff);
    player().wait_for([&] { return sight().at_counter(); }, 2.0, "the counter after a tap");
  }
  // Customer after customer until the line asks to leave the counter.
  while (objective() != leave) {
    player().wait_for(
        [&] {
          clear_screen();
          return objective() == scan || objective() == leave;
        },
        kStepLimit, "a customer's items to scan, or the line to move on");
    if (objective() == leave) break;
    player().run(0.5);  // the customer lays out the last item
    till_.serve();
    player().wait_for([&] { return objective() != scan; }, 10.0, "the payment to be taken");
  }
}

template <Mode M>
void GuidedPlayer<M>::leave_counter_and_order() {
  const std::string line = objective();
  if (player().reachable(kLeaveCounter)) {
    player().tap_button(kLeaveCounter);
    player().wait_for([&] { return !player().shown(kLeaveCounter); }, 2.0,
                      "the walk back from the counter");
  }
  tap_pointer(line, kStandOff - 0.4f);
  player().wait_for([&] { return player().shown(kStorePanel); }, 1.0, "the laptop's store");
  // The first line the store shows goes into the cart, then Buy.
  bool added = false;
  for (const ObjectRef& product : player().require(kStoreLines).children()) {
    const std::string add = fmt::format("{}/{}/AddToCart", kStoreLines, product->name());
    if (player().reachable(add) && player().tap_button(add)) {
      added = true;
      break;
    }
  }
  if (!added) player().stuck("an Add to cart button in the laptop's store");
  if (!player().tap_button(std::string(kStorePanel) + "/Buy"))
    player().stuck("the store's Buy button");
  wait_for_line_other_than(line, 2.0);
}

template <Mode M>
void GuidedPlayer<M>::act_on(const std::string& line) {
  player().set_step(fmt::format("the guide, as the line says: '{}'", line));
  if (line == line_of(Objective::pick_up_box)) {
    pick_up_box();
  } else if (line == line_of(Objective::put_items_on_shelf)) {
    fill_shelf();
  } else if (line == line_of(Objective::throw_empty_box)) {
    throw_box();
  } else if (line == line_of(Objective::tap_price_tag)) {
    set_price();
  } else if (line == line_of(Objective::open_shop) || line == line_of(Objective::go_to_counter)) {
    tap_pointer(line, kStandOff);
    wait_for_line_other_than(line, kStepLimit);
  } else if (line == line_of(Objective::scan_items) || line == line_of(Objective::take_payment)) {
    serve_at_till();
  } else if (line == line_of(Objective::leave_counter_and_order)) {
    leave_counter_and_order();
  } else if (line == line_of(Objective::wait_for_delivery)) {
    wait_for_line_other_than(line, kStepLimit);
  } else {
    player().stuck(fmt::format("what to do: the objective line reads '{}'", line));
  }
}

template <Mode M>
void GuidedPlayer<M>::play_guide() {
  // The guide's delivery ends it: its boxes are to go onto the shelves.
  const std::string end = line_of(Objective::wait_for_delivery);
  std::string last;
  for (int steps = 0; steps < 40; ++steps) {
    clear_screen();
    const std::string line = objective();
    if (line.empty()) player().stuck("a line on the objective line");
    if (last == end) return;
    act_on(line);
    last = line;
  }
  player().stuck("the guide to end within forty steps");
}

template class GuidedPlayer<Mode::grocery>;
template class GuidedPlayer<Mode::electronics>;

}  // namespace sk::player
