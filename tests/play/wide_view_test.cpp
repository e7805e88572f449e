// A player who widens the field of view in the Options panel taps things where the picture
// now draws them: the tap goes through the same lens.
#include "platform/bodies/camera.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class WideView : public PlayedShop<ModeConstant> {
 protected:
  /// Where the picture, drawn through a lens of `fov` degrees, shows `point`.
  glm::vec2 drawn_at(glm::vec3 point, float fov) {
    const Camera& camera = this->sight().ray_camera();
    const Transform t = camera.game_object().world_transform();
    const CameraLens lens(fov, camera.near_clip_plane, camera.far_clip_plane,
                          Screen::of(this->player().world()).size);
    return lens.world_to_screen_point(point, t.position, t.rotation).pixel;
  }
};
TYPED_TEST_SUITE(WideView, BothShops, ShopName);

TYPED_TEST(WideView, ATapWhereTheWideViewDrawsTheStarterBoxPicksItUp) {
  this->open();
  ASSERT_EQ(this->boxes_standing().size(), 1u);
  const glm::vec3 box =
      player::ShopSight<TypeParam::value>::centre(this->boxes_standing()[0]->game_object());
  // The widest the Options panel offers, and the box well off the middle of the view.
  constexpr float kWide = 91.0f;
  this->player().choose_field_of_view(kWide);
  player::Walker& walker = this->hands().walker();
  walker.look_at(box);
  walker.turn(30.0f, -10.0f);
  const glm::vec2 wide = this->drawn_at(box, kWide);
  ASSERT_GT(glm::distance(wide, this->drawn_at(box, 60.0f)), 50.0f)
      << "the lenses must show the box apart for the tap to tell them apart";

  this->player().tap_pixel(wide);
  EXPECT_NE(this->sight().held_box(), nullptr) << "the tap missed the box it was drawn on";
}

}  // namespace
}  // namespace sk::test
