// Reaching what the player sees: a tap acts on what is under the finger when it is within the
// reach of what it does, and the crosshair's hint says beforehand what a tap in the middle of
// the view would do. Played on the shops a played day left: after the guide, the shop open.
#include <optional>
#include <string>

#include "platform/bodies/camera.h"
#include "platform/runtime/ui/text.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class Reach : public PlayedShop<ModeConstant> {
 protected:
  Reach() : PlayedShop<ModeConstant>("autopilot_day") {}

  /// Opens the shop and walks the floor: a day may have left the player at the counter.
  GameplayManager<ModeConstant::value>& open_and_walk() {
    auto& m = this->open();
    this->player().set_screen_clearer([this] {
      if (this->player().reachable("HUD/RatePanel/Cancel")) this->click("HUD/RatePanel/Cancel");
      if (this->player().reachable("HUD/BonusPanel/Collect")) this->click("HUD/BonusPanel/Collect");
    });
    if (this->sight().at_counter()) this->hands().leave_counter();
    return m;
  }
  /// The words over the crosshair.
  std::string hint() {
    return this->player().require("HUD/AimHint").template get_component<Text>()->text;
  }
  bool crosshair_shown() { return this->shown_at("HUD/Crosshair"); }
  /// Walks `distance` from `target` (on the side `side` points to) and looks at `offset` from
  /// its middle; a moment for the view to settle.
  void stand_and_look(const GameObject& target, float distance, std::optional<glm::vec3> side,
                      glm::vec3 offset = glm::vec3(0.0f)) {
    this->hands().walk_near(target, distance, target.name(), side);
    this->hands().walker().look_at(player::ShopSight<ModeConstant::value>::centre(target) + offset);
    this->run(0.1);
  }
  /// A tap where the walking camera shows `target`.
  void tap(const GameObject& target) { this->hands().tap(target, target.name()); }
  /// The first shelf that shows its price label.
  GameObject* shown_label() {
    for (auto* shelf : this->sight().shelves())
      if (shelf->price_label && shelf->price_label->active_in_hierarchy())
        return shelf->price_label.get();
    return nullptr;
  }
};
TYPED_TEST_SUITE(Reach, BothShops, ShopName);

TYPED_TEST(Reach, TapsActOnWhatTheFingerIsOnWithinTheReachTheHintNames) {
  auto& m = this->open_and_walk();
  ASSERT_TRUE(m.shop_open()) << "the played day left the shop open";
  auto& hands = this->hands();
  using Sight = player::ShopSight<TypeParam::value>;

  // A box to stock the first shelf, so that its price label shows; then the bin.
  ASSERT_FALSE(this->boxes_standing().empty()) << "the played day left a box";
  GameObject& box = this->boxes_standing().front()->game_object();
  this->stand_and_look(box, 2.0f, std::nullopt);
  EXPECT_EQ(this->hint(), "Tap or E: pick up");
  EXPECT_TRUE(this->crosshair_shown());
  hands.pick_up_nearest_box();
  if constexpr (TypeParam::value == Mode::electronics) {
    if (!this->sight().held_box()->is_open) {
      this->stand_and_look(this->shelf(0).game_object(), 1.5f,
                           -this->shelf(0).game_object().forward());
      EXPECT_EQ(this->hint(), "Open the box first") << "a closed box places nothing";
    }
  }
  hands.open_lid();
  ASSERT_GT(hands.fill_shelf(this->shelf(0)), 0);
  hands.throw_into_bin();
  this->run(1.0);

  // A price tag 3 m away, tapped where it shows, off the middle of the view.
  GameObject& label = *this->shelf(0).price_label;
  ASSERT_TRUE(label.active_in_hierarchy());
  const glm::vec3 front = -this->shelf(0).game_object().forward();
  const glm::vec3 aside = glm::normalize(glm::cross(front, glm::vec3(0, 1, 0))) * 0.6f;
  this->stand_and_look(label, 3.0f, front);
  EXPECT_EQ(this->hint(), "Tap: set the price");
  this->stand_and_look(label, 3.0f, front, aside);
  EXPECT_NE(this->hint(), "Tap: set the price") << "the middle of the view is off the tag";
  this->tap(label);
  EXPECT_TRUE(this->shown_at("PricePanel")) << "the tapped tag opens the price panel";
  EXPECT_FALSE(this->crosshair_shown()) << "no crosshair over the panel";
  EXPECT_EQ(this->hint(), "");
  if (this->shown_at("PricePanel")) this->click("PricePanel/Close");
  this->run(0.1);

  // The sign from 6 m: its hint says what a tap does, and a tap does it, both ways.
  GameObject& sign = this->player().require("OpenSign");
  this->stand_and_look(sign, 6.0f, std::nullopt);
  EXPECT_GT(glm::distance(this->sight().eye().position(), Sight::centre(sign)), 5.5f);
  EXPECT_EQ(this->hint(), "Tap: close the shop");
  this->tap(sign);
  this->run(0.5);
  EXPECT_FALSE(m.shop_open());
  EXPECT_EQ(this->hint(), "Tap: open the shop");
  this->tap(sign);
  this->run(0.5);
  EXPECT_TRUE(m.shop_open());

  // Far across the shop the sign is too far: the hint says so and a tap does nothing.
  this->stand_and_look(sign, 10.0f, std::nullopt);
  EXPECT_GT(glm::distance(this->sight().eye().position(), Sight::centre(sign)), 9.0f);
  EXPECT_EQ(this->hint(), "Too far");
  this->tap(sign);
  this->run(0.5);
  EXPECT_TRUE(m.shop_open()) << "a tap beyond reach changes nothing";
  // Tapped off the middle of the view, the far sign still says why nothing happened, for a
  // moment.
  this->run(1.5);
  this->stand_and_look(sign, 10.0f, std::nullopt, glm::vec3(0, -1.5f, 0));
  EXPECT_NE(this->hint(), "Too far") << "the middle of the view is off the sign";
  this->tap(sign);
  this->run(0.2);
  EXPECT_EQ(this->hint(), "Too far") << "a tap beyond reach says why it did nothing";
  EXPECT_TRUE(m.shop_open());
  this->run(2.0);
  EXPECT_NE(this->hint(), "Too far") << "the word goes after a moment";

  // The counter from its end, tapped where it shows while the view rests on the floor
  // beside it.
  GameObject& counter = this->counter().game_object();
  const glm::vec3 along = counter.rotation() * glm::vec3(1, 0, 0);
  const glm::vec3 beside = counter.rotation() * glm::vec3(0, 0, 1);
  this->stand_and_look(counter, 4.5f, along, beside * 1.2f + glm::vec3(0, -0.5f, 0));
  EXPECT_EQ(this->hint(), "") << "nothing to use in the middle of the view";
  this->tap(counter);
  this->run(0.2);
  EXPECT_TRUE(this->sight().at_counter()) << "the tapped counter takes the player there";
  EXPECT_FALSE(this->crosshair_shown()) << "the counter view is tapped anywhere";
  EXPECT_EQ(this->hint(), "");
  hands.leave_counter();
  this->stand_and_look(counter, 4.5f, along);
  EXPECT_TRUE(this->crosshair_shown());
  EXPECT_EQ(this->hint(), "Tap: take the counter");
}

}  // namespace
}  // namespace sk::test
