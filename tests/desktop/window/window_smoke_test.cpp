// The window opens on the splash and shows something other than one flat colour.
#include "desktop/window/window_player.h"

namespace sk::test {
namespace {

class WindowSmoke : public WindowPlayer {};

TEST_F(WindowSmoke, OpensOnTheSplashAndDrawsThePicture) {
  run(0.5);
  shot("splash");
  EXPECT_GT(region({0, 0}, {1, 1}).spread, 3.0) << "the picture is not blank";
}

TEST_F(WindowSmoke, Shop) {
  ASSERT_TRUE(world().scenes().load("GamePlay").ok());
  run(1.0);
  shot("dbg_shop");
  ASSERT_TRUE(world().scenes().load("MainMenu").ok());
  run(1.0);
  shot("dbg_menu");
  ASSERT_TRUE(world().scenes().load("GpHandlerElec").ok());
  run(1.0);
  shot("dbg_elec");
}

}  // namespace
}  // namespace sk::test
