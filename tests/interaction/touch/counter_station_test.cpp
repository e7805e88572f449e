// The counter station: taking the checkout counter with a tap, the counter camera that taps go
// through there, leaving it, and the station kept across runs once the guide is over.
#include "checkout/cash_counter.h"
#include "customers/customer_spawner.h"
#include "interaction/player_rig.h"
#include "interaction/shop_player.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class CounterStation : public ShopPlayer<ModeConstant> {
 protected:
  // Declared again because names in a base class that depends on the template parameter are not
  // found unqualified; the this-> in the calls below is there for the same reason.
  static constexpr Mode kMode = ModeConstant::value;
  using Counter = CashCounterT<kMode>;

  Counter& counter() { return *Counter::instance; }
  GameObject& counter_object() { return counter().game_object(); }
  /// Stands behind the counter, looking at it, and taps it.
  void take_the_counter() {
    const glm::vec3 c = this->centre(counter_object());
    // The frame that passes inside look lets the view ray meet the counter before the tap is made.
    this->look(c + glm::vec3(0, 1.1f, 2.0f), c);
    this->tap(counter_object());
  }
  /// A product laid on the first spot of the counter, as a customer lays it.
  GameObject& item_on_counter() {
    const glm::vec3 spot = counter().item_spots[0]->position();
    return *this->world().instantiate(counter().products[0], spot, glm::quat(1, 0, 0, 0));
  }
  const Camera* ray_camera() { return this->touch().ray_camera.get(); }
  const Camera* camera_of(const ObjectRef& o) { return o->template get_component<Camera>(); }
  bool at_counter() {
    // Both bodies are checked, as the station swaps one for the other: neither both on nor both
    // off counts as being there.
    auto& m = this->manager();
    return !rig_of(m).walking_player->active_self() && rig_of(m).counter_player->active_self();
  }
};
TYPED_TEST_SUITE(CounterStation, BothShops, ShopName);

TYPED_TEST(CounterStation, ATapOnTheCounterTakesTheStationAndTapsGoThroughTheCounterCamera) {
  auto& m = this->open(true);
  // plays gives -1 when there is no such sound, before and after alike, so the count must really
  // rise by one.
  const int picked = this->plays(&SoundBoard::picked_sound);
  this->take_the_counter();

  EXPECT_TRUE(this->at_counter());
  EXPECT_FALSE(rig_of(m).walking_controls->active_self());
  EXPECT_TRUE(this->shown(m.leave_counter_button));
  EXPECT_EQ(this->store().get_int(this->keys().at_counter), 1);
  EXPECT_EQ(this->ray_camera(), this->camera_of(rig_of(m).counter_camera));
  EXPECT_EQ(this->outline(this->counter_object().ref()), 0.0f);
  EXPECT_EQ(this->plays(&SoundBoard::picked_sound), picked + 1);
  // Though switched off, the walking player has still been moved to the counter's standing point.
  EXPECT_LT(glm::distance(rig_of(m).walking_player->position(),
                          rig_of(m).counter_standing_point->position()),
            1e-5f);

  // Put down only after the station is taken, so the tap has to find it through the counter
  // camera.
  GameObject& item = this->item_on_counter();
  this->tap(item);
  EXPECT_GT(this->counter().bill, 0.0f) << "scanned where the counter camera shows it";
}

TYPED_TEST(CounterStation, TheLeaveButtonTakesThePlayerBackToWalking) {
  auto& m = this->open(true);
  this->take_the_counter();
  ASSERT_TRUE(this->at_counter());
  // Taken after the counter tap, so only the sounds of leaving are counted.
  const int keys = this->plays(&SoundBoard::key_sound);
  const int errors = this->plays(&SoundBoard::error_sound);
  rig_of(m).leave_counter();

  EXPECT_TRUE(rig_of(m).walking_player->active_self());
  EXPECT_TRUE(rig_of(m).walking_controls->active_self());
  EXPECT_FALSE(rig_of(m).counter_player->active_self());
  EXPECT_FALSE(this->shown(m.leave_counter_button));
  EXPECT_EQ(this->store().get_int(this->keys().at_counter), 0);
  EXPECT_EQ(this->ray_camera(), this->camera_of(rig_of(m).walking_camera));
  EXPECT_EQ(this->plays(&SoundBoard::key_sound), keys + 1);
  EXPECT_EQ(this->plays(&SoundBoard::error_sound), errors) << "leaving is no mistake";
}

