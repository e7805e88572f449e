// The guide's pointer as a newcomer sees it: an arrow over the thing to use, and, when that is
// out of sight, an arrow round the middle of the screen that says which way to turn.
#include "desktop/window/window_player.h"
#include "platform/bodies/camera.h"

namespace sk::test {
namespace {

class WindowGuidePointer : public WindowPlayer {
 protected:
  // Whether the picture around `pixel` (game pixels from the bottom left) has the marker's
  // orange, lit or in shade: far more red than blue, where the shop's walls, floor and shelves
  // are grey, white or beige.
  bool orange_at(glm::vec2 pixel, float half) {
    const glm::vec2 s = screen();
    const RegionStats r = region((pixel - half) / s, (pixel + half) / s);
    return r.r - r.b > 70.0 && r.r > r.g;
  }
  Camera& camera() { return *find("Player/Walker/Camera")->get_component<Camera>(); }
  ScreenPoint seen(const char* path) {
    return camera().world_to_screen_point(find(path)->position());
  }
};

TEST_F(WindowGuidePointer, TheFirstPointerIsDrawnOverTheBoxAndTurnsToTheEdgeWhenItIsBehind) {
  ASSERT_TRUE(world().scenes().load("GamePlay").ok());
  run(0.5);
  ASSERT_TRUE(shown("Guide/Pointer0"));
  const ScreenPoint arrow = seen("Guide/Pointer0/Arrow");
  ASSERT_TRUE(arrow.in_front());
  shot("guide-pointer-over-the-starter-box");
  EXPECT_TRUE(orange_at(arrow.pixel, 6.0f)) << "no arrow drawn over the box";

  // Half a turn away: the box is behind, and an arrow on the ring says which way.
  look_by(static_cast<int>(screen().x * 0.9f), 0);
  const ScreenPoint behind = seen("Guide/Pointer0/Arrow");
  ASSERT_FALSE(behind.in_front() && behind.pixel.x > 0 && behind.pixel.x < screen().x)
      << "the turn left the box in sight";
  shot("guide-pointer-at-the-edge");
  // Which way the box lies from where the camera looks: its side and height in the camera's
  // own frame.
  const GameObject& eye = camera().game_object();
  const glm::vec3 local =
      glm::inverse(eye.rotation()) * (find("Guide/Pointer0/Arrow")->position() - eye.position());
  const glm::vec2 way = glm::normalize(glm::vec2(local.x, local.y));
  const glm::vec2 ring = screen() * 0.5f + way * (std::min(screen().x, screen().y) * 0.3f);
  const float dp = std::max(1.0f, screen().y / 720.0f);
  EXPECT_TRUE(orange_at(ring - way * 8.0f * dp, 5.0f * dp)) << "no arrow towards the box";
}

}  // namespace
}  // namespace sk::test
