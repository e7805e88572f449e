#include "app/player/pointer_sight.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/bodies/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/world.h"

namespace sk::player {
namespace {
constexpr const char* kMarkerLook = "Marker";

/// The shown objects drawn with the marker look, below `object`.
void collect_arrows(const GameObject& object, std::vector<const GameObject*>& found) {
  if (!object.active_in_hierarchy()) return;
  const auto* mesh = object.get_component<MeshRenderer>();
  if (mesh != nullptr && mesh->material.name == kMarkerLook && object.name() != "Spot")
    found.push_back(&object);
  for (const ObjectRef& child : object.children()) collect_arrows(*child, found);
}

}  // namespace

std::optional<PointerSeen> see_pointer(World& world, const Camera& camera) {
  std::vector<const GameObject*> arrows;
  for (const ObjectRef& root : world.roots(world.active_scene())) collect_arrows(*root, arrows);
  const glm::vec3 eye = camera.game_object().position();
  const GameObject* nearest = nullptr;
  for (const GameObject* arrow : arrows)
    if (nearest == nullptr ||
        glm::distance(arrow->position(), eye) < glm::distance(nearest->position(), eye))
      nearest = arrow;
  if (nearest == nullptr) return std::nullopt;

  PointerSeen seen;
  seen.arrow = nearest->position();
  // The arrow hangs over what it points at: the pointer it belongs to stands there.
  const GameObject* pointer = nearest->parent().get();
  seen.points_at = pointer != nullptr ? pointer->position() : nearest->position();
  const ScreenPoint p = camera.world_to_screen_point(seen.arrow);
  const glm::vec2 screen = Screen::of(world).size;
  seen.on_screen = p.in_front() && p.pixel.x >= 0.0f && p.pixel.y >= 0.0f &&
                   p.pixel.x <= screen.x && p.pixel.y <= screen.y;
  seen.pixel = p.pixel;
  // Behind the camera the projection mirrors: the edge arrow points the other way.
  glm::vec2 way = p.pixel - screen * 0.5f;
  if (!p.in_front()) way = -way;
  seen.way = glm::length(way) < 1.0f ? glm::vec2(0.0f, -1.0f) : glm::normalize(way);
  return seen;
}

}  // namespace sk::player
