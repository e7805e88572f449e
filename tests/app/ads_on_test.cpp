// The runner's autopilot with every ad switched on by the server: it closes each full-screen ad
// with its close button as it comes, plays both shops to the end with the money audit clean,
// earns the videos' rewards, and its recorded game replays through every hash; a network that
// fills, shows or pays nothing does not stop its day.
#include <fstream>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "runner.h"

namespace sk::test {
namespace {

using std::filesystem::path;
using ::testing::HasSubstr;
using ::testing::Not;

/// The server's answer: every switch on.
constexpr const char* kEverySwitchOn =
    R"({"_adsEnabler": true, "Banner_Enabler": true, "Enable_AppOpneOnGameStart": true,
        "Enable_Reward": true, "Enable_InterstitialAds": true, "Enable_ExtraAds": true,
        "Promo_Enable": true})";

/// A data folder holding only the server's answer.
path folder_with_every_ad_on(const path& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "remote_config.json") << kEverySwitchOn;
  return folder;
}

/// The figure after `label` in the summary ("full-screen ads closed: 12"), summed over lines.
double figure(const std::string& summary, const std::string& label) {
  const std::regex number(label + R"(\s*([0-9]+(\.[0-9]+)?))");
  double sum = 0.0;
  for (auto it = std::sregex_iterator(summary.begin(), summary.end(), number);
       it != std::sregex_iterator(); ++it)
    sum += std::stod((*it)[1].str());
  return sum;
}

/// A short day in both shops, or in one; recorded with a hash every second of play.
std::vector<std::string> day(const path& data, const path& recording, const char* mode = nullptr) {
  std::vector<std::string> args = {"--customers", "8",        "--quiet",         "--data-dir",
                                   data.string(), "--record", recording.string()};
  if (mode != nullptr) args.insert(args.end(), {"--mode", mode});
  return args;
}

TEST(EveryAdOn, TheAutopilotClosesEachAdPlaysBothShopsAndItsGameReplays) {
  TempDir temp;
  const RunnerResult on = run_runner(day(folder_with_every_ad_on(temp / "on"), temp / "on.skr"));
  ASSERT_EQ(on.exit_code, 0) << on.out << on.err;
  EXPECT_THAT(on.out, HasSubstr("scenes: Splash > MainMenu > GamePlay > MainMenu"));
  EXPECT_THAT(on.out, HasSubstr("GpHandlerElec > MainMenu"));
  EXPECT_THAT(on.out, HasSubstr("clean to the cent"));
  EXPECT_THAT(on.out, Not(HasSubstr("STOPPED")));
  // The app-open ad, the loading screens' interstitials and the videos at least.
  EXPECT_GE(figure(on.out, "full-screen ads closed:"), 4.0) << on.out;
  EXPECT_GT(figure(on.out, R"(\(rewards)"), 0.0) << on.out;

  // Without the ads: nothing to close, and the videos pay at once without being watched.
  const RunnerResult off = run_runner(day(temp / "off", temp / "off.skr"));
  ASSERT_EQ(off.exit_code, 0) << off.out << off.err;
  EXPECT_EQ(figure(off.out, "full-screen ads closed:"), 0.0) << off.out;
  EXPECT_NE(on.out.substr(on.out.find("grocery:")), off.out.substr(off.out.find("grocery:")))
      << "the figures with the ads on are those of a game with ads";

  // Replayed from a folder as the recorded game found it: the server's answer and nothing else.
  const RunnerResult replay = run_runner({"--replay", (temp / "on.skr").string(), "--data-dir",
                                          folder_with_every_ad_on(temp / "replay").string()});
  EXPECT_EQ(replay.exit_code, 0) << replay.out << replay.err;
  EXPECT_THAT(replay.out, HasSubstr("replay: the same game"));
}

// A network that lets the player down: a tapped video that never comes is given up on, one
// closed without its reward is not booked, and the day is played to its end all the same.
TEST(EveryAdOn, AVideoThatNeverComesOrNeverPaysDoesNotStopTheDay) {
  struct Case {
    const char* name;
    const char* network;  // "ad_network" in services.json
  };
  const Case cases[] = {
      {"never fills", R"({"fill_rate": 0.0})"},
      {"never shows", R"({"show_failure_rate": 1.0})"},
      {"never pays", R"({"reward_rate": 0.0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir temp;
    const path data = folder_with_every_ad_on(temp / "data");
    std::ofstream(data / "services.json") << R"({"ad_network": )" << c.network << "}";
    // One shop is enough to meet every video and interstitial the day has.
    const RunnerResult r = run_runner(day(data, temp / "day.skr", "grocery"));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("GamePlay > MainMenu"));
    EXPECT_THAT(r.out, HasSubstr("clean to the cent"));
    EXPECT_EQ(figure(r.out, R"(\(rewards)"), 0.0) << r.out;
  }
}

}  // namespace
}  // namespace sk::test
