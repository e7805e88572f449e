// Every button, slider and on-screen key of the shipped scenes has a place of its own on the
// screen: a finger can land on it without landing on another control of its panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/game_world.h"
#include "platform/bodies/camera.h"
#include "platform/controls/screen_control.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"

namespace sk::test {
namespace {

bool is_control(const GameObject& o) {
  return o.get_component<Button>() != nullptr || o.get_component<Slider>() != nullptr ||
         o.get_component<ScreenControl>() != nullptr;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ControlRects : public ::testing::TestWithParam<const char*> {
 protected:
  /// Checks, for `panel` and everything under it, that each control has a size and that no
  /// two shown controls of one panel share a pixel; `path` names the panel in failures.
  void check_panel(GameObject& panel, const std::string& path) {
    std::vector<GameObject*> controls;
    for (const ObjectRef& child : panel.children())
      if (is_control(*child)) controls.push_back(child.get());
    for (const ObjectRef& child : panel.children()) check_panel(*child, path + "/" + child->name());
    const TouchRouter& router = touch_router_of(game.world());
    for (GameObject* c : controls) {
      const ScreenRect r = router.rect_of(*c);
      EXPECT_GT(r.size().x, 1.0f) << path << "/" << c->name() << " has no width";
      EXPECT_GT(r.size().y, 1.0f) << path << "/" << c->name() << " has no height";
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        // Two controls in one place are alternatives the game shows one at a time (a lid's
        // open and close buttons), so hidden ones are left out.
        if (!controls[i]->active_self() || !controls[j]->active_self()) continue;
        EXPECT_FALSE(overlap(router.rect_of(*controls[i]), router.rect_of(*controls[j])))
            << path << ": " << controls[i]->name() << " and " << controls[j]->name()
            << " share the screen";
      }
  }

  GameWorld game;
};

TEST_P(ControlRects, NoTwoShownControlsOfAPanelShareAPixel) {
  game.load(GetParam());
  game.run(0.1);
  for (const ObjectRef& root : game.world().roots(game.world().active_scene()))
    check_panel(*root, root->name());
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ControlRects,
                         ::testing::Values("Splash", "MainMenu", "MenuManager", "StartRouter",
                                           "PurchaseScene", "GamePlay", "GpHandlerElec"),
                         [](const ::testing::TestParamInfo<const char*>& case_info) {
                           return std::string(case_info.param);
                         });

}  // namespace
}  // namespace sk::test
