// The player's fingers: a button is tapped only where a person could tap it, and the amounts a
// panel shows are read as a person reads them.
#include <gtest/gtest.h>

#include "app/player/player.h"
#include "platform/bodies/camera.h"
#include "platform/controls/touch_router.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"

namespace sk::player {
namespace {

class Fingers : public ::testing::Test {
 protected:
  // Anchors are fractions of this size, so a button from 0.5 to 1 across covers x from 500 to 1000
  // pixels.
  Fingers() { Screen::of(world).size = {1000.0f, 500.0f}; }
  // The listener keeps a reference to `clicks`, so the caller's counter must outlive every click
  // on the button.
  GameObject& button(const char* name, glm::vec2 min, glm::vec2 max, int& clicks) {
    GameObject& o = world.create_object(name);
    auto& rect = o.add_component<RectTransform>();
    rect.anchor_min = min;
    rect.anchor_max = max;
    o.add_component<Button>().clicked.add_listener([&clicks](const MethodArg&) { ++clicks; });
    return o;
  }
  // Declared before `player`, which is built on it: members are initialised in this order and
  // destroyed in reverse.
  World world;
  Player player{world, 1.0 / 60.0, 1};
};

TEST_F(Fingers, AButtonShownOnTopAndTakingTapsIsTappedAtItsRectangle) {
  int clicks = 0;
  button("OK", {0.5f, 0.0f}, {1.0f, 0.5f}, clicks);
  EXPECT_TRUE(player.tap_button("OK"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Fingers, AButtonAPersonCannotTapRefusesTheFingerAndIsNotClicked) {
  struct Case {
    const char* name;
    bool hidden;
    bool covered;
    bool takes_taps;
  };
  // Each row breaks just one condition, so a failing row names the refusal that did not happen.
  const Case cases[] = {
      {"hidden", true, false, true},
      {"covered by another button", false, true, true},
      {"taking no taps", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world per case keeps the "OK" and "Over" of one row out of the next.
    World fresh;
    Screen::of(fresh).size = {1000.0f, 500.0f};
    Player hand{fresh, 1.0 / 60.0, 1};
    int clicks = 0, over_clicks = 0;
    GameObject& ok = fresh.create_object("OK");
    ok.add_component<RectTransform>().anchor_max = {0.5f, 0.5f};
    auto& b = ok.add_component<Button>();
    b.clicked.add_listener([&clicks](const MethodArg&) { ++clicks; });
    b.interactable = c.takes_taps;
    if (c.covered) {
      // It spans the whole screen, so no part of "OK" is left uncovered; its own counter shows a
      // tap that landed on it instead.
      GameObject& over = fresh.create_object("Over");
      over.add_component<RectTransform>().anchor_max = {1.0f, 1.0f};
      over.add_component<Button>().clicked.add_listener(
          [&over_clicks](const MethodArg&) { ++over_clicks; });
    }
    ok.set_active(!c.hidden);
    EXPECT_FALSE(hand.tap_button("OK"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(over_clicks, 0) << "nothing else is tapped instead";
  }
}

// Signs before the digits and words after them are skipped; a text without digits gives 0, which a
// caller cannot tell from a shown zero.
TEST(AmountShown, TheFirstAmountInATextIsRead) {
  EXPECT_FLOAT_EQ(Player::amount_in("$ 1.5"), 1.5f);
  EXPECT_FLOAT_EQ(Player::amount_in("+10.00 cash"), 10.0f);
  EXPECT_FLOAT_EQ(Player::amount_in("no amount"), 0.0f);
}

}  // namespace
}  // namespace sk::player
