// A paid order on its way outlives the scene: a restart, a trip to another scene and a crash
// all bring it back with the time it had left, and it arrives once.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "common/temp_dir.h"
#include "platform/services/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "stock/loop/laptop_player.h"

namespace sk::test {
namespace {

constexpr Mode other_mode(Mode m) {
  return m == Mode::grocery ? Mode::electronics : Mode::grocery;
}

template <class ModeConstant>
class OrderInTransit : public LaptopPlayer<ModeConstant> {
 protected:
  static constexpr Mode kMode = ModeConstant::value;

  ~OrderInTransit() override { this->fresh_install(); }  // the world goes before its stores

  /// A fresh install that plays on a store file of its own, as the game does, so that a crash
  /// can be played too.
  void play_on_a_file() {
    this->fresh_install();
    file_ = dir_ / ("store" + std::to_string(++installs_) + ".sqlite3");
    file_store_ = SqliteStore::open(file_).store;
    this->world().set_store(file_store_.get());
  }
  /// The process is killed: only what the file holds is there for a fresh world.
  void crash_and_start_again() {
    // Nothing the dying world does from here on reaches the file.
    this->world().set_store(&gone_);
    std::unique_ptr<SqliteStore> next = SqliteStore::open(file_).store;
    this->fresh_install();
    this->world().set_store(next.get());
    dead_store_ = std::move(file_store_);
    file_store_ = std::move(next);
  }
  void load(std::string_view scene) {
    auto loaded = this->world().scenes().load(scene);
    ASSERT_TRUE(loaded) << loaded.error();
    this->run(0.1);
  }
  void restart() { load(profile_of(kMode).gameplay_scene); }
  void go_home_and_back() {
    load(profile_of(other_mode(kMode)).gameplay_scene);
    this->run(3.0);  // the countdown does not run while the player is away
    restart();
  }
  /// Runs until the countdown is over; its length in seconds, or nullopt after `limit`.
  std::optional<double> run_until_delivered(double limit) {
    for (double t = 0; t < limit; t += this->kFrame) {
      if (!this->counting()) return t;
      this->frame();
    }
    return std::nullopt;
  }
  std::string stored_boxes() { return this->store().get_string(this->keys().boxes_on_the_way); }

