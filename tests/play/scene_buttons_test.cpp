// Every button a player can see in a shop does something: each is bound in the scene file to
// an operation, or is an on-screen key.
#include "interaction/on_screen_button.h"
#include "platform/input/key.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/slider.h"
#include "play/played_shop.h"
#include "stock/price_panel.h"

namespace sk::test {
namespace {

/// Paths of the buttons under `object` that are bound to nothing; counts the buttons.
void unbound_under(GameObject& object, const std::string& path, std::vector<std::string>& out,
                   int& buttons) {
  if (const Button* b = object.get_component<Button>()) {
    ++buttons;
    if (b->on_click.empty() && !b->clicked.has_listeners()) out.push_back(path);
  }
  if (const OnScreenButton* key = object.get_component<OnScreenButton>()) {
    const std::string_view control = key->control_path;
    const std::string_view prefix = OnScreenButton::kKeyboardPrefix;
    if (!control.starts_with(prefix) || !key_from_name(control.substr(prefix.size())))
      out.push_back(path + " (no key)");
  }
  if (const Slider* s = object.get_component<Slider>())
    if (s->on_value_changed.empty() && !s->value_changed.has_listeners() &&
        path.find("LoadingScreen") == std::string::npos)
      out.push_back(path + " (slider)");
  for (const ObjectRef& child : object.children())
    unbound_under(*child, path + "/" + child->name(), out, buttons);
}

template <class ModeConstant>
void expect_every_button_bound(World& world) {
  std::vector<std::string> unbound;
  int buttons = 0;
  for (const ObjectRef& root : world.roots(world.active_scene()))
    unbound_under(*root, root->name(), unbound, buttons);
  EXPECT_GT(buttons, 0);
  EXPECT_TRUE(unbound.empty()) << "bound to nothing: " << ::testing::PrintToString(unbound);
}

template <class ModeConstant>
class SceneButtons : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(SceneButtons, BothShops, ShopName);

TYPED_TEST(SceneButtons, EveryButtonOfTheShopIsBoundToSomethingDuringTheGuide) {
  this->open();
  expect_every_button_bound<TypeParam>(this->player().world());
}

template <class ModeConstant>
class SceneButtonsAfterTheGuide : public PlayedShop<ModeConstant> {
 protected:
  SceneButtonsAfterTheGuide() : PlayedShop<ModeConstant>("autopilot_day") {}
  /// The box the first day left onto the first shelf, and the box into the bin: a player
  /// with a box in hand opens no price panel.
  void stock_the_first_shelf() {
    this->hands().pick_up_nearest_box();
    this->hands().open_lid();
    ASSERT_GT(this->hands().fill_shelf(this->shelf(0)), 0);
    this->hands().throw_into_bin();
  }
};
TYPED_TEST_SUITE(SceneButtonsAfterTheGuide, BothShops, ShopName);

TYPED_TEST(SceneButtonsAfterTheGuide, EveryButtonOfTheShopIsBoundToSomething) {
  this->open();
  expect_every_button_bound<TypeParam>(this->player().world());
}

TYPED_TEST(SceneButtonsAfterTheGuide, ThePricePanelClosesWithItsCloseButton) {
  this->open();
  this->stock_the_first_shelf();
  // A markup of nothing: the slider's lowest price.
  const std::optional<float> set = this->hands().set_price(this->shelf(0), 0.0f);
  EXPECT_EQ(
      set,
      this->player().require("PricePanel/Slider").template get_component<Slider>()->min_value());
  EXPECT_FALSE(this->shown_at("PricePanel"));
}

// The price a player sets is their choice: it used to be forgotten at every start.
TYPED_TEST(SceneButtonsAfterTheGuide, APriceSetIsStillTheShopsAfterTheGameIsStartedAgain) {
  this->open();
  this->stock_the_first_shelf();
  const std::optional<float> set = this->hands().set_price(this->shelf(0), 1000.0f);
  ASSERT_TRUE(set.has_value());
  const std::string shown = this->shelf(0).price_text->text;
  ASSERT_TRUE(this->click("HUD/Pause"));

  this->relaunch();
  this->open();
  EXPECT_EQ(this->shelf(0).price_text->text, shown);
  EXPECT_EQ(this->shelf(0).price_text->text, format_price_label(*set));
}

TYPED_TEST(SceneButtonsAfterTheGuide, TheElectronicsLidButtonsOpenAndCloseTheCarriedBox) {
  this->open();
  if constexpr (TypeParam::value == Mode::electronics) {
    auto& box = this->hands().pick_up_nearest_box();
    ASSERT_TRUE(this->shown_at("HUD/OpenBox"));
    ASSERT_TRUE(this->click("HUD/OpenBox"));
    EXPECT_TRUE(box.is_open);
    EXPECT_FALSE(this->shown_at("HUD/OpenBox"));
    ASSERT_TRUE(this->click("HUD/CloseBox"));
    EXPECT_FALSE(box.is_open);
    EXPECT_TRUE(this->shown_at("HUD/OpenBox"));
    // Opened again, its items go onto a shelf.
    this->hands().open_lid();
    EXPECT_GT(this->hands().fill_shelf(this->shelf(0)), 0);
  } else {
    EXPECT_EQ(this->player().object_at("HUD/OpenBox"), nullptr) << "the grocery has no lids";
  }
}

}  // namespace
}  // namespace sk::test
