// A game held off its input (under a full-screen ad): what was held is let go, what comes
// meanwhile is dropped but a letting go, and the game hears again once it is no longer held off.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"

namespace sk {
namespace {

TEST(HeldOff, WhatWasHeldIsLetGoAndWhatComesMeanwhileIsDropped) {
  InputSystem input;
  input.key_down(Key::w);
  input.stick_moved({0.0f, 1.0f});
  input.update();
  ASSERT_TRUE(input.keyboard().held(Key::w));

  input.set_game_held_off(true);
  input.key_down(Key::d);
  input.pointer_moved({5.0f, 0.0f});
  input.stick_moved({1.0f, 0.0f});
  input.update();
  EXPECT_TRUE(input.keyboard().went_up(Key::w)) << "a key held as the ad came is let go";
  EXPECT_FALSE(input.keyboard().held(Key::w));
  EXPECT_FALSE(input.keyboard().held(Key::d)) << "a key pressed under the ad";
  EXPECT_EQ(input.stick(), glm::vec2(0.0f)) << "the stick stands still under the ad";
  EXPECT_EQ(input.axis("Mouse X"), 0.0f) << "and the view does not turn";

  input.key_up(Key::d);
  input.set_game_held_off(false);
  input.key_down(Key::a);
  input.update();
  EXPECT_TRUE(input.keyboard().held(Key::a)) << "once the ad is gone the keys reach the game";
  EXPECT_FALSE(input.keyboard().held(Key::d));
}

}  // namespace
}  // namespace sk
