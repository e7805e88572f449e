// A window's remembered place is used only where the player can still see and reach it.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/window.h"

namespace sk::desktop {
namespace {

struct PlaceCase {
  const char* name;
  glm::ivec2 position;
  bool reachable;
};

TEST(WindowPlace, APlaceOffEveryScreenIsNotUsed) {
  // A laptop's screen, and a second one to its right that may be unplugged.
  const std::vector<DesktopArea> two = {{{0, 0}, {1920, 1080}}, {{1920, 0}, {2560, 1440}}};
  const std::vector<DesktopArea> one = {two.front()};
  const glm::ivec2 size{800, 600};
  const PlaceCase cases[] = {
      {"on the first screen", {100, 100}, true},
      {"on the second screen", {2500, 300}, true},
      {"across both", {1700, 300}, true},
      {"mostly off the second's right edge, a corner still there", {4410, 200}, true},
      {"a sliver at the second's edge", {4460, 200}, false},
      {"above every screen", {100, -1000}, false},
      {"far away", {50000, 50000}, false},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reachable_on_screens(c.position, size, two), c.reachable);
  }
  EXPECT_FALSE(reachable_on_screens({2500, 300}, size, one)) << "the second screen is gone";
  EXPECT_FALSE(reachable_on_screens({100, 100}, size, {})) << "no screen at all";
}

}  // namespace
}  // namespace sk::desktop
