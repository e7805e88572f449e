// The guide's one list of steps, as a gameplay scene of either shop shows it: each step's
// objective on the HUD's line and its pointer, and steps that move on only from themselves.
#include "core/guide.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/game/game_world.h"
#include "common/shops.h"
#include "core/gameplay_manager.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

// Opens a shop's scene with the guide still to be done and looks at it from outside: the text of
// the objective line, and pointers found by their path in the scene.
template <class Shop>
class GuideList : public ::testing::Test {
 protected:
  static constexpr Mode kMode = Shop::value;

  // The guide belongs to the manager of the scene just opened, so the reference should be fetched
  // again after each open().
  Guide& open() {
    game.open_gameplay(kMode);
    game.run(0.1);
    auto* m = GameplayManager<kMode>::instance.get();
    EXPECT_NE(m, nullptr);
    return m->guide;
  }
  std::string line(const Guide& guide) const { return guide.objective_text->text; }
  // An object that cannot be found counts as not shown. Only the object's own active flag is read,
  // so a hidden parent makes no difference.
  bool shown(const char* path) {
    ObjectRef o = game.world().find(path);
    return o && o->active_self();
  }

  GameWorld game;
};

TYPED_TEST_SUITE(GuideList, BothShops, ShopName);

// The same list in both shops; the texts are the ones the scenes always showed.
struct StepCase {
  // The step that the guide has to be at when this row is checked.
  GuideStep step;
  const char* objective;  // shown on reaching the step; null keeps the line
  const char* pointer;    // the pointer of the step; null for none
};
// The rows must stand in the guide's own order, because the test below advances from each one to
// the next. A new step needs its row in the right place, and a new pointer also needs its path in
// the test's list.
constexpr StepCase kSteps[] = {
    {GuideStep::pick_up_starter_box, nullptr, "Guide/Pointer0"},
    {GuideStep::fill_first_shelf, "Put the items on the shelf", "Guide/Pointer1"},
    {GuideStep::throw_box_and_set_price, "Throw the empty box in the bin", "Guide/Pointer2"},
    {GuideStep::open_shop, "Open the shop with the sign", "Guide/Pointer3"},
    {GuideStep::take_counter, "Go to the counter", "Guide/Pointer4"},
    {GuideStep::serve_first_customer, nullptr, nullptr},
    {GuideStep::order_stock, "Leave the counter and order on the laptop", "Guide/Pointer5"},
    {GuideStep::buy_stock, nullptr, nullptr},
};

TYPED_TEST(GuideList, EachStepShowsItsObjectiveAndItsPointer) {
  Guide& guide = this->open();
  ASSERT_TRUE(guide.is_at(GuideStep::pick_up_starter_box)) << "a scene opens at the first step";
  const char* pointers[] = {"Guide/Pointer0", "Guide/Pointer1", "Guide/Pointer2",
                            "Guide/Pointer3", "Guide/Pointer4", "Guide/Pointer5"};
  // Empty for the first row only: the scene already stands at that step, so there is nothing to
  // advance from and no change of text to expect.
  std::optional<GuideStep> previous;
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // Read before advancing, so that a row with a null objective can prove the line was left
    // alone. At serve_first_customer it still says "Go to the counter".
    const std::string before = this->line(guide);
    if (previous) {
      ASSERT_TRUE(guide.advance_from(*previous));
    }
    EXPECT_TRUE(guide.is_at(c.step));
    // The condition covers both parts before the question mark: a new text is expected only if the
    // row has one and the guide has just advanced. In any other case the earlier line must still
    // stand.
    EXPECT_EQ(this->line(guide), c.objective != nullptr && previous ? c.objective : before);

    // Switches the pointers off by hand first, so what is visible afterwards comes from
    // show_pointer alone. For a step without a pointer, all six must stay off.
    for (const char* p : pointers) this->game.world().find(p)->set_active(false);
    guide.show_pointer(c.step, true);
    for (const char* p : pointers)
      EXPECT_EQ(this->shown(p), c.pointer != nullptr && std::string(p) == c.pointer) << p;
    if (c.pointer != nullptr) {
      guide.show_pointer(c.step, false);
      EXPECT_FALSE(this->shown(c.pointer));
    }
    previous = c.step;
  }
  // At the end of the list the call is refused and the guide stays where it is, instead of running
  // past the last step.
  EXPECT_FALSE(guide.advance_from(GuideStep::buy_stock)) << "the last step has no next one";
  EXPECT_TRUE(guide.is_at(GuideStep::buy_stock));
}

// Covers a caller that is one or two steps ahead of the guide or behind it. Events may come late
// or twice, and a refused call must leave both the step and the line as they were.
TYPED_TEST(GuideList, AdvancingFromAStepItIsNotAtChangesNothing) {
  struct Case {
    GuideStep at;
    GuideStep from;
  };
  for (const Case c : {Case{GuideStep::pick_up_starter_box, GuideStep::fill_first_shelf},
                       Case{GuideStep::open_shop, GuideStep::throw_box_and_set_price},
                       Case{GuideStep::take_counter, GuideStep::order_stock},
                       Case{GuideStep::order_stock, GuideStep::take_counter}}) {
    SCOPED_TRACE(::testing::Message()
                 << "at " << static_cast<int>(c.at) << ", from " << static_cast<int>(c.from));
    Guide& guide = this->open();
    // Jumps straight to the step, without passing through the ones before it.
    guide.go_to(c.at);
    // No step in kSteps has this objective, so if a refused advance still set a step's text, the
    // line would show it.
    guide.show_objective(Objective::scan_items);
    EXPECT_FALSE(guide.advance_from(c.from));
    EXPECT_TRUE(guide.is_at(c.at));
    EXPECT_EQ(this->line(guide), "Scan the items at the counter");
  }
}

// Checks the wording apart from any scene. Some of these texts also stand in kSteps, so a change
// of wording has to be made in both tables.
TEST(ObjectiveTexts, EachObjectiveReadsAsTheShopsAlwaysShowedIt) {
  struct Case {
    Objective objective;
    const char* text;
  };
  for (const Case c :
       {Case{Objective::order_on_its_way, "Your boxes are on their way to the yellow mat"},
        Case{Objective::put_items_on_shelf, "Put the items on the shelf"},
        Case{Objective::throw_empty_box, "Throw the empty box in the bin"},
        Case{Objective::tap_price_tag, "Tap the price tag to set a price"},
        Case{Objective::open_shop, "Open the shop with the sign"},
        Case{Objective::go_to_counter, "Go to the counter"},
        Case{Objective::scan_items, "Scan the items at the counter"},
        Case{Objective::take_payment, "Take the payment"},
        Case{Objective::leave_counter_and_order, "Leave the counter and order on the laptop"},
        Case{Objective::wait_for_delivery, "Wait for the delivery"},
        Case{Objective::order_stock, "Order stock on the laptop"},
        Case{Objective::serve_customers, "Serve your customers"}})
    EXPECT_EQ(objective_text_of(c.objective), c.text);
}

}  // namespace
}  // namespace sk::test
