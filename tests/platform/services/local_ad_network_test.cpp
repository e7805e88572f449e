/*
 * Drives a simulated ad network through loads, shows, rewards and banners, with game time passed
 * in by hand. Answers and notifications arrive from dispatch_events, whose argument advances the
 * clock, so 0.0 delivers what is due without moving time. The fixture's helpers build on each
 * other: make brings a network up, load waits for one ad, and show loads an ad, puts it up and
 * records its notifications in a shared list. make must run before the other helpers, since it
 * creates the network they use.
 */
#include "platform/services/local_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"

namespace sk {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A network as a game meets it: initialised, with a helper that loads and one that steps
// frames of game time.
class LocalNetwork : public ::testing::Test {
 protected:
  // Replaces an earlier network, so a test can call this once per case. The extra frame carries
  // the clock past the start delay even if the summed frames round low.
  void make(LocalAdNetworkSettings settings) {
    network = std::make_unique<LocalAdNetwork>(std::move(settings));
    bool ready = false;
    network->initialize([&] { ready = true; });
    run(network->settings().initialize_seconds + kFrame);
    ASSERT_TRUE(ready);
  }
  void run(double seconds) {
    // The small tolerance stops rounding from adding a frame: sixty sums of 1/60 may fall just
    // short of 1.0, and run(1.0) should still dispatch sixty times.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) network->dispatch_events(kFrame);
  }
  /// Loads one ad of `kind` and waits for the answer; null when it did not fill.
  AdId load(FullScreenAdKind kind = FullScreenAdKind::interstitial) {
    AdLoadResult answer;
    bool answered = false;
    network->load(kind, "unit", [&](const AdLoadResult& r) {
      answer = r;
      answered = true;
    });
    // With a load delay of 0 the added frame is the one dispatch that lets the answer arrive;
    // run(0) would dispatch nothing.
    run(network->settings().load_seconds + kFrame);
    EXPECT_TRUE(answered);
    return answer.ok() ? answer.ad : AdId{};
  }
  /// Loads and shows an ad with every notification recorded in `events`.
  AdId show(FullScreenAdKind kind) {
    const AdId ad = load(kind);
    if (!ad) return ad;
    // Registered before show, so that the opened or failed notification finds its handler.
    network->set_events(
        ad, {[this] { events.emplace_back("opened"); }, [this] { events.emplace_back("closed"); },
             [this](std::string_view why) { events.push_back("failed: " + std::string(why)); }});
    network->show(ad, [this] { events.emplace_back("reward"); });
    // Delivers opened or failed without moving the clock, so a test can count the closing delay
    // from zero.
    network->dispatch_events(0.0);
    return ad;
  }

