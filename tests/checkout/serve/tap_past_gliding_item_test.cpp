// Quick taps at the till: a scanned item glides to the bag across the items still waiting, and
// a tap on a waiting item reaches it even while the gliding one passes in front of it.
#include <algorithm>

#include <glm/geometric.hpp>

#include "checkout/serve/till_player.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class TapsAtTheTill : public TillPlayer<ModeConstant> {};
TYPED_TEST_SUITE(TapsAtTheTill, BothShops, ShopName);

TYPED_TEST(TapsAtTheTill, ATapOnAWaitingItemReachesItWhileTheScannedOneGlidesInFront) {
  // Two items on the shelf, and every customer takes both.
  this->open_shop_and_take_the_counter(Pays::card, 2, 2);
  const ObjectRef customer = this->customer_at_the_counter();
  ASSERT_TRUE(customer) << "the customer never reached the counter";
  std::vector<GameObject*> items = this->items_on_counter();
  ASSERT_EQ(items.size(), 2u);

  // The item farther from the bag goes first, so its glide passes over the other one.
  const glm::vec3 bag = this->counter().target->position();
  std::sort(items.begin(), items.end(), [&](const GameObject* a, const GameObject* b) {
    return glm::distance(a->position(), bag) > glm::distance(b->position(), bag);
  });
  GameObject& first = *items[0];
  GameObject& second = *items[1];
  const float price = this->record(0).selling_price;
  this->tap(first);
  ASSERT_EQ(this->counter().items_scanned, 1);
  this->frame();

  // Where the counter camera shows the waiting item, the gliding one is now in front of it:
  // that is what the next tap's ray meets first.
  const Ray ray =
      this->touch().ray_camera->screen_point_to_ray(this->pixel_of(this->centre(second)));
  const auto in_sight = PhysicsScene::of(this->world())
                            .raycast(ray.origin, ray.direction, kInfiniteDistance, kAllLayers);
  ASSERT_TRUE(in_sight);
  ASSERT_EQ(in_sight->collider, first.ref()) << "the glide does not cross the waiting item";

  this->tap(second);
  EXPECT_EQ(this->counter().items_scanned, 2) << "the tap on the waiting item was lost";
  EXPECT_FLOAT_EQ(this->counter().bill, price + price);
  EXPECT_TRUE(second.template get_component<typename TestFixture::Item>()->destination);

  // Both glide into the bag and are gone; the customer holds out its payment.
  this->run(1.2);
  EXPECT_TRUE(this->items_on_counter().empty());
  this->tap_payment(customer);
  EXPECT_TRUE(this->counter().card_panel->active_self());
}

}  // namespace
}  // namespace sk::test
