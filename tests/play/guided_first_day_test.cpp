// A newcomer's first day in each shop, from a fresh install, played by a player who knows
// nothing of the shop: it reads the objective line and follows the guide's arrow as the screen
// draws it, and finishes the guide.
#include "app/player/guided_player.h"
#include "play/played_shop.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class GuidedFirstDay : public PlayedShop<ModeConstant> {};
TYPED_TEST_SUITE(GuidedFirstDay, BothShops, ShopName);

TYPED_TEST(GuidedFirstDay, ANewcomerFinishesTheGuideByTheArrowAndTheObjectiveLineAlone) {
  this->open();
  player::Till<TypeParam::value> till(this->hands());
  player::GuidedPlayer<TypeParam::value> newcomer(this->hands(), till);
  ASSERT_EQ(newcomer.objective(), objective_text_of(Objective::pick_up_box));

  newcomer.play_guide();

  EXPECT_EQ(this->store().get_int(this->keys().guide_over), 1) << "the guide is over";
  EXPECT_EQ(newcomer.objective(), objective_text_of(Objective::put_items_on_shelf))
      << "the delivered box is to be unpacked";
  EXPECT_EQ(this->boxes_standing().size(), 1u) << "the guide's order came";
}

}  // namespace
}  // namespace sk::test
