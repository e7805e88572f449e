// Keys and pointer axes as the carrying controls read them each frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_system.h"

namespace sk {
namespace {

// Follows one key through the frames. went_down and went_up describe a change and last one frame,
// while held describes a state and lasts until the release. The repeat in the second frame is no
// change, so went_down stays false.
TEST(Keys, KeyboardKeysAreDownForOneFrameAndHeldUntilReleased) {
  InputSystem input;
  input.key_down(Key::r);
  EXPECT_FALSE(input.keyboard().held(Key::r)) << "events wait for the frame's update";
  input.update();
  EXPECT_TRUE(input.keyboard().went_down(Key::r));
  EXPECT_TRUE(input.keyboard().held(Key::r));
  input.key_down(Key::r);  // a repeat while held
  input.update();
  EXPECT_FALSE(input.keyboard().went_down(Key::r));
  EXPECT_TRUE(input.keyboard().held(Key::r));
  input.key_up(Key::r);
  input.update();
  EXPECT_TRUE(input.keyboard().went_up(Key::r));
  EXPECT_FALSE(input.keyboard().held(Key::r));
  input.update();
  EXPECT_FALSE(input.keyboard().went_up(Key::r));
}

// The two changes are kept apart from the final state, so a tap shorter than a frame is still
// noticed by code that asks for went_down, though held is already false.
TEST(Keys, APressAndReleaseWithinOneFrameWentDownAndUpButIsNotHeld) {
  InputSystem input;
  input.key_down(Key::e);
  input.key_up(Key::e);
  input.update();
  EXPECT_TRUE(input.keyboard().went_down(Key::e));
  EXPECT_TRUE(input.keyboard().went_up(Key::e));
  EXPECT_FALSE(input.keyboard().held(Key::e));
  EXPECT_FALSE(input.keyboard().went_down(Key::t));
}

// A button carries a key, and its state is asked for by that key and not by the button's name.
// Presses wait for the update, as keyboard events do.
TEST(Keys, OnScreenButtonsRaiseTheirKeysApartFromTheKeyboard) {
  InputSystem input;
  ASSERT_TRUE(input.on_screen().add_button("PickUp", Key::e));
  ASSERT_TRUE(input.on_screen().add_button("Throw", Key::t));
  ASSERT_TRUE(input.on_screen_button_down("PickUp"));
  input.update();
  EXPECT_TRUE(input.on_screen().went_down(Key::e));
  EXPECT_FALSE(input.on_screen().went_down(Key::t));
  EXPECT_FALSE(input.keyboard().held(Key::e)) << "an on-screen key is not a keyboard key";
  input.update();
  EXPECT_FALSE(input.on_screen().went_down(Key::e));
  EXPECT_TRUE(input.on_screen().held(Key::e));
  ASSERT_TRUE(input.on_screen_button_up("PickUp"));
  // Down and up in the same frame: the key of Throw still reports went_down below, but is not
  // held.
  ASSERT_TRUE(input.on_screen_button_down("Throw"));
  ASSERT_TRUE(input.on_screen_button_up("Throw"));
  input.update();
  EXPECT_TRUE(input.on_screen().went_up(Key::e));
  EXPECT_TRUE(input.on_screen().went_down(Key::t));
  EXPECT_FALSE(input.on_screen().held(Key::t));
}

// The key follows both buttons together. Letting go of Place leaves it held through PlaceToo, and
// it is released when the second button goes up.
TEST(Keys, AKeyOfTwoButtonsStaysHeldWhileEitherIs) {
  InputSystem input;
  ASSERT_TRUE(input.on_screen().add_button("Place", Key::p));
  ASSERT_TRUE(input.on_screen().add_button("PlaceToo", Key::p));
  ASSERT_TRUE(input.on_screen_button_down("Place"));
  ASSERT_TRUE(input.on_screen_button_down("PlaceToo"));
  ASSERT_TRUE(input.on_screen_button_up("Place"));
  input.update();
  EXPECT_TRUE(input.on_screen().held(Key::p));
  ASSERT_TRUE(input.on_screen_button_up("PlaceToo"));
  input.update();
  EXPECT_FALSE(input.on_screen().held(Key::p));
}

TEST(Keys, UnknownOrRepeatedButtonNamesAreErrorsNamingThem) {
  InputSystem input;
  ASSERT_TRUE(input.on_screen().add_button("PickUp", Key::e));
  auto twice = input.on_screen().add_button("PickUp", Key::t);
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error(), "on-screen button 'PickUp' exists already");
  EXPECT_FALSE(input.on_screen().add_button("", Key::t));
  // Button names are matched by exact case, unlike the key names further down, so this does not
  // find PickUp.
  auto unknown = input.on_screen_button_down("pickup");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error(), "no on-screen button 'pickup'");
  input.update();
  // The refused calls leave nothing queued: the update after them presses no key.
  EXPECT_FALSE(input.on_screen().went_down(Key::e));
}

TEST(Keys, ClearingTheButtonsReleasesTheirKeys) {
  InputSystem input;
  ASSERT_TRUE(input.on_screen().add_button("PickUp", Key::e));
  ASSERT_TRUE(input.on_screen_button_down("PickUp"));
  input.update();
  // Clearing takes effect at once, without waiting for an update, even for a button that is down.
  input.on_screen().clear();
  EXPECT_FALSE(input.on_screen().held(Key::e));
  EXPECT_EQ(input.on_screen().button_count(), 0u);
}

TEST(Keys, KeyNamesRoundTripAndIgnoreCase) {
  // The cast from a running number relies on the keys being numbered from 0 to key_count - 1
  // without gaps.
  for (std::size_t i = 0; i < key_count; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(key_from_name(key_name(key)), key) << key_name(key);
  }
  EXPECT_EQ(key_from_name("R"), Key::r);
  EXPECT_EQ(key_from_name("LEFTSHIFT"), Key::left_shift);
  EXPECT_EQ(key_from_name("7"), Key::digit7);
  // A name outside the set of keys, or an empty one, gives no key instead of some default.
  EXPECT_EQ(key_from_name("f1"), std::nullopt);
  EXPECT_EQ(key_from_name(""), std::nullopt);
}

// Movements within a frame add up by axis: 3 + 2 = 5 for X and -1 + 4 = 3 for Y. An update without
// new movement brings both back to zero, so the last amount is not repeated.
TEST(PointerAxes, SumTheFramesMovementAndStartEachFrameAtZero) {
  InputSystem input;
  input.pointer_moved({3, -1});
  input.pointer_moved({2, 4});
  EXPECT_EQ(input.axis("Mouse X"), 0.0f) << "movement waits for the frame's update";
  input.update();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 3.0f);
  input.update();
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(input.axis("Mouse Y"), 0.0f);
}

}  // namespace
}  // namespace sk
