// The reach rule: what a tap on a tagged object does by its tags, and how far away it reaches.
#include <string>

#include <gtest/gtest.h>

#include "interaction/interaction_tags.h"
#include "interaction/tap_reach.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

// Checks the tap rules from three sides: how far an action reaches, which action a pair of tags
// gives with and without a box in hand, and which words go under the crosshair. Reach and hints
// are plain calls on an action, while the tag rule needs two objects in a world, the collider that
// was hit and the object that owns it. The first two tests walk a table, and the trace names the
// row that failed.
TEST(TapReach, EachThingIsReachedFromAsFarAsAPlayerUsesIt) {
  struct Case {
    TapAction action;
    float away;  // metres from the eye
    bool reached;
  };
  const Case cases[] = {
      {TapAction::set_price, 3.0f, true},      {TapAction::set_price, 5.5f, false},
      {TapAction::pick_up_box, 4.5f, true},    {TapAction::pick_up_box, 5.5f, false},
      {TapAction::place_on_shelf, 5.0f, true}, {TapAction::order_stock, 5.5f, false},
      {TapAction::turn_sign, 6.0f, true},      {TapAction::turn_sign, 9.0f, false},
      {TapAction::take_counter, 5.5f, true},   {TapAction::take_counter, 7.0f, false},
      {TapAction::scan_item, 2.0f, true},      {TapAction::take_payment, 7.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(hint_for(c.action, false)) + " at " + std::to_string(c.away));
    // The limit itself counts as reached: the shelf row at 5.0 m passes with a reach of exactly 5
    // m, while a false row at 5.5 m needs a reach below 5.5.
    EXPECT_EQ(c.away <= reach_of(c.action), c.reached);
    EXPECT_LE(reach_of(c.action), TapReach::kSight) << "the view ray looks as far";
  }
  // The second argument takes the place of the reach for picking up a box; the sign below is given
  // the same 3 m and keeps its own.
  EXPECT_FLOAT_EQ(reach_of(TapAction::pick_up_box, 3.0f), 3.0f) << "the hands' own reach";
  EXPECT_FLOAT_EQ(reach_of(TapAction::turn_sign, 3.0f), TapReach::kSign);
}

TEST(TapReach, TheTagsSayWhatATapDoesWithEmptyHandsAndWithABox) {
  struct Case {
    const char* collider_tag;
    const char* owner_tag;
    TapAction empty_handed;
    TapAction carrying;
  };
  const Case cases[] = {
      {tags::kCounterItem, "Untagged", TapAction::scan_item, TapAction::scan_item},
      {tags::kPaymentProp, "Untagged", TapAction::take_payment, TapAction::take_payment},
      {tags::kShelves[2], "Untagged", TapAction::none, TapAction::place_on_shelf},
      {tags::kBox, tags::kBox, TapAction::pick_up_box, TapAction::hands_full},
      {tags::kSign, tags::kSign, TapAction::turn_sign, TapAction::hands_full},
      // Labels, the counter and the laptop are known by the object that owns the hit.
      {"Untagged", tags::kPriceLabel, TapAction::set_price, TapAction::hands_full},
      {tags::kPriceLabel, "Untagged", TapAction::none, TapAction::none},
      {"Untagged", tags::kCounter, TapAction::take_counter, TapAction::hands_full},
      {"Untagged", tags::kLaptop, TapAction::order_stock, TapAction::hands_full},
      {tags::kWasteBin, tags::kWasteBin, TapAction::none, TapAction::throw_away},
      {"Untagged", "Untagged", TapAction::none, TapAction::none},
      {"shelf1", "Untagged", TapAction::none, TapAction::none},  // tags are case-sensitive
  };
  World world;
  GameObject& collider = world.create_object("Collider");
  GameObject& owner = world.create_object("Owner");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.collider_tag) + " / " + c.owner_tag);
    // The rows share these two objects, so both tags are set on every pass; one left from the row
    // before could choose the action.
    collider.set_tag(c.collider_tag);
    owner.set_tag(c.owner_tag);
    EXPECT_EQ(action_by_tag(collider, owner, false), c.empty_handed);
    EXPECT_EQ(action_by_tag(collider, owner, true), c.carrying);
  }
}

TEST(TapReach, EveryActionHasWordsUnderTheCrosshairAndNothingHasNone) {
  EXPECT_EQ(hint_for(TapAction::none, false), "");
  EXPECT_EQ(hint_for(TapAction::turn_sign, false), "Tap: open the shop");
  EXPECT_EQ(hint_for(TapAction::turn_sign, true), "Tap: close the shop");
  // Steps through the enum by number, so the actions from scan_item to open_box_first must stay
  // without gaps, and one added after open_box_first is not checked until this bound moves.
  for (TapAction a = TapAction::scan_item; a <= TapAction::open_box_first;
       a = static_cast<TapAction>(static_cast<int>(a) + 1))
    EXPECT_FALSE(hint_for(a, false).empty()) << static_cast<int>(a);
}

}  // namespace
}  // namespace sk::test
