#pragma once
// The game's one gateway to advertising. Everything here is process-wide and outlives the
// scenes: the remote switches, one slot per ad kind, and the two reward events. Until the
// switches are filled and ads are loaded every operation finds its switch off or its slot
// empty and quietly does nothing, exactly as on a device without network.
//
// The manager component, placed in the first scene, only runs the start-up: it fetches the
// remote switches once per start and, when the master switch allows it, brings the network up
// and requests one ad of every kind.
#include <chrono>
#include <functional>
#include <string_view>

#include "monetisation/ad_clock.h"
#include "monetisation/ad_unit_ids.h"
#include "monetisation/banner_view.h"
#include "monetisation/reward_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/services/ad_network.h"
#include "platform/services/remote_config.h"

namespace sk {

/// Handler types of the two reward events (no arguments, no result).
using rewarded_ad_reward_event = RewardHandler;
using rewarded_interstitial_reward_event = RewardHandler;

/// Reads one boolean of the remote configuration's answer: (key, default) -> value.
using RemoteBoolReader = std::function<bool(std::string_view key, bool default_value)>;

/// Ad operations, switches and reward events. All state is static; the manager component's
/// start-up routines are the only instance work. Main thread only.
///
/// Asking for a rewarded ad: remove the handler from `rewarded_ad_reward`, add it again, then
/// call `show_rewarded_ad`. A handler stays registered until it removes itself or its owner
/// dies; one left registered runs on the next reward earned by any caller.
class AdManager : public Component {
 public:
  static constexpr const char* kTypeName = "AdManager";
  /// Waits between the steps of `send_ad_requests`, and after the fetch is asked for.
  static constexpr double kRequestStepSeconds = 0.1;

  // Remote switches, all false at process start; filled by `set_switches_from_remote`.
  static inline bool ads_enabled = false;         // "_adsEnabler": ads are requested at all
  static inline bool banner_ads_enabled = false;  // "Banner_Enabler"
  static inline bool is_app_open_at_start_enabled = false;  // "Enable_AppOpneOnGameStart"
  static inline bool is_reward_enabled = false;             // "Enable_Reward"
  static inline bool is_interstitial_enabled = false;       // "Enable_InterstitialAds"
  static inline bool extra_ads_enabled = false;             // "Enable_ExtraAds"
  static inline bool promo_enabled = false;                 // "Promo_Enable"

  /// How long a loaded app-open ad may be shown by `show_app_open_ad`.
  static constexpr std::chrono::hours kAppOpenTimeout{4};
  /// When the held app-open ad expires; set when it is placed in its slot.
  static inline AdClock::time_point app_open_expiry{};

  /// Raised when the player has earned the reward of a rewarded ad.
  static inline RewardEvent rewarded_ad_reward;
  /// Raised when the player has earned the reward of a rewarded interstitial ad.
  static inline RewardEvent rewarded_interstitial_reward;

  // App-open ad.
  /// Destroys and forgets the held app-open ad, then loads a new one.
  static void request_app_open_ad();
  /// An app-open ad is held, can be shown, and now is before `app_open_expiry`.
  static bool is_app_open_ad_available();
  /// Shows the app-open ad when `is_app_open_at_start_enabled`, the device check passes and
  /// `is_app_open_ad_available`.
  static void show_app_open_ad();
  /// `show_app_open_ad` without the expiry test.
  static void show_app_open_ad_at_start();

  // Banner views. A request creates, loads and hides a view that does not exist yet; show and
  // hide only change visibility and never load.
  static void request_left_banner();
  /// Also shows the new smart banner through `show_smart_banner`.
  static void request_right_smart_banner();
  static void request_centre_banner();
  /// Needs the device check.
  static void request_native_banner();
  /// Show the view when it exists and `banner_ads_enabled` is on.
  static void show_left_banner();
  static void show_smart_banner();
  static void show_centre_banner();
  /// Shows the native view when the device check passes and it exists; no switch needed.
  static void show_native_banner();
  /// Hide the view when it exists.
  static void hide_left_banner();
  static void hide_smart_banner();
  static void hide_centre_banner();
  /// Needs the device check.
  static void hide_native_banner();
  /// Destroy the view when it exists and forget it; a later request makes a new one.
  static void destroy_left_banner();
  /// Destroys the smart banner.
  static void destroy_right_banner();
  static void destroy_centre_banner();
  /// Needs the device check.
  static void destroy_native_ad();

