/*
 * Feeds finger events into the touch router and checks who receives them: buttons, sliders, held
 * keys, or the shop behind them through the input service. The Touches fixture fixes a 1000 by 500
 * pixel screen, builds elements from anchor fractions and plays taps as began, tick, ended, tick.
 * Sticks builds on it for fingers that slide in the open, which turn into walking or looking.
 * Results are read from click counters, control values and the input state, and the input state is
 * read after a tick. Pixel y grows upward, so larger y values lie nearer the top.
 */
#include "platform/controls/touch_router.h"

#include <gtest/gtest.h>

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/controls/screen_control.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/press_delay.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/top_layer.h"
#include "platform/runtime/world.h"

namespace sk {
namespace {

/// An on-screen key that notes how it is held.
class HeldKey : public ScreenControl {
 public:
  static constexpr const char* kTypeName = "HeldKey";
  int downs = 0, ups = 0;
  void press_down() override { ++downs; }
  void press_up() override { ++ups; }
};

class Touches : public ::testing::Test {
 protected:
  Touches() { Screen::of(world).size = {1000.0f, 500.0f}; }
  // `min` and `max` are fractions of the parent's rectangle, or of the screen for a root. With a
  // parent from x = 500 to 1000, an anchor of 0.5 lands at 750. Order of creation matters to the
  // tests, as a later element lies over an earlier one.
  GameObject& element(const char* name, glm::vec2 min, glm::vec2 max,
                      GameObject* parent = nullptr) {
    GameObject& o = world.create_object(name);
    if (parent != nullptr) world.set_parent(o, parent->ref(), false);
    auto& rect = o.add_component<RectTransform>();
    rect.anchor_min = min;
    rect.anchor_max = max;
    return o;
  }
  // The listener holds a reference to the caller's counter, so the counter must outlive every tap
  // that can reach the button.
  Button& button(GameObject& o, int& clicks) {
    auto& b = o.add_component<Button>();
    b.clicked.add_listener([&clicks](const MethodArg&) { ++clicks; });
    return b;
  }
  // The tick between the two events gives the world a frame with the finger down. A different
  // `lift` point plays a finger that slides off before it is raised.
  void tap(glm::vec2 at, glm::vec2 lift) {
    router().began(0, at);
    world.tick(0.02);
    router().ended(0, lift);
    world.tick(0.02);
  }
  void tap(glm::vec2 at) { tap(at, at); }
  TouchRouter& router() { return touch_router_of(world); }
  World world;
};

TEST_F(Touches, AButtonIsClickedByAFingerLiftedOverItAndTheShopNeverSeesIt) {
  int clicks = 0;
  GameObject& panel = element("Panel", {0.5f, 0.0f}, {1.0f, 1.0f});
  button(element("OK", {0.0f, 0.0f}, {0.5f, 0.5f}, &panel), clicks);
  const ScreenRect ok = router().rect_of(*panel.children()[0]);
  EXPECT_EQ(ok.min, glm::vec2(500.0f, 0.0f));
  EXPECT_EQ(ok.max, glm::vec2(750.0f, 250.0f));

  tap({600.0f, 100.0f});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(input_of(world).touchscreen().primary_down())
      << "a finger on a button stays off the shop";
  // The press starts on the button, but the lift at (900, 450) is outside its 500 to 750 by 0 to
  // 250 rectangle.
  tap({600.0f, 100.0f}, {900.0f, 450.0f});
  EXPECT_EQ(clicks, 1) << "slid off before lifting: no click";
  tap({100.0f, 100.0f});
  EXPECT_EQ(clicks, 1) << "outside every button";
}

// A pop-up that comes up under a tap meant for the shop must not take it: a press that began
// before it came up, or within a moment after, answers nothing and reaches nothing behind it.
TEST_F(Touches, APanelThatHasJustComeUpTakesNoPressForAMoment) {
  int clicks = 0;
  GameObject& panel = element("Offer", {0.0f, 0.0f}, {1.0f, 1.0f});
  panel.add_component<PressDelay>().seconds = 0.5f;
  button(element("Watch", {0.0f, 0.0f}, {0.5f, 0.5f}, &panel), clicks);
  // Hidden first so that the later set_active(true) counts as coming up and starts the delay.
  panel.set_active(false);
  const glm::vec2 on_watch(100.0f, 100.0f);

  router().began(0, on_watch);  // the finger is down before the offer comes up
  world.tick(0.02);
  panel.set_active(true);
  world.tick(0.02);
  // The finger lifts over the shown button, so only the time at which the press began can rule the
  // click out.
  router().ended(0, on_watch);
  EXPECT_EQ(clicks, 0) << "a press from before the panel came up";

  tap(on_watch);
  EXPECT_EQ(clicks, 0) << "a press at once after it came up";
  EXPECT_FALSE(input_of(world).touchscreen().primary_down()) << "nor does the shop behind get it";

  // 25 ticks of 0.02 s make the full 0.5 s, on top of the frames already spent since the panel
  // came up.
  for (int i = 0; i < 25; ++i) world.tick(0.02);
  tap(on_watch);
  EXPECT_EQ(clicks, 1) << "once it has been shown for its moment";

  // Off and on with no tick between: the delay must restart from the activation itself, not from a
  // frame that saw the panel hidden.
  panel.set_active(false);
  panel.set_active(true);
  tap(on_watch);
  EXPECT_EQ(clicks, 1) << "each time it comes up again";
}

TEST_F(Touches, TheTopmostShownInteractableButtonTakesTheFinger) {
  int under = 0, over = 0;
  // Both buttons cover the tap point at (100, 100), so the counters show which one was chosen.
  button(element("Under", {0.0f, 0.0f}, {1.0f, 1.0f}), under);
  Button& top = button(element("Over", {0.0f, 0.0f}, {0.5f, 1.0f}), over);
  tap({100.0f, 100.0f});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  top.interactable = false;
  tap({100.0f, 100.0f});
  EXPECT_EQ(under, 1) << "a button that takes no taps lets them through";
  // Made interactable again before hiding, so that the next tap tests the hidden state alone.
  top.interactable = true;
  top.game_object().set_active(false);
  tap({100.0f, 100.0f});
  EXPECT_EQ(under, 2) << "a hidden button is not there";
}

// A loading screen covers the HUD's buttons: while it is up a finger reaches neither them nor
// the shop; one that lies earlier among the objects is drawn over the later ones as a top
// layer all the same.
TEST_F(Touches, AScreenOverEverythingTakesEveryPress) {
  int pauses = 0, panel_clicks = 0;
  GameObject& hud = world.create_object("HUD");
  GameObject& loading = element("LoadingScreen", {0.0f, 0.0f}, {1.0f, 1.0f}, &hud);
  // The loading screen has no button of its own; the image filling the screen is what stands in
  // the finger's way. Its label carries no control either.
  loading.add_component<Image>().sprite = "loading_background";
  loading.add_component<TopLayer>();
  element("Label", {0.3f, 0.4f}, {0.7f, 0.6f}, &loading);
  button(element("Pause", {0.9f, 0.9f}, {1.0f, 1.0f}, &hud), pauses);
  button(element("Buy", {0.0f, 0.0f}, {0.5f, 0.5f}), panel_clicks);  // a later root
  loading.set_active(false);

  // Taps both buttons while the screen is hidden, to prove that they answer at these points before
  // the covered taps below are expected to fail.
  tap({950.0f, 480.0f});
  tap({100.0f, 100.0f});
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(panel_clicks, 1);

  loading.set_active(true);
  tap({950.0f, 480.0f});
  EXPECT_EQ(pauses, 1) << "the pause button under the loading screen";
  tap({100.0f, 100.0f});
  EXPECT_EQ(panel_clicks, 1) << "a later root's button is under the top layer too";
  // This point is on neither button, so only the loading screen can keep the press from the shop.
  // The finger is still down when the state is read.
  router().began(0, {600.0f, 250.0f});
  world.tick(0.02);
  EXPECT_FALSE(input_of(world).touchscreen().primary_down()) << "nor does the shop get it";
  router().ended(0, {600.0f, 250.0f});

  loading.set_active(false);
  tap({950.0f, 480.0f});
  EXPECT_EQ(pauses, 2) << "gone, the screen lets the presses through again";
}

TEST_F(Touches, OfTwoScreensOverEverythingTheHigherOrderIsOnTop) {
  int closes = 0, loading_clicks = 0;
  // The higher one stands first among the roots, as the ad screen does in its own scene.
  GameObject& ad = element("Ad", {0.0f, 0.0f}, {1.0f, 1.0f});
  ad.add_component<Image>().sprite = "ad_poster";
  // Without the order, the loading screen would win as the later root. The higher number has to
  // outweigh the place among the roots.
  ad.add_component<TopLayer>().order = 100;
  button(element("Close", {0.9f, 0.9f}, {1.0f, 1.0f}, &ad), closes);
  GameObject& loading = element("LoadingScreen", {0.0f, 0.0f}, {1.0f, 1.0f});
  loading.add_component<Image>().sprite = "loading_background";
  loading.add_component<TopLayer>();
  // Spans 800 to 1000 by 400 to 500 and so contains the whole Close button: the same tap at (950,
  // 480) is inside both.
  button(element("Tip", {0.8f, 0.8f}, {1.0f, 1.0f}, &loading), loading_clicks);

  tap({950.0f, 480.0f});
  EXPECT_EQ(closes, 1) << "the higher layer's button is over the loading screen";
  EXPECT_EQ(loading_clicks, 0);
  ad.set_active(false);
  tap({950.0f, 480.0f});
  EXPECT_EQ(loading_clicks, 1);
}

// The router keeps its list of controls between taps: each change to the trees below must
// reach the next tap all the same.
TEST_F(Touches, TheTopmostButtonFollowsTheTreesAsTheyChange) {
  int first = 0, second = 0, third = 0;
  GameObject& a = element("First", {0.0f, 0.0f}, {1.0f, 1.0f});
  button(a, first);
  // This first tap makes the router build its list, so every change that follows is tested against
  // a list already in use.
  tap({100.0f, 100.0f});
  ASSERT_EQ(first, 1);

  GameObject& b = element("Second", {0.0f, 0.0f}, {1.0f, 1.0f});
  tap({100.0f, 100.0f});
  EXPECT_EQ(first, 2) << "an object without a button takes no taps";
  // Adds a component to an object that already exists. No object is created or moved, yet the next
  // tap must see the new button.
  button(b, second);
  tap({100.0f, 100.0f});
  EXPECT_EQ(second, 1) << "a button added later is drawn over the earlier one";

  // The new panel is the last root, so First moves above Second along with it.
  world.set_parent(a, element("Panel", {0.0f, 0.0f}, {1.0f, 1.0f}).ref(), false);
  tap({100.0f, 100.0f});
  EXPECT_EQ(first, 3) << "moved under a panel drawn later, it is on top again";

  GameObject& c = element("Third", {0.0f, 0.0f}, {1.0f, 1.0f});
  button(c, third);
  world.destroy(c.ref());
  // The tick lets the destruction go through before the tap. The tap must then land on First,
  // whose count rises to 4, and not be lost on the vanished button.
  world.tick(0.02);
  tap({100.0f, 100.0f});
  EXPECT_EQ(third, 0) << "a destroyed button is gone";
  EXPECT_EQ(first, 4);

  // Hides the parent only; First's own active flag is untouched. The tap must then fall to Second.
  a.parent()->set_active(false);
  tap({100.0f, 100.0f});
  EXPECT_EQ(second, 2) << "a hidden panel hides its buttons";
}

TEST_F(Touches, AnOnScreenKeyIsHeldWhileTheFingerIsDownAndTheShopSeesTheTouchToo) {
  GameObject& key_object = element("Key", {0.0f, 0.0f}, {0.2f, 0.2f});
  auto& key = key_object.add_component<HeldKey>();
  // press_down comes straight from began(), before any tick. Unlike a button, the key does not
  // keep the touch to itself, as the check after the tick shows.
  router().began(3, {50.0f, 50.0f});
  EXPECT_EQ(key.downs, 1);
  EXPECT_EQ(key.ups, 0);
  world.tick(0.02);
  EXPECT_TRUE(input_of(world).touchscreen().primary_down());
  // The key covers 0 to 200 by 0 to 100, so the finger lifts well outside it. The release must
  // still reach the key that was pressed, or it would stay held.
  router().ended(3, {300.0f, 300.0f});
  EXPECT_EQ(key.ups, 1) << "let go wherever the finger lifts";
}

TEST_F(Touches, ASliderFollowsTheFingerAcrossItsRectangleAndKeepsTheFingerFromTheShop) {
  // 200 pixels wide, from x = 400 to x = 600.
  GameObject& track = element("Slider", {0.4f, 0.4f}, {0.6f, 0.6f});
  auto& slider = track.add_component<Slider>();
  slider.set_min_value(1.0f);
  slider.set_max_value(3.0f);
  // The listener is added after the range is set, so `heard` holds only changes made by the
  // finger.
  std::vector<float> heard;
  slider.value_changed.add_listener(
      [&heard](const MethodArg& v) { heard.push_back(std::get<float>(v)); });

  router().began(0, {450.0f, 250.0f});
  // (450 - 400) / 200 is 0.25 of the track, and 1 + 0.25 * (3 - 1) = 1.5. Only x counts: the later
  // moves change y as well without affecting the value.
  EXPECT_FLOAT_EQ(slider.value(), 1.5f) << "the finger comes down a quarter of the way in";
  router().moved(0, {550.0f, 260.0f});
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  // The finger has left the track on both axes, yet the slider it came down on keeps following it,
  // with the value held to the range.
  router().moved(0, {900.0f, 100.0f});
  EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "past the right edge: the maximum";
  world.tick(0.02);
  EXPECT_FALSE(input_of(world).touchscreen().primary_down()) << "the shop never sees it";
  // The lift position is applied too: x = 500 is halfway, giving 2.0 as a fourth and last change.
  router().ended(0, {500.0f, 250.0f});
  EXPECT_FLOAT_EQ(slider.value(), 2.0f) << "it stays where the finger lifts";
  EXPECT_EQ(heard, (std::vector<float>{1.5f, 2.5f, 3.0f, 2.0f}));
}

TEST_F(Touches, ASliderThatTakesNoDragsLetsTheFingerThrough) {
  int under = 0;
  button(element("Below", {0.0f, 0.0f}, {1.0f, 1.0f}), under);
  auto& slider = element("Loading", {0.4f, 0.4f}, {0.6f, 0.6f}).add_component<Slider>();
  // The tap point is inside the slider as well as the button below, so the button can get the
  // click only if the slider declines it.
  slider.interactable = false;
  tap({450.0f, 250.0f});
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_EQ(under, 1);
}

// The row is 1000 by 100 pixels. No tick runs between a change and the rect_of() that follows, so
// each call must reflect the current children and settings.
TEST_F(Touches, ALayoutGivesEachShownChildAnEqualCell) {
  GameObject& row = element("Row", {0.0f, 0.0f}, {1.0f, 0.2f});
  auto& layout = row.add_component<LayoutGroup>();
  layout.spacing = 0.0f;
  GameObject& a = world.create_object("A");
  GameObject& b = world.create_object("B");
  GameObject& c = world.create_object("C");
  for (GameObject* o : {&a, &b, &c}) world.set_parent(*o, row.ref(), false);
  EXPECT_EQ(router().rect_of(b).min, glm::vec2(1000.0f / 3.0f, 0.0f));
  // With two shown children each cell is 500 wide, so C starts at 500 and not at two thirds.
  b.set_active(false);
  EXPECT_EQ(router().rect_of(c).min, glm::vec2(500.0f, 0.0f)) << "hidden children take no cell";
  layout.direction = "grid";
  // A and C are shown in one column: two rows of 50 pixels, with A in the upper one, from y = 50
  // to 100.
  layout.columns = 1;
  EXPECT_EQ(router().rect_of(a).min, glm::vec2(0.0f, 50.0f)) << "a grid fills from the top";
  b.set_active(true);
  layout.columns = 2;
  // Three children now make a title row holding A across both columns and one grid row holding B
  // and C, each row 50 high.
  layout.title_row = true;
  EXPECT_EQ(router().rect_of(a).min, glm::vec2(0.0f, 50.0f)) << "the title takes the top row";
  EXPECT_EQ(router().rect_of(a).max, glm::vec2(1000.0f, 100.0f)) << "the whole of it";
  EXPECT_EQ(router().rect_of(b).min, glm::vec2(0.0f, 0.0f)) << "the grid starts below it";
  EXPECT_EQ(router().rect_of(c).min, glm::vec2(500.0f, 0.0f));
  // Only B is left, with the title row still switched on. It gets one of two columns, 500 wide,
  // and the full height of 100, since no title row is set aside.
  c.set_active(false);
  a.set_active(false);
  EXPECT_EQ(router().rect_of(b).max, glm::vec2(500.0f, 100.0f))
      << "a lone child is no title: it takes the grid's first cell";
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

/// A shop finger that slides: on the walking half a stick, on the other half a look.
class Sticks : public Touches {
 protected:
  InputSystem& input() { return input_of(world); }
  /// Puts a finger down at `from`, slides it to `to` and keeps it there for a frame.
  void slide(int finger, glm::vec2 from, glm::vec2 to) {
    // The tick after began() makes the slide a separate frame. The look values belong to that
    // frame, so a caller must read them before ticking again.
    router().began(finger, from);
    world.tick(0.02);
    router().moved(finger, to);
    world.tick(0.02);
  }
};

struct StickCase {
  const char* story;
  bool left_handed;
  glm::vec2 from, to;
  glm::vec2 stick;  // where the walking stick stands while the finger is held
  glm::vec2 look;   // "Mouse X" and "Mouse Y" of the frame the finger slid
};

// The stick is the finger's offset from where it came down, divided by the 60-pixel throw and
// limited to length 1: 30 pixels give 0.5, while 150 pixels down give -1. On the looking half, a
// swipe of 50 pixels reads as 6. The starting x, 200 or 800, picks the half, and left_handed swaps
// the two.
TEST_F(Sticks, TheWalkingHalfIsAStickAndTheOtherHalfLooks) {
  // The stick's full throw is 0.12 of the 500-pixel height: 60 pixels.
  const StickCase cases[] = {
      {"left thumb pushes up", false, {200, 200}, {200, 260}, {0, 1}, {0, 0}},
      {"left thumb half right", false, {200, 200}, {230, 200}, {0.5f, 0}, {0, 0}},
      {"left thumb far out stays at the rim", false, {200, 200}, {200, 50}, {0, -1}, {0, 0}},
      {"right thumb swipes right", false, {800, 200}, {850, 200}, {0, 0}, {6, 0}},
      {"left-handed: the right half walks", true, {800, 200}, {800, 260}, {0, 1}, {0, 0}},
      {"left-handed: the left half looks", true, {200, 200}, {200, 150}, {0, 0}, {0, -6}},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.story);
    // Set for every case before the finger comes down, because the router and its settings carry
    // over from one case to the next.
    router().sticks().left_handed = c.left_handed;
    slide(3, c.from, c.to);
    EXPECT_NEAR(input().stick().x, c.stick.x, 1e-4);
    EXPECT_NEAR(input().stick().y, c.stick.y, 1e-4);
    EXPECT_NEAR(input().pointer().x(), c.look.x, 1e-4);
    EXPECT_NEAR(input().pointer().y(), c.look.y, 1e-4);
    // Lifting is also needed for the next case, which puts finger 3 down again.
    router().ended(3, c.to);
    world.tick(0.02);
    world.tick(0.02);
    EXPECT_EQ(input().stick(), glm::vec2(0.0f)) << "the stick comes back when the finger lifts";
  }
}

TEST_F(Sticks, AStillFingerIsOnlyATapAndButtonsNeverWalk) {
  router().began(0, {200, 200});
  world.tick(0.02);
  EXPECT_TRUE(input().touchscreen().primary_down()) << "the shop sees the touch";
  router().ended(0, {200, 200});
  world.tick(0.02);
  EXPECT_EQ(input().stick(), glm::vec2(0.0f));

  int clicks = 0;
  // Covers the whole left half. The slide below is the same one that gives a full upward stick in
  // the table above, so the button alone accounts for the zero.
  button(element("Pause", {0.0f, 0.0f}, {0.5f, 1.0f}), clicks);
  slide(1, {200, 200}, {200, 260});
  EXPECT_EQ(input().stick(), glm::vec2(0.0f)) << "a finger on a button is the button's";
}

TEST_F(Sticks, AFingerOnASliderDragsItsHandleAndReachesNoShop) {
  GameObject& o = element("Price", {0.2f, 0.4f}, {0.8f, 0.6f});
  auto& slider = o.add_component<Slider>();
  slider.set_max_value(10.0f);
  float heard = -1.0f;
  slider.value_changed.add_listener([&](const MethodArg& v) { heard = std::get<float>(v); });
  // The track runs from x = 200 to 800, so this is its minimum. It is also on the walking half,
  // where a finger in the open would work the stick.
  router().began(0, {200, 250});  // the left end
  world.tick(0.02);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FALSE(input().touchscreen().primary_down()) << "no tap goes into the shop";
  router().moved(0, {500, 250});
  // (500 - 200) / 600 is half the track, and half of the maximum 10 is 5.
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  router().moved(0, {950, 300});  // past the end, off the track: held at the top
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_FLOAT_EQ(heard, 10.0f) << "the game hears each change";
  router().ended(0, {950, 300});
  world.tick(0.02);
  EXPECT_EQ(input().stick(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace sk