  TempDir dir_;
  int installs_ = 0;
  std::filesystem::path file_;
  std::unique_ptr<SqliteStore> file_store_;
  std::unique_ptr<SqliteStore> dead_store_;  // the killed process's handle, never used again
  MemoryStore gone_;
};
TYPED_TEST_SUITE(OrderInTransit, BothShops, ShopName);

TYPED_TEST(OrderInTransit, APaidOrderComesBackAfterARestartAHomeOrACrashAndArrivesOnce) {
  enum class Leave { restart, home, crash };
  struct Case {
    const char* story;
    Leave leave;
  };
  const Case cases[] = {
      {"restart", Leave::restart}, {"home and back", Leave::home}, {"crash", Leave::crash}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    this->play_on_a_file();
    this->open(true);
    this->set_cash(kEnoughForAnyBoxes);
    this->order({1, 0, 0});
    ASSERT_TRUE(this->counting());
    const float cash_after = this->cash();
    const std::string total = this->orders().total_text->text;
    this->run(4.3);
    const float left = this->timer().seconds_remaining;
    const std::string shown = this->countdown();

    switch (c.leave) {
      case Leave::restart:
        this->restart();
        break;
      case Leave::home:
        this->go_home_and_back();
        break;
      case Leave::crash:
        this->crash_and_start_again();
        this->open(true);
        break;
    }
    ASSERT_TRUE(this->counting()) << "the order is on its way again";
    EXPECT_NEAR(this->timer().seconds_remaining, left, 1.0);
    EXPECT_GE(this->timer().seconds_remaining, left - 0.1f) << "never sooner than it would have";
    EXPECT_EQ(this->countdown(), shown);
    EXPECT_EQ(this->orders().total_text->text, total) << "the paid total is shown";
    EXPECT_FLOAT_EQ(this->cash(), cash_after) << "nothing is charged again";
    EXPECT_TRUE(this->delivered().empty());

    const std::optional<double> waited = this->run_until_delivered(10.0);
    ASSERT_TRUE(waited) << "the order never arrived";
    EXPECT_NEAR(*waited, left, 1.1);
    this->run(0.1);
    EXPECT_EQ(this->delivered(),
              (std::vector<std::string>{this->box(1), this->box(0), this->box(0)}));
    EXPECT_EQ(this->stored_boxes(), "") << "nothing is left stored";

    this->restart();
    this->run(11.0);
    EXPECT_FALSE(this->counting());
    EXPECT_TRUE(this->delivered().empty()) << "a further start delivers nothing";
  }
}

TYPED_TEST(OrderInTransit, AnOrderPaidWhileAnotherIsOnItsWayComesBackWithIt) {
  this->open(true);
  this->set_cash(kEnoughForAnyBoxes);
  this->order({0});
  this->run(3.0);
  this->order({2, 2});
  const float left = this->timer().seconds_remaining;
  this->restart();
  EXPECT_NEAR(this->timer().seconds_remaining, left, 1.0);
  this->run(8.0);
  EXPECT_EQ(this->delivered(),
            (std::vector<std::string>{this->box(0), this->box(2), this->box(2)}));
}

TYPED_TEST(OrderInTransit, ASpeedUpIsKeptTheMomentTheEnergyIsSpent) {
  this->play_on_a_file();
  this->open(true);
  this->set_cash(kEnoughForAnyBoxes);
  this->order({0});
  this->run(1.0);
  // The timer's speed-up button spends the starting energy.
  EXPECT_TRUE(this->orders()
                  .delivery_timer_object->find_child("SpeedUp")
                  ->template get_component<Button>()
                  ->click());
  EXPECT_FLOAT_EQ(this->store().get_float(this->keys().energy), 0.0f);
  this->crash_and_start_again();
  this->open(true);
  this->run(0.2);
  EXPECT_EQ(this->delivered(), std::vector<std::string>{this->box(0)});
}

TYPED_TEST(OrderInTransit, AnOrderOfTheGuideIsNotKept) {
  this->open(false);
  this->set_cash(kEnoughForAnyBoxes);
  this->manager().guide.go_to(
      GuideStep::order_stock);  // the guide has led the player to the laptop
  this->order({0});
  ASSERT_TRUE(this->counting());
  this->run(2.0);
  this->restart();
  EXPECT_FALSE(this->counting());
  EXPECT_FALSE(this->store().has_key(this->keys().boxes_on_the_way));
  EXPECT_FALSE(this->store().has_key(this->keys().delivery_seconds_left));
  EXPECT_EQ(this->manager().guide.step(), GuideStep::pick_up_starter_box)
      << "the guide starts over";
}

TYPED_TEST(OrderInTransit, BadStoredValuesAreLeftOutAndTheRestArrives) {
  constexpr Mode M = TestFixture::kMode;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string a = this->box(0);
  const std::string b = this->box(1);
  const std::string foreign = std::string(profile_of(other_mode(M)).products[0]) + "Box";
  struct Case {
    const char* story;
    std::string boxes;
    std::optional<float> time;  // nullopt: no time stored
    std::vector<std::string> arrive;
    float after;            // seconds until they arrive
    const char* complaint;  // in the log; nullptr: none
    std::string kept;       // the stored boxes once the scene has started
  };
  const Case cases[] = {
      {"a name of no box", a + ",Crate," + b, 4.0f, {a, b}, 4.0f, "'Crate'", a + "," + b},
      {"the other mode's box", foreign + "," + a, 4.0f, {a}, 4.0f, foreign.c_str(), a},
      {"a path", "../scenes/GamePlay", 4.0f, {}, 0.0f, "../scenes/GamePlay", ""},
      {"an empty name", a + ",,", 4.0f, {a}, 4.0f, "''", a},
      {"a negative time", a, -3.0f, {a}, 10.0f, "-3 seconds", a},
      {"an absurd time", a, 1e9f, {a}, 10.0f, "not between 0 and 10", a},
      {"not a number", a, nan, {a}, 10.0f, "not between 0 and 10", a},
      {"no time", a, std::nullopt, {a}, 10.0f, "no time left is stored", a},
      {"nothing on its way", "", 4.0f, {}, 0.0f, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    this->fresh_install();
    finish_guide(this->store(), M);
    this->store().set_string(this->keys().boxes_on_the_way, c.boxes);
    if (c.time) this->store().set_float(this->keys().delivery_seconds_left, *c.time);
    LogCapture log;
    this->open(true);
    if (c.complaint != nullptr) {
      EXPECT_TRUE(log.contains(c.complaint));
    } else {
      EXPECT_FALSE(log.contains("stored"));
    }
    EXPECT_EQ(this->stored_boxes(), c.kept);
    if (c.arrive.empty()) {
      EXPECT_FALSE(this->counting());
      continue;
    }
    EXPECT_NEAR(this->timer().seconds_remaining, c.after, 0.2);
    this->run(c.after + 0.3);
    EXPECT_EQ(this->delivered(), c.arrive);
  }
}

}  // namespace
}  // namespace sk::test
