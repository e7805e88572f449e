// Every button and on-screen key of the shipped scenes is at least a fingertip across (48 dp)
// on a phone-shaped screen of 1280 x 720, where a dp is a pixel: nothing a player must tap is
// too small to hit. Buttons inside panels are measured where their panel puts them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game/game_world.h"
#include "platform/bodies/camera.h"
#include "platform/controls/screen_control.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/rect_transform.h"

namespace sk::test {
namespace {

constexpr float kFingertip = 48.0f;

void measure(const GameObject& object, glm::vec2 screen, const std::string& path,
             std::vector<std::string>& small) {
  const std::string here = path.empty() ? object.name() : path + "/" + object.name();
  if (object.get_component<Button>() != nullptr ||
      object.get_component<ScreenControl>() != nullptr) {
    const ScreenRect r = screen_rect_of(object, screen);
    if (r.size().x < kFingertip || r.size().y < kFingertip)
      small.push_back(here + " is " + std::to_string(static_cast<int>(r.size().x)) + " x " +
                      std::to_string(static_cast<int>(r.size().y)));
  }
  for (const ObjectRef& child : object.children()) measure(*child, screen, here, small);
}

TEST(TouchTargets, EveryButtonOfEverySceneIsAFingertipAcross) {
  for (const char* scene : {"Splash", "MainMenu", "MenuManager", "StartRouter", "GamePlay",
                            "GpHandlerElec", "PurchaseScene"}) {
    SCOPED_TRACE(scene);
    GameWorld game;
    Screen::of(game.world()).size = {1280.0f, 720.0f};
    game.load(scene);
    std::vector<std::string> small;
    for (const SceneId id : {kPersistentScene, game.world().active_scene()})
      for (const ObjectRef& root : game.world().roots(id))
        measure(*root, {1280.0f, 720.0f}, "", small);
    for (const std::string& s : small) ADD_FAILURE() << s;
  }
}

}  // namespace
}  // namespace sk::test
