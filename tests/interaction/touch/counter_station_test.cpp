// The counter station: taking the checkout counter with a tap, the counter camera that taps go
// through there, leaving it, and the station kept across runs once the guide is over.
#include "checkout/cash_counter.h"
#include "customers/customer_spawner.h"
#include "interaction/shop_player.h"

namespace sk::test {
namespace {

template <class ModeConstant>
class CounterStation : public ShopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;
  using Counter = CashCounterT<kMode>;

  Counter& counter() { return *Counter::Inst; }
  GameObject& counter_object() { return counter().game_object(); }
  /// Stands behind the counter, looking at it, and taps it.
  void take_the_counter() {
    const glm::vec3 c = this->centre(counter_object());
    this->look(c + glm::vec3(0, 1.1f, 2.0f), c);
    this->tap(counter_object());
  }
  /// A product laid on the first spot of the counter, as a customer lays it.
  GameObject& item_on_counter() {
    const glm::vec3 spot = counter().product_Positions[0]->position();
    return *this->world().instantiate(counter().products[0], spot, glm::quat(1, 0, 0, 0));
  }
  const Camera* ray_camera() { return this->touch()._maincamera.get(); }
  const Camera* camera_of(const ObjectRef& o) { return o->template get_component<Camera>(); }
  bool at_counter() {
    auto& m = this->manager();
    return !m.fpsplayer->active_self() && m.CashCouner_Player->active_self();
  }
};
TYPED_TEST_SUITE(CounterStation, Modes);

TYPED_TEST(CounterStation, ATapOnTheCounterTakesTheStationAndTapsGoThroughTheCounterCamera) {
  auto& m = this->open(true);
  const int picked = this->plays(&AudioManager::picked_);
  this->take_the_counter();

  EXPECT_TRUE(this->at_counter());
  EXPECT_FALSE(m.fpsControlls->active_self());
  EXPECT_TRUE(this->shown(m.LeaveCounter_button));
  EXPECT_EQ(this->store().get_int(this->keys().checkInCounter), 1);
  EXPECT_EQ(this->ray_camera(), this->camera_of(m.cashcountercamera));
  EXPECT_EQ(this->outline(this->counter_object().ref()), 0.0f);
  EXPECT_EQ(this->plays(&AudioManager::picked_), picked + 1);
  EXPECT_LT(glm::distance(m.fpsplayer->position(), m.fpscashcounter_position->position()), 1e-5f);

  GameObject& item = this->item_on_counter();
  this->tap(item);
  EXPECT_GT(this->counter().totalbill_, 0.0f) << "scanned where the counter camera shows it";
}

TYPED_TEST(CounterStation, TheLeaveButtonTakesThePlayerBackToWalking) {
  auto& m = this->open(true);
  this->take_the_counter();
  ASSERT_TRUE(this->at_counter());
  const int errors = this->plays(&AudioManager::errormsg);
  m.LeaveCounter();

  EXPECT_TRUE(m.fpsplayer->active_self());
  EXPECT_TRUE(m.fpsControlls->active_self());
  EXPECT_FALSE(m.CashCouner_Player->active_self());
  EXPECT_FALSE(this->shown(m.LeaveCounter_button));
  EXPECT_EQ(this->store().get_int(this->keys().checkInCounter), 0);
  EXPECT_EQ(this->ray_camera(), this->camera_of(m.MainPlayer_Camera));
  EXPECT_EQ(this->plays(&AudioManager::errormsg), errors + 1);
}

TYPED_TEST(CounterStation, TheCounterKeyBringsThePlayerBackToTheCounterCamera) {
  finish_guide(this->store(), TestFixture::kMode);
  this->store().set_int(this->keys().checkInCounter, 1);
  auto& m = this->open(true);
  EXPECT_TRUE(this->at_counter());
  EXPECT_TRUE(this->shown(m.LeaveCounter_button));
  EXPECT_EQ(this->ray_camera(), this->camera_of(m.cashcountercamera));

  GameObject& item = this->item_on_counter();
  this->tap(item);
  EXPECT_GT(this->counter().totalbill_, 0.0f);
}

TYPED_TEST(CounterStation, DuringTheGuideTheCounterAnswersOnlyAtItsStepAndIsNotRemembered) {
  struct Case {
    int step;
    bool taken;
    int step_after;
  };
  for (const Case c : {Case{3, false, 3}, Case{4, true, 5}}) {
    this->fresh_install();
    SCOPED_TRACE(c.step);
    auto& m = this->open(false);
    m.guiditeration = c.step;
    m.Tutorialobj[4]->set_active(true);
    this->take_the_counter();
    EXPECT_EQ(this->at_counter(), c.taken);
    EXPECT_EQ(m.guiditeration, c.step_after);
    EXPECT_EQ(this->shown(m.Tutorialobj[4]), !c.taken);
    EXPECT_FALSE(this->shown(m.LeaveCounter_button));
    EXPECT_FALSE(this->store().has_key(this->keys().checkInCounter));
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
    m.guiditeration = 4;
    this->take_the_counter();
    ASSERT_TRUE(this->at_counter());
    auto& spawner = *CustomerSpawnerT<TestFixture::kMode>::Instanced;
    spawner.totalcustomers = {this->world().create_object("Waiting").ref()};
    m.LeaveCounter();
    EXPECT_EQ(spawner.totalcustomers.empty(), c.list_emptied);
    EXPECT_EQ(this->store().has_key(this->keys().checkInCounter), c.guide_over);
    EXPECT_EQ(this->ray_camera(), this->camera_of(m.MainPlayer_Camera));
  }
}

}  // namespace
}  // namespace sk::test
