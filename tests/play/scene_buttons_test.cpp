// Every button a player can see in a shop does something: each is bound in the scene file to
// an operation, or is an on-screen key.
#include "interaction/on_screen_button.h"
#include "platform/input/key.h"
#include "platform/runtime/ui/slider.h"
#include "play/played_shop.h"
#include "stock/price_panel.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class SceneButtons : public PlayedShop<ModeConstant> {
 protected:
  /// Paths of the buttons under `object` that are bound to nothing.
  void unbound_under(GameObject& object, const std::string& path, std::vector<std::string>& out) {
    if (const Button* b = object.get_component<Button>())
      if (b->on_click.empty() && !b->clicked.has_listeners()) out.push_back(path);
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
      unbound_under(*child, path + "/" + child->name(), out);
  }
};
TYPED_TEST_SUITE(SceneButtons, Modes);

TYPED_TEST(SceneButtons, EveryButtonOfTheShopIsBoundToSomething) {
  for (const bool guide_over : {false, true}) {
    this->open(guide_over);
    std::vector<std::string> unbound;
    int buttons = 0;
    for (const ObjectRef& root : this->world().roots(this->world().active_scene())) {
      this->unbound_under(*root, root->name(), unbound);
      buttons += static_cast<int>(this->template all_in<Button>(*root).size());
    }
    EXPECT_GT(buttons, 0);
    EXPECT_TRUE(unbound.empty()) << "bound to nothing: " << ::testing::PrintToString(unbound);
  }
}

TYPED_TEST(SceneButtons, ThePricePanelClosesWithItsCloseButton) {
  this->open_with_stock(0, 6);
  this->set_price(0, price_panel_of(this->manager()).price_slider->min_value());
  EXPECT_FALSE(this->shown(price_panel_of(this->manager()).panel));
}

TYPED_TEST(SceneButtons, TheElectronicsLidButtonsOpenAndCloseTheCarriedBox) {
  if constexpr (TypeParam::value == Mode::electronics) {
    this->open(true);
    auto& box = this->delivered_box(0, 12);
    this->pick_up(box);
    ASSERT_TRUE(this->shown_at("HUD/OpenBox"));
    ASSERT_TRUE(this->click("HUD/OpenBox"));
    EXPECT_TRUE(box.is_open);
    EXPECT_FALSE(this->shown_at("HUD/OpenBox"));
    ASSERT_TRUE(this->click("HUD/CloseBox"));
    EXPECT_FALSE(box.is_open);
    EXPECT_TRUE(this->shown_at("HUD/OpenBox"));
    // Opened again, its items go onto a shelf.
    ASSERT_TRUE(this->click("HUD/OpenBox"));
    this->place_items(0, 3);
  } else {
    this->open(true);
    EXPECT_EQ(this->object_at("HUD/OpenBox"), nullptr) << "the grocery has no lids";
  }
}

}  // namespace
}  // namespace sk::test
