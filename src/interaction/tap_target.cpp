#include "interaction/tap_target.h"

#include <glm/geometric.hpp>

#include "core/gameplay_manager.h"
#include "interaction/carrying.h"
#include "interaction/player_rig.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"
#include "platform/runtime/world.h"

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

/// The player's own reach: as far as the hands' view ray looks.
template <Mode M>
float hands_reach() {
  const PlayerRigT<M>* rig = PlayerRigT<M>::of_scene();
  const CarryingT<M>* hands = rig != nullptr ? rig->carrying.get() : nullptr;
  return hands != nullptr ? hands->pick_up_range : TapReach::kHands;
}

}  // namespace

template <Mode M>
TapTarget tap_target(World& world, const Camera& camera, glm::vec2 pixel) {
  TapTarget target;
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return target;
  const GameplayManager<M>& m = *manager;
  const Ray ray = camera.screen_point_to_ray(pixel);
  const std::optional<PhysicsHit> hit = PhysicsScene::of(world).raycast(ray.origin, ray.direction);
  if (!hit || !hit->collider || !hit->owner) return target;
  target.collider = hit->collider;
  target.owner = hit->owner;
  target.distance = glm::distance(camera.game_object().position(), hit->point);
  target.action = action_by_tag(*hit->collider, *hit->owner, m.is_carrying_box());
  target.in_reach = target.distance <= reach_of(target.action, hands_reach<M>());
  if (!target.in_reach) return target;

  // A shelf takes items only while the view ray has it selected (the place key's shelf).
  const bool shelf_selected = m.is_looking_at_shelf() && (m.shelf_in_view() == hit->collider ||
                                                          m.shelf_in_view() == hit->owner);
  if (target.action == TapAction::place_on_shelf && !shelf_selected)
    target.action = TapAction::none;
  if (guide_holds_back(m, target.action)) target.action = TapAction::none;
  return target;
}

template TapTarget tap_target<Mode::grocery>(World&, const Camera&, glm::vec2);
template TapTarget tap_target<Mode::electronics>(World&, const Camera&, glm::vec2);

}  // namespace sk
