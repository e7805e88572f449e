/*
 * Turns the last drawn frame into one JSON text that the page's script can ask for. The front end
 * hands over its app once through watch_for_tests; from then on each call of storekeeper_view
 * reads that app's world, drawn layout and camera afresh and changes none of them. Pixel heights
 * are flipped on the way out, so drawn parts and camera points share one origin.
 */
#include "app/web/view_query.h"

#include <string>

#include <emscripten.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/desktop/desktop_app.h"
#include "app/desktop/renderer.h"
#include "app/player/pointer_sight.h"
#include "platform/bodies/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace sk::web {
namespace {

// Borrowed, not owned: the app must outlive every query made through it.
desktop::DesktopApp* watched = nullptr;

const char* kind_name(desktop::DrawnPart::Kind kind) {
  using Kind = desktop::DrawnPart::Kind;
  switch (kind) {
    case Kind::text:
      return "text";
    case Kind::world_label:
      return "label";
    case Kind::control:
      return "control";
    case Kind::element:
      return "element";
    case Kind::press_panel:
      return "panel";
    case Kind::stick:
      return "stick";
    case Kind::aim:
      return "aim";
  }
  return "element";
}

// The object's path from its root, or the part's own label.
std::string path_of(const desktop::DrawnPart& part) {
  std::string path;
  // Climbs to the root, putting each parent in front: "Lid", then "Box/Lid", then "Shop/Box/Lid".
  // A part with no live object skips the loop and falls back to its label.
  for (const GameObject* o = part.object.get(); o != nullptr; o = o->parent().get())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path.empty() ? part.label : path;
}

nlohmann::json drawn_parts(const desktop::DrawnLayout& layout) {
  nlohmann::json parts = nlohmann::json::array();
  for (const desktop::DrawnPart& part : layout) {
    nlohmann::json one = {{"kind", kind_name(part.kind)},
                          {"name", path_of(part)},
                          {"rect", {part.rect.x0, part.rect.y0, part.rect.x1, part.rect.y1}}};
    // The key is left out, not empty, when a part has no text.
    if (!part.text.empty()) one["text"] = part.text;
    parts.push_back(std::move(one));
  }
  return parts;
}

// Pixels from the top left, as the page counts them (the camera counts from the bottom).
nlohmann::json from_top(glm::vec2 pixel, float height) {
  // At height 720, a pixel 100 up from the bottom becomes 620 down from the top.
  return {pixel.x, height - pixel.y};
}

nlohmann::json camera_view(World& world) {
  Camera* camera = desktop::current_camera(world);
  if (camera == nullptr) return nullptr;
  const GameObject& eye = camera->game_object();
  const glm::vec3 at = eye.position();
  const glm::vec3 ahead = eye.forward();
  nlohmann::json view = {{"position", {at.x, at.y, at.z}},
                         {"forward", {ahead.x, ahead.y, ahead.z}}};
  const float height = Screen::of(world).size.y;
  if (const auto seen = player::see_pointer(world, *camera)) {
    const ScreenPoint target = camera->world_to_screen_point(seen->points_at);
    // Height is dropped, so "distance" runs along the floor: 3 across and 4 ahead give 5, however
    // high the point is.
    const glm::vec2 flat = {seen->points_at.x - at.x, seen->points_at.z - at.z};
    // "way" is a direction, so its y only changes sign and takes no height. "target" is filled in
    // even for a point behind the camera; read it together with "target_in_front".
    view["pointer"] = {{"on_screen", seen->on_screen},
                       {"arrow", from_top(seen->pixel, height)},
                       {"way", {seen->way.x, -seen->way.y}},
                       {"points_at", {seen->points_at.x, seen->points_at.y, seen->points_at.z}},
                       {"target", from_top(target.pixel, height)},
                       {"target_in_front", target.in_front()},
                       {"distance", glm::length(flat)}};
  }
  return view;
}

}  // namespace

void watch_for_tests(desktop::DesktopApp* app) {
  watched = app;
}

}  // namespace sk::web

// The page's read of the last frame: JSON, in the canvas's pixels from the top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* storekeeper_view() {
  // Static, so the returned pointer outlives the call; the next call overwrites the text, so the
  // caller must copy it first.
  static std::string answer;
  nlohmann::json view;
  // With no app yet, the view stays empty and the answer is the text "null".
  if (sk::desktop::DesktopApp* app = sk::web::watched) {
    sk::World& world = app->world();
    view["frame"] = world.frame_count();
    view["drawn"] = sk::web::drawn_parts(app->drawn_layout());
    view["camera"] = sk::web::camera_view(world);
  }
  answer = view.dump();
  return answer.c_str();
}