  // Interstitial ad.
  /// Destroys and forgets the held interstitial, then loads a new one.
  static void request_interstitial();
  /// Shows the interstitial when `is_interstitial_enabled` and it is held and can be shown.
  static void show_interstitial();

  // Rewarded interstitial ad (supported, not requested at start-up).
  /// Destroys and forgets the held rewarded interstitial, then loads a new one.
  static void request_rewarded_interstitial();
  /// When the device check passes and the held one can be shown: shows it and raises
  /// `rewarded_interstitial_reward` when its reward is earned.
  static void show_rewarded_interstitial();

  // Rewarded ad.
  /// When the device check passes: destroys and forgets the held rewarded ad, loads a new one.
  static void request_rewarded_ad();
  /// When the device check passes and the held one can be shown: shows it and raises
  /// `rewarded_ad_reward` when its reward is earned.
  static void show_rewarded_ad();

  // ---- The manager component ---------------------------------------------------------------
  /// The manager component that runs the start-up: the first one made, kept alive across scene
  /// loads. A later one removes itself, as a second copy of the first scene would bring one.
  static inline Ref<AdManager> instance;

  /// Keeps one manager alive.
  void awake() override;
  /// Stays across scene loads and starts the start-up routine, once per start: it hands the
  /// apply step to the fetch-completed notification and asks for the remote answer.
  void start() override;
  void visit(FieldVisitor& v) override;

  /// The answer of the remote configuration: from the server it fills the seven switches and,
  /// with `ads_enabled` on, calls `initialise_ads`; a cached or default answer changes nothing.
  static void apply_remote_config(const ConfigResponse& response);
  /// Initialises the network (which delivers every callback on the main thread) with
  /// `on_ads_initialised` as its completion.
  static void initialise_ads();
  /// Starts `send_ad_requests` on the manager component, by its name.
  static void on_ads_initialised();

  /// The notifications of a loaded ad: closed or failed to show, its kind is requested again.
  static void on_app_open_event(AdId ad);
  static void on_interstitial_closed(AdId ad);
  static void on_rewarded_interstitial_event(AdId ad);
  static void on_rewarded_ad_closed(AdId ad);

  // What the advertising manager fills.
  /// Reads the seven switches from the remote answer, each with default false.
  static void set_switches_from_remote(const RemoteBoolReader& read);
  /// Holds a loaded ad, destroying one held before, and attaches its notifications; an app-open
  /// ad expires `kAppOpenTimeout` from now. A null `ad` empties the slot.
  static void place_loaded_ad(FullScreenAdKind kind, AdId ad);
  /// Holds a created banner view, destroying one held before. A null `banner` empties it.
  static void place_banner_view(BannerView view, AdId banner);
  /// The held ad or view; null when the slot is empty.
  static AdId held_ad(FullScreenAdKind kind);
  static AdId banner_view(BannerView view);

  /// The unit ids from the settings; all empty by default.
  static void set_ad_unit_ids(AdUnitIds ids);
  static const AdUnitIds& ad_unit_ids();

  /// Passes on every host but the desktop development environment.
  static bool device_check_passes();

  /// Back to process start: switches off, slots and events empty, unit ids and clock
  /// default, no start-up made. Held ads are forgotten, not destroyed, and answers to earlier
  /// fetches, loads and shows are ignored from now on. For tests.
  static void reset_for_tests();

 private:
  /// Start-up: the fetch of the remote answer.
  Routine start_up();
  /// The staggered requests: app-open, native (hidden), left, smart, center, interstitial,
  /// rewarded, one step apart. The rewarded interstitial is not requested.
  Routine send_ad_requests();
};

}  // namespace sk
