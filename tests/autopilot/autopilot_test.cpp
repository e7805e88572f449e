// The autopilot plays short days from a fresh data folder and again from the folder it left:
// both guides and the purchase intro on the first run, straight into the shops as they were
// left on the second; the same seed plays the same game; a button no player can tap stops it
// with the place and the reason.
#include "app/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk::autopilot {
namespace {

constexpr int kCustomers = 3;

Outcome play(const std::filesystem::path& folder, std::uint64_t seed,
             std::optional<std::filesystem::path> content = std::nullopt) {
  Options options;
  options.session.data_dir = folder.string();
  if (content) options.session.content_dir = content->string();
  options.session.seed = seed;
  options.customers = kCustomers;
  options.progress = nullptr;
  LogCapture quiet;  // the game's development notes
  return run(options);
}

bool is_png(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  in.read(head, sizeof head);
  return in && std::string(head + 1, 3) == "PNG";
}

class Autopilot : public ::testing::Test {
 protected:
  test::TempDir folder;
};

TEST_F(Autopilot, AFreshInstallIsPlayedThroughBothGuidesAndTheIntroWithTheMoneyAuditClean) {
  const Outcome out = play(folder.path(), 11);
  ASSERT_FALSE(out.stuck) << out.summary;
  EXPECT_TRUE(out.ok()) << out.summary << out.timing;
  for (const Mode m : {Mode::grocery, Mode::electronics}) {
    SCOPED_TRACE(mode_name(m));
    const ModeRecord& r = out.record.of(m);
    EXPECT_TRUE(r.intro_played);
    EXPECT_TRUE(r.guide_played && r.guide_finished);
    EXPECT_GE(r.served, kCustomers);
    EXPECT_EQ(r.paid_cash + r.paid_card, r.served);
    EXPECT_GE(r.orders, 1) << "the guide's order at least";
  }
  const std::vector<std::string> chain = {"Splash",        "MainMenu",      "GamePlay", "MainMenu",
                                          "PurchaseScene", "GpHandlerElec", "MainMenu"};
  EXPECT_EQ(out.record.scenes, chain);
  EXPECT_EQ(out.store_integrity, "ok");
  EXPECT_EQ(out.saves_integrity, "ok");
  EXPECT_TRUE(is_png(out.chart)) << out.chart;
  EXPECT_NE(out.summary.find("clean to the cent"), std::string::npos) << out.summary;

  StoreOpening store = SqliteStore::open(folder / std::string(kStoreFileName));
  for (const Mode m : {Mode::grocery, Mode::electronics}) {
    EXPECT_EQ(store.store->get_int(keys_for(m).guide_over), 1) << mode_name(m);
    EXPECT_EQ(store.store->get_int(keys_for(m).intro_seen), 1) << mode_name(m);
    EXPECT_EQ(cents_of(store.store->get_double(keys_for(m).cash)), out.audit.account(m).expected())
        << "the stored cash is what was booked, to the cent";
  }
}

TEST_F(Autopilot, CustomersSavedInLineForTheCounterComeBackToItOneAfterTheOther) {
  // A shop saved with two customers between the last two route points before the counter and
  // one a point behind them: they used to reach the counter together, and the one it no longer
  // served stood there for ever.
  std::filesystem::copy(SK_TEST_FIXTURES_DIR "/saves/queue_at_counter", folder.path(),
                        std::filesystem::copy_options::recursive);
  Options options;
  options.session.data_dir = folder.path().string();
  options.customers = 6;
  options.modes = {Mode::grocery};
  options.progress = nullptr;
  LogCapture quiet;
  const Outcome out = run(options);
  ASSERT_FALSE(out.stuck) << out.summary << out.stuck->what();
  EXPECT_TRUE(out.ok()) << out.summary;
  EXPECT_GE(out.record.of(Mode::grocery).served, 6);
}

TEST_F(Autopilot, ASecondRunOnTheSameFolderGoesOnFromWhereTheFirstLeftOff) {
  const Outcome first = play(folder.path(), 12);
  ASSERT_TRUE(first.ok()) << first.summary;
  const Outcome second = play(folder.path(), 13);
  ASSERT_TRUE(second.ok()) << second.summary;
  const std::vector<std::string> chain = {"Splash",   "MainMenu",      "GamePlay",
                                          "MainMenu", "GpHandlerElec", "MainMenu"};
  EXPECT_EQ(second.record.scenes, chain) << "no cut-scene, no purchase intro";
  for (const Mode m : {Mode::grocery, Mode::electronics}) {
    SCOPED_TRACE(mode_name(m));
    const ModeRecord& before = first.record.of(m);
    const ModeRecord& now = second.record.of(m);
    EXPECT_FALSE(now.intro_played);
    EXPECT_FALSE(now.guide_played);
    EXPECT_TRUE(now.found.guide_over);
    EXPECT_EQ(now.found.shelf_items, before.left.shelf_items) << "the shelves as they were left";
    EXPECT_EQ(now.found.boxes, before.left.boxes) << "the boxes on the floor as they were left";
    EXPECT_NEAR(now.found.cash, before.cash, 0.005) << "the cash carried on";
    EXPECT_EQ(now.found.level, before.level);
    EXPECT_GE(now.served, kCustomers);
  }
}

TEST_F(Autopilot, GivenDaysItPlaysThemAndEachDaysReportIsWhatTheAccountsKeep) {
  // From a shop whose guide is over, so the days start at once.
  std::filesystem::copy(SK_TEST_FIXTURES_DIR "/saves/autopilot_day", folder.path(),
                        std::filesystem::copy_options::recursive);
  Options options;
  options.session.data_dir = folder.path().string();
  options.days = 2;
  options.modes = {Mode::electronics};
  options.progress = nullptr;
  LogCapture quiet;
  const Outcome out = run(options);
  ASSERT_FALSE(out.stuck) << out.summary << out.stuck->what();
  EXPECT_TRUE(out.ok()) << out.summary;
  const ModeRecord& r = out.record.of(Mode::electronics);
  ASSERT_EQ(r.days.size(), 2u);
  EXPECT_EQ(r.days[0].day, 1);
  EXPECT_EQ(r.days[1].day, 2);
  // The run stops when a report read differs from the store's accounts of its day.
  EXPECT_NE(out.summary.find("2 days per mode"), std::string::npos) << out.summary;
  EXPECT_NE(out.summary.find("day 2 profit " + format_cents(r.days[1].profit)), std::string::npos)
      << out.summary;
  EXPECT_NE(out.summary.find("clean to the cent"), std::string::npos) << out.summary;
  StoreOpening store = SqliteStore::open(folder / std::string(kStoreFileName));
  EXPECT_EQ(store.store->get_int(keys_for(Mode::electronics).day_number), 3);
}

TEST_F(Autopilot, TheSameSeedPlaysTheSameGame) {
  test::TempDir other;
  const Outcome a = play(folder.path(), 5);
  const Outcome b = play(other.path(), 5);
  ASSERT_TRUE(a.ok()) << a.summary;
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.game_seconds, b.game_seconds);
}

