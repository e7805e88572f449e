/*
 * Works out what a tap would do without doing it. The ray from the pixel gives the first hit past
 * the carried box; the hit's tags give an action, and the distance decides whether it is in reach.
 * An action in reach is then checked against the game's state, in the order shelf, closed box,
 * guide, and may be replaced. A default target, whose `hit()` is false, stands for a miss.
 */
#include "interaction/tap_target.h"

#include <glm/geometric.hpp>

#include "core/gameplay_manager.h"
#include "interaction/carrying.h"
#include "interaction/player_rig.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"
#include "stock/delivery_box.h"

namespace sk {
namespace {

/// The guide answers the sign, the counter and the laptop only at their own steps.
template <Mode M>
bool guide_holds_back(const GameplayManager<M>& m, TapAction action) {
  if (!m.guide_running()) return false;
  switch (action) {
    case TapAction::turn_sign:
      return !m.guide.is_at(GuideStep::open_shop);
    case TapAction::take_counter:
      return !m.guide.is_at(GuideStep::take_counter);
    case TapAction::order_stock:
      return !m.guide.is_at(GuideStep::order_stock);
    default:
      return false;
  }
}

/// The first hit along `ray` that is not the box in the player's hands.
template <Mode M>
std::optional<PhysicsHit> first_past_hands(World& world, const Ray& ray) {
  const PhysicsScene& physics = PhysicsScene::of(world);
  std::optional<PhysicsHit> hit = physics.raycast(ray.origin, ray.direction);
  const PlayerRigT<M>* rig = PlayerRigT<M>::of_scene();
  const CarryingT<M>* hands = rig != nullptr ? rig->carrying.get() : nullptr;
  // The single ray is enough unless it struck the held box; only then is the cast for every hit
  // made.
  if (!hit || hands == nullptr || !hands->holds(*hit)) return hit;
  std::optional<PhysicsHit> nearest;
  // Keeps the smallest distance itself, so the order of the hits does not matter: a held box at
  // 0.6, a shelf at 3.2 and a sign at 1.9 give the sign.
  for (const PhysicsHit& h : physics.raycast_all(ray.origin, ray.direction))
    if (!hands->holds(h) && (!nearest || h.distance < nearest->distance)) nearest = h;
  return nearest;
}

}  // namespace

template <Mode M>
TapTarget tap_target(World& world, const Camera& camera, glm::vec2 pixel) {
  const PlayerRigT<M>* rig = PlayerRigT<M>::of_scene();
  const CarryingT<M>* hands = rig != nullptr ? rig->carrying.get() : nullptr;
  return tap_target_at<M>(first_past_hands<M>(world, camera.screen_point_to_ray(pixel)),
                          camera.game_object().position(),
                          hands != nullptr ? hands->pick_up_range : TapReach::kHands);
}

template <Mode M>
TapTarget tap_target_at(const std::optional<PhysicsHit>& hit, glm::vec3 eye, float hands_reach) {
  TapTarget target;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || !hit || !hit->collider || !hit->owner) return target;
  const GameplayManager<M>& m = *manager;
  target.collider = hit->collider;
  target.owner = hit->owner;
  target.distance = glm::distance(eye, hit->point);
  target.action = action_by_tag(*hit->collider, *hit->owner, m.is_carrying_box());
  target.in_reach = target.distance <= reach_of(target.action, hands_reach);
  // Leaves before the checks below, so the action from the tags survives and the touch input can
  // tell a far shelf from a bare wall.
  if (!target.in_reach) return target;

  // A shelf takes items only while the view ray has it selected (the place key's shelf).
  const bool shelf_selected = m.is_looking_at_shelf() && (m.shelf_in_view() == hit->collider ||
                                                          m.shelf_in_view() == hit->owner);
  if (target.action == TapAction::place_on_shelf && !shelf_selected)
    target.action = TapAction::none;
  // Only electronics boxes need opening. The shelf check has already run, so an unselected shelf
  // gives none and not `open_box_first`.
  if constexpr (M == Mode::electronics) {
    const GameObject* carried = m.carried_box().get();
    const auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
    if (target.action == TapAction::place_on_shelf && box != nullptr && !box->is_open)
      target.action = TapAction::open_box_first;
  }
  // `in_reach` is left as it was, so a held-back sign at 7 m stays in reach with action none.
  if (guide_holds_back(m, target.action)) target.action = TapAction::none;
  return target;
}

template TapTarget tap_target<Mode::grocery>(World&, const Camera&, glm::vec2);
template TapTarget tap_target<Mode::electronics>(World&, const Camera&, glm::vec2);
template TapTarget tap_target_at<Mode::grocery>(const std::optional<PhysicsHit>&, glm::vec3, float);
template TapTarget tap_target_at<Mode::electronics>(const std::optional<PhysicsHit>&, glm::vec3,
                                                    float);

}  // namespace sk