TYPED_TEST(CounterStation, TheCounterKeyBringsThePlayerBackToTheCounterCamera) {
  finish_guide(this->store(), TestFixture::kMode);
  // Written before the scene opens, because the station is restored from the key as the scene
  // starts, with no tap.
  this->store().set_int(this->keys().at_counter, 1);
  auto& m = this->open(true);
  EXPECT_TRUE(this->at_counter());
  EXPECT_TRUE(this->shown(m.leave_counter_button));
  EXPECT_EQ(this->ray_camera(), this->camera_of(rig_of(m).counter_camera));

  GameObject& item = this->item_on_counter();
  this->tap(item);
  EXPECT_GT(this->counter().bill, 0.0f);
}

TYPED_TEST(CounterStation, DuringTheGuideTheCounterAnswersOnlyAtItsStepAndIsNotRemembered) {
  struct Case {
    GuideStep step;
    bool taken;
    GuideStep step_after;
  };
  // At open_shop the tap changes nothing; at take_counter the same tap takes the station and moves
  // the guide on.
  for (const Case c : {Case{GuideStep::open_shop, false, GuideStep::open_shop},
                       Case{GuideStep::take_counter, true, GuideStep::serve_first_customer}}) {
    // A new store for each case; keys and guide progress left by the previous one would otherwise
    // carry over.
    this->fresh_install();
    SCOPED_TRACE(static_cast<int>(c.step));
    auto& m = this->open(false);
    m.guide.go_to(c.step);
    // Switched on by hand, so that finding it off afterwards shows the tap did it.
    m.guide.pointers[4]->set_active(true);
    this->take_the_counter();
    EXPECT_EQ(this->at_counter(), c.taken);
    EXPECT_EQ(m.guide.step(), c.step_after);
    EXPECT_EQ(this->shown(m.guide.pointers[4]), !c.taken);
    EXPECT_FALSE(this->shown(m.leave_counter_button));
    // Asking for the key itself also catches a stored 0, which a look at the value could miss.
    EXPECT_FALSE(this->store().has_key(this->keys().at_counter));
  }
}

TYPED_TEST(CounterStation, LeavingDuringTheGuideSendsTheWaitingCustomersAwayInsteadOfStoring) {
  struct Case {
    bool guide_over;
    bool list_emptied;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    this->fresh_install();
    SCOPED_TRACE(c.guide_over ? "after the guide" : "during the guide");
    auto& m = this->open(c.guide_over);
    // Set in both cases, so that they differ only in whether the guide is over.
    m.guide.go_to(GuideStep::take_counter);
    this->take_the_counter();
    ASSERT_TRUE(this->at_counter());
    auto& spawner = *CustomerSpawnerT<TestFixture::kMode>::instance;
    // One waiting customer is enough to tell an emptied list from one left alone.
    spawner.customers = {this->world().create_object("Waiting").ref()};
    rig_of(m).leave_counter();
    EXPECT_EQ(spawner.customers.empty(), c.list_emptied);
    // After the guide, leaving writes 0, so the key is there; during it neither taking nor leaving
    // the counter writes one.
    EXPECT_EQ(this->store().has_key(this->keys().at_counter), c.guide_over);
    EXPECT_EQ(this->ray_camera(), this->camera_of(rig_of(m).walking_camera));
  }
}

}  // namespace
}  // namespace sk::test
