/*
 * Plays an ad network in memory, logging requests as text in `calls` and keeping the ads it hands
 * out by id. Answers to initialize and load wait in a queue until dispatch_events runs them, so a
 * test decides when they arrive. Showing, hiding and destroying take effect at once, and a reward
 * is paid only when the test calls earn_reward.
 */
#include "common/game/fake_ad_network.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace sk::test {

void FakeAdNetwork::initialize(std::function<void()> on_complete) {
  calls.emplace_back("initialize");
  pending_.push_back([done = std::move(on_complete)] {
    if (done) done();
  });
}

void FakeAdNetwork::load(FullScreenAdKind kind, std::string_view unit_id,
                         AdLoadCallback on_loaded) {
  calls.push_back(fmt::format("load {} {}", ad_kind_name(kind), unit_id));
  pending_.push_back([this, answer = std::move(on_loaded)] {
    AdLoadResult result;
    // `fill` is read when the answer is dispatched, not when the load is requested, so a test can
    // still change it in between.
    if (fill) {
      result.ad = hand_out({});
    } else {
      result.error = "no fill";
    }
    answer(result);
  });
}

// Only the call is logged; the event handlers are dropped, so none of them ever fires.
void FakeAdNetwork::set_events(AdId ad, FullScreenAdEvents) {
  calls.push_back(fmt::format("set_events {}", ad.value));
}

bool FakeAdNetwork::can_show(AdId ad) const {
  const auto found = ads_.find(ad.value);
  // A full-screen ad can be shown once; banners and destroyed or unknown ids are refused.
  return found != ads_.end() && !found->second.banner && !found->second.shown;
}

void FakeAdNetwork::show(AdId ad, std::function<void()> on_earned_reward) {
  calls.push_back(fmt::format("show {}", ad.value));
  const auto found = ads_.find(ad.value);
  if (found == ads_.end()) return;
  found->second.shown = true;
  // The reward callback is kept rather than run, for earn_reward to call later.
  found->second.on_earned_reward = std::move(on_earned_reward);
}

AdId FakeAdNetwork::create_banner(const BannerLayout& layout, std::string_view unit_id) {
  Ad view;
  view.banner = true;
  view.layout = layout;
  const AdId banner = hand_out(std::move(view));
  calls.push_back(fmt::format("create_banner {} {}", banner.value, unit_id));
  return banner;
}

void FakeAdNetwork::load_banner(AdId banner) {
  calls.push_back(fmt::format("load_banner {}", banner.value));
}

void FakeAdNetwork::show_banner(AdId banner) {
  calls.push_back(fmt::format("show_banner {}", banner.value));
  if (const auto found = ads_.find(banner.value); found != ads_.end()) found->second.visible = true;
}

void FakeAdNetwork::hide_banner(AdId banner) {
  calls.push_back(fmt::format("hide_banner {}", banner.value));
  if (const auto found = ads_.find(banner.value); found != ads_.end())
    found->second.visible = false;
}

void FakeAdNetwork::destroy(AdId ad) {
  calls.push_back(fmt::format("destroy {}", ad.value));
  ads_.erase(ad.value);
}

void FakeAdNetwork::dispatch_events(double) {
  // Answers may start new loads; those wait for the next dispatch.
  auto due = std::exchange(pending_, {});
  // Loads requested as A, B, C are then answered C, B, A.
  if (answer_newest_first) std::reverse(due.begin(), due.end());
  for (auto& answer : due) answer();
}

void FakeAdNetwork::earn_reward(AdId ad) {
  const auto found = ads_.find(ad.value);
  if (found == ads_.end() || !found->second.on_earned_reward) return;
  // The callback is copied because it may destroy its own ad, which would erase the stored
  // function while it runs.
  auto reward = found->second.on_earned_reward;
  reward();
}

bool FakeAdNetwork::exists(AdId ad) const {
  return ads_.count(ad.value) != 0;
}

bool FakeAdNetwork::visible(AdId banner) const {
  const auto found = ads_.find(banner.value);
  return found != ads_.end() && found->second.visible;
}

std::optional<BannerLayout> FakeAdNetwork::layout_of(AdId banner) const {
  const auto found = ads_.find(banner.value);
  if (found == ads_.end() || !found->second.banner) return std::nullopt;
  return found->second.layout;
}

int FakeAdNetwork::count(std::string_view prefix) const {
  // A prefix match counts related calls too: "show" also matches "show_banner 2", while "show "
  // with the space does not.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
    return std::string_view(call).substr(0, prefix.size()) == prefix;
  }));
}

bool FakeAdNetwork::called(std::string_view call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

AdId FakeAdNetwork::hand_out(Ad ad) {
  // Ids only count up, so a destroyed ad's id is not given to a later one.
  const AdId id{++last_id_};
  ads_.emplace(id.value, std::move(ad));
  return id;
}

}  // namespace sk::test
