#pragma once
// An ad network that runs on this machine and behaves like a real one: it takes time to start
// and to load, fills only some requests, may fail to show, and keeps a shown full-screen ad on
// the screen until the player closes it. Its behaviour comes from its settings and its seed,
// so a test or the autopilot can make any path happen, and a seed replays the same answers.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/random.h"

namespace sk {

/// How the local network behaves. Rates are chances from 0 to 1; times are game seconds, 0 or
/// more.
struct LocalAdNetworkSettings {
  /// The advertising account's app id; without one the network never gets ready.
  std::string app_id = "storekeeper-local";
  /// Chance that a load (full-screen or banner) brings an ad; the rest fail with "no fill".
  float fill_rate = 1.0f;
  /// From `initialize` to its completion.
  double initialize_seconds = 0.5;
  /// From a load to its answer.
  double load_seconds = 1.0;
  /// Chance that showing a loaded ad fails (the failed-to-show notification comes instead).
  float show_failure_rate = 0.0f;
  /// Chance that a rewarded ad closed by the player pays out.
  float reward_rate = 1.0f;
  /// How long a full-screen ad stays up before the player can close it.
  double closable_after_seconds = 5.0;
  std::uint64_t seed = 1;
};

class LocalAdNetwork final : public AdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});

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
  void dispatch_events(double elapsed_seconds) override;

  // ---- What the screen shows, and the close button's call -----------------------------------
  /// The full-screen ad on the screen.
  struct ShownAd {
    AdId ad;
    FullScreenAdKind kind = FullScreenAdKind::interstitial;
    std::string unit_id;
    double shown_at = 0.0;      // game seconds on the network's clock (`now()`)
    bool gives_reward = false;  // a rewarded kind: closing it earns the reward
  };
  /// The full-screen ad up now, drawn over the scene; none when the game is in view.
  const std::optional<ShownAd>& showing() const { return showing_; }
  /// Whether the close button is offered: an ad is up and has been for
  /// `closable_after_seconds`.
  bool can_close() const;
  /// The player's close button. Refused (false) while no ad is up or it cannot be closed yet.
  /// A rewarded ad pays its reward (unless `reward_rate` says otherwise) before the closed
  /// notification; both come with the next dispatch.
  bool close();

  /// One banner view as the front end draws it.
  struct Banner {
    AdId id;
    BannerLayout layout;
    std::string unit_id;
    bool filled = false;   // its load brought an ad
    bool visible = false;  // shown; drawn only when also filled
  };
  /// A copy of every banner view, in the order they were made.
  std::vector<Banner> banners() const;
  /// Calls `see(const Banner&)` for each banner view in the same order, copying nothing: for
  /// the screen, which reads them every frame.
  template <class See>
  void for_each_banner(See&& see) const {
    for (const auto& [id, view] : banners_) see(view);
  }
  /// Whether any banner is loaded and set visible (what the screen would show).
  bool any_banner_shown() const;

  bool initialized() const { return initialized_; }
  /// Game seconds the network has been told about since it was made.
  double now() const { return now_; }
  /// Full-screen loads asked for so far.
  int loads_requested() const { return loads_requested_; }
  const LocalAdNetworkSettings& settings() const { return settings_; }

 private:
  struct FullScreenAd {
    FullScreenAdKind kind;
    std::string unit_id;
    bool shown = false;
    FullScreenAdEvents events;
    std::function<void()> on_earned_reward;
  };
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> run;
  };

  /// Runs `call` at the first dispatch `delay` seconds from now, never within this call.
  void post(double delay, std::function<void()> call);
  bool chance(float rate);
  AdId next_id() { return AdId{++last_id_}; }

  LocalAdNetworkSettings settings_;
  Random random_;
  double now_ = 0.0;
  bool initialized_ = false;
  bool initializing_ = false;
  std::uint32_t last_id_ = 0;
  std::uint64_t posted_ = 0;
  int loads_requested_ = 0;
  std::map<std::uint32_t, FullScreenAd> ads_;
  std::map<std::uint32_t, Banner> banners_;
  std::optional<ShownAd> showing_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> on_initialized_;
};

}  // namespace sk
