// The runner's summary says what was played and what the store holds: how many customers each
// shop served where that is not what was asked, and, for a run that ends early as for one that
// ends well, the cash and level the next start will find.
#include <cmath>
#include <fstream>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/services/log.h"
#include "platform/store/sqlite_store.h"
#include "runner.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// "  cash 9.00, level 1 (3/10)" as the store in `data` holds them for `mode`.
std::string stored_standing_line(const std::filesystem::path& data, Mode mode) {
  LogCapture quiet;
  StoreOpening opening = SqliteStore::open(data / "store.sqlite3");
  const StoredKeys& k = keys_for(mode);
  const Store& store = *opening.store;
  return "  cash " + format_cents(cents_of(store.get_double(k.cash))) + ", level " +
         std::to_string(store.get_int(k.level, kFirstRunLevel)) + " (" +
         std::to_string(std::lround(store.get_float(k.level_progress) * 10.0f)) + "/10), ";
}

TEST(RunSummary, AFreshInstallAskedForOneCustomerSaysHowManyEachGuideServed) {
  TempDir data;
  const RunnerResult run =
      run_runner({"--customers", "1", "--quiet", "--data-dir", data.path().string()});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_THAT(run.out, Not(HasSubstr("1 customers per mode")));
  std::smatch served;
  ASSERT_TRUE(std::regex_search(
      run.out, served,
      std::regex(R"(customers served: grocery (\d+), electronics (\d+) \(1 asked per mode\)\n)")))
      << run.out;
  EXPECT_GT(std::stoi(served[1].str()), 1) << "the guide serves its own customers first";
  EXPECT_THAT(run.out, HasSubstr("grocery:\n"));
  EXPECT_THAT(run.out, HasSubstr("  served " + served[1].str() + " customers ("));
  EXPECT_THAT(run.out, HasSubstr("  served " + served[2].str() + " customers ("));
  for (const Mode m : {Mode::grocery, Mode::electronics})
    EXPECT_THAT(run.out, HasSubstr(stored_standing_line(data.path(), m)));
}

// The shipped content, with the pause panel's Home button taking no taps: the day is played,
// and the autopilot stops when it would go home.
void copy_content_without_home(const std::filesystem::path& folder) {
  copy_shipped_content(folder);
  const std::filesystem::path shop = folder / "scenes" / "GamePlay.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(shop));
  for (auto& root : scene["objects"])
    if (root["name"] == "HUD")
      root["overrides"]["PausePanel/Home"]["Button"]["interactable"] = false;
  std::ofstream(shop) << scene.dump(2);
}

TEST(RunSummary, ARunThatStopsEarlyGivesTheCashAndLevelTheStoreHolds) {
  TempDir data;
  TempDir content;
  copy_content_without_home(content / "content");
  const RunnerResult run =
      run_runner({"--mode", "grocery", "--customers", "8", "--quiet", "--data-dir",
                  data.path().string(), "--content-dir", (content / "content").string()});
  ASSERT_EQ(run.exit_code, 1) << run.out << run.err;
  ASSERT_THAT(run.out, HasSubstr("STOPPED in GamePlay at 'pause, then Home'")) << run.out;
  EXPECT_THAT(run.out, HasSubstr("seed 1, 8 customers per mode\n")) << "served as asked";
  const std::string standing = stored_standing_line(data.path(), Mode::grocery);
  EXPECT_THAT(standing, Not(HasSubstr("cash 0.00"))) << "the day took money";
  EXPECT_THAT(run.out, HasSubstr(standing)) << run.out;
  EXPECT_THAT(run.out, Not(HasSubstr("game time in the shop 00:00:00"))) << run.out;
}

}  // namespace
}  // namespace sk::test