TEST_F(Autopilot, AButtonNoPlayerCanTapStopsItWithTheSceneTheStepAndTheReason) {
  // The shipped content, with the menu's play button taking no taps.
  test::TempDir content;
  std::filesystem::copy(resolve_content_dir(std::nullopt), content.path(),
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path menu = content / "scenes" / "MainMenu.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(menu));
  for (auto& root : scene["objects"])
    if (root["name"] == "Canvas")
      for (auto& panel : root["children"])
        if (panel["name"] == "MainMenuPanel")
          for (auto& button : panel["children"])
            if (button["name"] == "Play")
              for (auto& component : button["components"])
                if (component["type"] == "Button") component["fields"]["interactable"] = false;
  std::ofstream(menu) << scene.dump(2);

  const Outcome out = play(folder.path(), 1, content.path());
  ASSERT_TRUE(out.stuck);
  EXPECT_FALSE(out.ok());
  EXPECT_EQ(out.stuck->scene, "MainMenu");
  EXPECT_EQ(out.stuck->step, "choosing a shop in the main menu");
  EXPECT_NE(out.stuck->looking_for.find("Canvas/MainMenuPanel/Play"), std::string::npos)
      << out.stuck->looking_for;
  EXPECT_NE(out.summary.find("STOPPED in MainMenu"), std::string::npos) << out.summary;
}

}  // namespace
}  // namespace sk::autopilot
