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

}  // namespace
}  // namespace sk::test
