/*
 * Runs the same tests over the touch action wrapper of each shop, with a traits struct giving the
 * wrapper and the number in its asset's name. A wrapper is made either by load(), which finds its
 * file under a content directory, or by create(), which takes the JSON text directly. Both look up
 * the map and its actions at that moment and return an error when something is absent or the asset
 * is another shop's. After that the actions must be enabled before touches reach them.
 */
#include "interaction/touch_action_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/shops.h"
#include "common/temp_dir.h"
#include "test_assets.h"

namespace sk {
namespace {

using ::testing::HasSubstr;

// Holds no state: its type parameter is the shop, which picks the wrapper through TouchActionsOf.
template <class Shop>
class PlayerInputTest : public ::testing::Test {};

/// A shop's touch actions, and the number its action asset is named with.
template <class Shop>
struct TouchActionsOf;
// The general template is declared without a body, so a shop in the list that lacks a
// specialization fails to compile.
template <>
struct TouchActionsOf<test::GroceryShop> {
  using Wrapper = grocery_touch_actions;
  static constexpr int mode = 1;
};
template <>
struct TouchActionsOf<test::ElectronicsShop> {
  using Wrapper = electronics_touch_actions;
  static constexpr int mode = 2;
};
using test::BothShops;
using test::ShopName;
TYPED_TEST_SUITE(PlayerInputTest, BothShops, ShopName);

TYPED_TEST(PlayerInputTest, LoadsItsShippedAssetAndDeliversTapsWhileEnabled) {
  InputSystem input;
  auto built = TouchActionsOf<TypeParam>::Wrapper::load(input, test::content_dir());
  ASSERT_TRUE(built) << built.error();
  auto controls = std::move(built.value());  // moving keeps the kept actions valid
  EXPECT_EQ(controls.asset().name(),
            fmt::format("PlayerInput {}", TouchActionsOf<TypeParam>::mode));
  EXPECT_EQ(controls.touch().name(), "Touch");
  EXPECT_EQ(controls.touch_input().name(), "TouchInput");
  EXPECT_EQ(controls.touch_press().name(), "TouchPress");
  EXPECT_EQ(controls.touch_position().name(), "TouchPosition");
  EXPECT_FALSE(controls.enabled());

  int taps = 0;
  controls.touch_press().started().add([&taps](const auto&) { ++taps; });
  // This tap comes while the actions are disabled. It is dropped and not kept for later, so after
  // enabling and a second tap the count is 1, not 2.
  input.touch_began(0, {1, 1});
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_EQ(taps, 0);
  controls.enable();
  input.touch_began(0, {1, 1});
  input.touch_ended(0, {1, 1});
  input.update();
  EXPECT_EQ(taps, 1);
  controls.disable();
  EXPECT_FALSE(controls.enabled());
}

/// The text with every quoted `"from"` renamed `"to"`: a map, or an action with its bindings.
std::string renamed(std::string text, const std::string& from, const std::string& to) {
  // With the quotes included, renaming Touch leaves TouchPress and TouchPosition alone, so each
  // case breaks a single name.
  const std::string quoted_from = '"' + from + '"';
  const std::string quoted_to = '"' + to + '"';
  // The search resumes where the replacement was put, so the two names must differ: an equal pair
  // would find itself again without end.
  for (auto at = text.find(quoted_from); at != std::string::npos; at = text.find(quoted_from, at))
    text.replace(at, quoted_from.size(), quoted_to);
  return text;
}

// Each case renames one thing the wrapper needs and expects the error to name both the absent map
// or action and the asset. The failure comes from create() itself, before any action is used.
TYPED_TEST(PlayerInputTest, MissingMapsOrActionsAreErrorsAtConstruction) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"Touch", "Tap", "has no action map 'Touch'"},
      {"TouchPress", "TouchDown", "has no action 'TouchPress'"},
      {"TouchPosition", "TouchWhere", "has no action 'TouchPosition'"},
      {"TouchInput", "TouchAny", "has no action 'TouchInput'"},
  };
  InputSystem input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    auto built = TouchActionsOf<TypeParam>::Wrapper::create(
        input, renamed(test::player_input_text(TouchActionsOf<TypeParam>::mode), c.from, c.to));
    ASSERT_FALSE(built);
    EXPECT_THAT(built.error(), HasSubstr(c.message));
    EXPECT_THAT(built.error(),
                HasSubstr(fmt::format("'PlayerInput {}'", TouchActionsOf<TypeParam>::mode)));
  }
}

TYPED_TEST(PlayerInputTest, TheOtherShopsAssetOrBrokenTextIsRefused) {
  InputSystem input;
  // Swaps the two numbers: 3 - 1 = 2 and 3 - 2 = 1.
  const int other = 3 - TouchActionsOf<TypeParam>::mode;
  // The other shop's text is valid and parses, so it is the asset's name that gets it refused.
  auto wrong = TouchActionsOf<TypeParam>::Wrapper::create(input, test::player_input_text(other));
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error(), fmt::format("action asset 'PlayerInput {}' is not 'PlayerInput {}'",
                                       other, TouchActionsOf<TypeParam>::mode));
  auto broken = TouchActionsOf<TypeParam>::Wrapper::create(input, "{");
  ASSERT_FALSE(broken);
  EXPECT_THAT(broken.error(), HasSubstr("malformed JSON"));

  // An empty directory stands for content without the asset. The file name in the error has no
  // space before the number, unlike the asset's name.
  test::TempDir empty;
  auto missing = TouchActionsOf<TypeParam>::Wrapper::load(input, empty.path());
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr(fmt::format("PlayerInput{}.inputactions: cannot open",
                                                     TouchActionsOf<TypeParam>::mode)));
}

}  // namespace
}  // namespace sk