  std::unique_ptr<LocalAdNetwork> network;
  std::vector<std::string> events;
};

TEST_F(LocalNetwork, ItStartsAfterItsDelayAndLoadsNothingBefore) {
  // A network of its own with default settings, because make would hand over one that is already
  // initialised.
  LocalAdNetwork cold;
  std::string error;
  cold.load(FullScreenAdKind::rewarded, "unit", [&](const AdLoadResult& r) { error = r.error; });
  EXPECT_TRUE(error.empty()) << "no answer within the call";
  cold.dispatch_events(0.0);
  EXPECT_EQ(error, "the ad network is not initialised");

  bool ready = false;
  cold.initialize([&] { ready = true; });
  // 0.49 s falls short of the 0.5 s start delay, and the next 0.01 s reaches it.
  cold.dispatch_events(0.5 - 0.01);
  EXPECT_FALSE(ready);
  cold.dispatch_events(0.01);
  EXPECT_TRUE(ready);
}

TEST_F(LocalNetwork, WithoutAnAppIdItNeverGetsReady) {
  LocalAdNetwork network_without_id({.app_id = ""});
  LogCapture log;
  bool ready = false;
  network_without_id.initialize([&] { ready = true; });
  network_without_id.dispatch_events(60.0);
  // A callback that the long dispatch had merely queued would come out here, so ready staying
  // false covers that too.
  network_without_id.dispatch_events(0.0);
  EXPECT_FALSE(ready);
  EXPECT_TRUE(log.contains("no app id is set"));
}

TEST_F(LocalNetwork, ALoadAnswersAfterTheLoadDelay) {
  make({.load_seconds = 2.0});
  bool answered = false;
  network->load(FullScreenAdKind::interstitial, "unit",
                [&](const AdLoadResult&) { answered = true; });
  // 119 frames leave the load one frame short of 2.0 s; the 120th brings the answer.
  run(2.0 - kFrame);
  EXPECT_FALSE(answered);
  run(kFrame);
  EXPECT_TRUE(answered);
}

// Both bounds are inclusive, so an exact count is written as the same number twice.
struct FillCase {
  const char* name;
  float fill_rate;
  int filled_at_least;
  int filled_at_most;
};

TEST_F(LocalNetwork, TheFillRateSaysHowManyLoadsBringAnAd) {
  // Half of 40 loads is 20 on average; the range of 10 to 30 is wide enough that the test does not
  // hang on one particular random sequence.
  const std::vector<FillCase> cases = {
      {"always", 1.0f, 40, 40}, {"never", 0.0f, 0, 0}, {"about half", 0.5f, 10, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a load delay, each load below costs a single frame.
    make({.fill_rate = c.fill_rate, .load_seconds = 0.0});
    int filled = 0;
    for (int i = 0; i < 40; ++i) filled += load() ? 1 : 0;
    EXPECT_GE(filled, c.filled_at_least);
    EXPECT_LE(filled, c.filled_at_most);
  }
}

TEST_F(LocalNetwork, TheSameSeedGivesTheSameAnswers) {
  // Builds a new network each time, so the random sequence starts again from the seed. The result
  // has one character per load, which compares the order of fills and not just their number.
  auto answers = [this](std::uint64_t seed) {
    make({.fill_rate = 0.5f, .load_seconds = 0.0, .seed = seed});
    std::string filled;
    for (int i = 0; i < 32; ++i) filled += load() ? '1' : '0';
    return filled;
  };
  EXPECT_EQ(answers(7), answers(7));
  EXPECT_NE(answers(7), answers(8));
}

TEST_F(LocalNetwork, AShownAdStaysUpUntilThePlayerClosesItOnceItCanBeClosed) {
  make({.closable_after_seconds = 5.0});
  const AdId ad = show(FullScreenAdKind::interstitial);
  ASSERT_TRUE(network->showing());
  EXPECT_EQ(network->showing()->ad, ad);
  EXPECT_EQ(network->showing()->kind, FullScreenAdKind::interstitial);
  EXPECT_FALSE(network->showing()->gives_reward);
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  EXPECT_FALSE(network->can_show(ad)) << "an ad is shown once";

  // 299 frames end just before the 5 s are up, and one more makes the ad closable.
  run(5.0 - kFrame);
  EXPECT_FALSE(network->can_close());
  EXPECT_FALSE(network->close()) << "no close button yet";
  EXPECT_TRUE(network->showing());
  run(kFrame);
  EXPECT_TRUE(network->can_close());
  // The clock is a sum of frames, so the difference is compared with a tolerance.
  EXPECT_NEAR(network->now() - network->showing()->shown_at, 5.0, 1e-6);
  // close takes the ad off the screen at once, but its notification waits for the next dispatch.
  EXPECT_TRUE(network->close());
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(events, (std::vector<std::string>{"opened"})) << "closed comes with the dispatch";
  network->dispatch_events(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_FALSE(network->close()) << "nothing left to close";
}

struct RewardCase {
  const char* name;
  FullScreenAdKind kind;
  float reward_rate;
  std::vector<std::string> events_after_close;
};

// The reward is expected before closed, so a game that resumes on closed already knows whether the
// player was paid.
TEST_F(LocalNetwork, ARewardedAdPaysWhenClosedUnlessTheRewardRateSaysNo) {
  const std::vector<RewardCase> cases = {
      {"rewarded", FullScreenAdKind::rewarded, 1.0f, {"opened", "reward", "closed"}},
      {"rewarded interstitial",
       FullScreenAdKind::rewarded_interstitial,
       1.0f,
       {"opened", "reward", "closed"}},
      {"reward not earned", FullScreenAdKind::rewarded, 0.0f, {"opened", "closed"}},
      {"an interstitial never pays", FullScreenAdKind::interstitial, 1.0f, {"opened", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture and would otherwise carry the notifications of the case
    // before.
    events.clear();
    make({.reward_rate = c.reward_rate, .closable_after_seconds = 0.0});
    show(c.kind);
    // Must hold before going on, because the next line reads through showing().
    ASSERT_TRUE(network->showing());
    // gives_reward follows the kind of ad and not the outcome: it is true even in the case where a
    // reward rate of 0 pays nothing.
    EXPECT_EQ(network->showing()->gives_reward, c.kind != FullScreenAdKind::interstitial);
    ASSERT_TRUE(network->close());
    network->dispatch_events(0.0);
    EXPECT_EQ(events, c.events_after_close);
  }
}

TEST_F(LocalNetwork, AShowFailureTellsTheAdAndPutsNothingOnTheScreen) {
  make({.show_failure_rate = 1.0f});
  // The load still fills; the failure comes at the show, so neither opened nor closed is recorded.
  show(FullScreenAdKind::rewarded);
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(events, (std::vector<std::string>{"failed: the ad could not be presented"}));
}

TEST_F(LocalNetwork, OnlyOneFullScreenAdIsUpAtATime) {
  make({});
  const AdId first = show(FullScreenAdKind::interstitial);
  events.clear();
  const AdId second = show(FullScreenAdKind::rewarded);
  // A second ad may load while the first is up; it is the show that gets refused.
  ASSERT_TRUE(second);
  EXPECT_EQ(network->showing()->ad, first);
  EXPECT_EQ(events, (std::vector<std::string>{"failed: another ad is on the screen"}));
}

TEST_F(LocalNetwork, ADestroyedAdLeavesTheScreenAndTellsNoOne) {
  make({.closable_after_seconds = 0.0});
  const AdId ad = show(FullScreenAdKind::rewarded);
  ASSERT_TRUE(network->close());
  // Destroying the ad drops what close has queued, so neither reward nor closed follows opened.
  network->destroy(ad);  // before the closed notification is delivered
  network->dispatch_events(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
  EXPECT_FALSE(network->can_show(ad));
}

TEST_F(LocalNetwork, BannersFillAfterTheLoadDelayAndOnlyChangeVisibility) {
  make({.load_seconds = 1.0});
  const BannerLayout layout{{BannerSizeKind::custom, 230, 230}, BannerPosition::bottom_left};
  const AdId banner = network->create_banner(layout, "unit-native");
  network->load_banner(banner);
  // Showing before the fill is allowed: visible and filled are separate, and the banner is listed
  // from its creation.
  network->show_banner(banner);
  ASSERT_EQ(network->banners().size(), 1u);
  EXPECT_TRUE(network->banners()[0].visible);
  EXPECT_FALSE(network->banners()[0].filled);
  run(1.0);
  EXPECT_TRUE(network->banners()[0].filled);
  EXPECT_EQ(network->banners()[0].layout.size.width, 230);
  EXPECT_EQ(network->banners()[0].unit_id, "unit-native");
  network->hide_banner(banner);
  EXPECT_FALSE(network->banners()[0].visible);
  network->destroy(banner);
  EXPECT_TRUE(network->banners().empty());
}

TEST_F(LocalNetwork, ACallbackThatAsksAgainIsAnsweredAtALaterDispatch) {
  make({.load_seconds = 0.0});
  int answers = 0;
  // The type is spelled out because the lambda refers to itself by name, which auto would not
  // allow.
  std::function<void(const AdLoadResult&)> again = [&](const AdLoadResult&) {
    ++answers;
    if (answers < 3) network->load(FullScreenAdKind::interstitial, "unit", again);
  };
  network->load(FullScreenAdKind::interstitial, "unit", again);
  network->dispatch_events(0.0);
  // A load asked for inside a callback waits for the next dispatch even without a delay. Otherwise
  // this first dispatch would run the chain to 3, and a callback that kept asking would never let
  // it return.
  EXPECT_EQ(answers, 1);
  network->dispatch_events(0.0);
  network->dispatch_events(0.0);
  EXPECT_EQ(answers, 3);
}

}  // namespace
}  // namespace sk
