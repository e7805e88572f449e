#pragma once
// An ad network for tests: it fills every load (unless told not to) when events are
// dispatched, and records each call it gets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_network.h"

namespace sk::test {

class FakeAdNetwork final : public AdNetwork {
 public:
  /// Whether the next answered loads bring an ad; otherwise they fail with "no fill".
  bool fill = true;
  /// Answers the newest load first, as a network may when an older request is slow.
  bool answer_newest_first = false;
  /// Every action in order: "load rewarded ad unit-r", "show 3", "hide_banner 5", ...
  std::vector<std::string> calls;

  void initialize(std::function<void()> on_complete) override;
  void load(FullScreenAdKind kind, std::string_view unit_id, AdLoadCallback on_loaded) override;
  void set_events(AdId ad, FullScreenAdEvents events) override;
  bool can_show(AdId ad) const override;
  void show(AdId ad, std::function<void()> on_earned_reward) override;
  AdId create_banner(const BannerLayout& layout, std::string_view unit_id) override;
  void load_banner(AdId banner) override;
  void show_banner(AdId banner) override;
  void hide_banner(AdId banner) override;
  void destroy(AdId ad) override;
  /// Answers every load (and the initialisation) asked for so far, however little time passed.
  void dispatch_events(double elapsed_seconds) override;
  void dispatch_events() { dispatch_events(0.0); }

  /// The player watched `ad` to the end: its reward callback runs.
  void earn_reward(AdId ad);
  /// True while `ad` was handed out and not destroyed.
  bool exists(AdId ad) const;
  bool visible(AdId banner) const;
  std::optional<BannerLayout> layout_of(AdId banner) const;
  /// Number of recorded calls that start with `prefix`.
  int count(std::string_view prefix) const;
  /// True when the calls include exactly `call`.
  bool called(std::string_view call) const;

 private:
  struct Ad {
    bool banner = false;
    bool shown = false;
    bool visible = false;
    BannerLayout layout;
    std::function<void()> on_earned_reward;
  };
  AdId hand_out(Ad ad);

  std::uint32_t last_id_ = 0;
  std::map<std::uint32_t, Ad> ads_;
  std::vector<std::function<void()>> pending_;  // answers waiting for the next dispatch
};

}  // namespace sk::test
