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
using RewardedAdReward = RewardHandler;
using RewardedInterstitialAdReward = RewardHandler;

/// Reads one boolean of the remote configuration's answer: (key, default) -> value.
using RemoteBoolReader = std::function<bool(std::string_view key, bool default_value)>;

/// Ad operations, switches and reward events. All state is static; the manager component's
/// start-up routines are the only instance work. Main thread only.
///
/// Asking for a rewarded ad: remove the handler from `_rewardedAdReward`, add it again, then
/// call `ShowRewardedAd`. A handler stays registered until it removes itself or its owner
/// dies; one left registered runs on the next reward earned by any caller.
class AdsManager : public Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  /// Waits between the steps of `AdsRequestSend`, and after the fetch is asked for.
  static constexpr double kRequestStepSeconds = 0.1;

  // Remote switches, all false at process start; filled by `set_switches_from_remote`.
  static inline bool _adsEnabler = false;                 // "_adsEnabler": ads are requested at all
  static inline bool bannerAdEnabler = false;             // "Banner_Enabler"
  static inline bool isAppOpenEnableOnGameStart = false;  // "Enable_AppOpneOnGameStart"
  static inline bool isRewardEnable = false;              // "Enable_Reward"
  static inline bool isInterstitialEnable = false;        // "Enable_InterstitialAds"
  static inline bool _extraAdsEanbler = false;            // "Enable_ExtraAds"
  static inline bool _promoEnabler = false;               // "Promo_Enable"

  /// How long a loaded app-open ad may be shown by `ShowAppOpenAd`.
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
  /// When the held app-open ad expires; set when it is placed in its slot.
  static inline AdClock::time_point appOpenExpireTime{};

  /// Raised when the player has earned the reward of a rewarded ad.
  static inline RewardEvent _rewardedAdReward;
  /// Raised when the player has earned the reward of a rewarded interstitial ad.
  static inline RewardEvent _rewardedInterstitalAdReward;

  // App-open ad.
  /// Destroys and forgets the held app-open ad, then loads a new one.
  static void RequestAppOpenAd();
  /// An app-open ad is held, can be shown, and now is before `appOpenExpireTime`.
  static bool IsAppOpenAdAvailable();
  /// Shows the app-open ad when `isAppOpenEnableOnGameStart`, the device check passes and
  /// `IsAppOpenAdAvailable`.
  static void ShowAppOpenAd();
  /// `ShowAppOpenAd` without the expiry test.
  static void ShowAppOpenAd_1();

  // Banner views. A request creates, loads and hides a view that does not exist yet; show and
  // hide only change visibility and never load.
  static void RequestBannerAdLeft();
  /// Also shows the new smart banner through `ShowSmartBanner`.
  static void RequestSmartBannerAdRight();
  static void RequestBannerAdCenter();
  /// Needs the device check.
  static void RequestNativeBannerAd();
  /// Show the view when it exists and `bannerAdEnabler` is on.
  static void ShowBannerLeft();
  static void ShowSmartBanner();
  static void ShowBannerCenter();
  /// Shows the native view when the device check passes and it exists; no switch needed.
  static void ShowNativeBannerAd();
  /// Hide the view when it exists.
  static void HideBannerLeft();
  static void HideSmartBanner();
  static void HideBannerCenter();
  /// Needs the device check.
  static void HideNativeBannerAd();
  /// Destroy the view when it exists and forget it; a later request makes a new one.
  static void DestroyBannerLeft();
  /// Destroys the smart banner.
  static void DestroyBannerRight();
  static void DestroyBannerCenter();
  /// Needs the device check.
  static void DestroyNativeAd();

  // Interstitial ad.
  /// Destroys and forgets the held interstitial, then loads a new one.
  static void RequestInterstitialAd();
  /// Shows the interstitial when `isInterstitialEnable` and it is held and can be shown.
  static void ShowInterstitialAd();

  // Rewarded interstitial ad (supported, not requested at start-up).
  /// Destroys and forgets the held rewarded interstitial, then loads a new one.
  static void RequestRewardedInterstitialAd();
  /// When the device check passes and the held one can be shown: shows it and raises
  /// `_rewardedInterstitalAdReward` when its reward is earned.
  static void ShowRewardedInterstitialVideo();

  // Rewarded ad.
  /// When the device check passes: destroys and forgets the held rewarded ad, loads a new one.
  static void RequestRewardedAd();
  /// When the device check passes and the held one can be shown: shows it and raises
  /// `_rewardedAdReward` when its reward is earned.
  static void ShowRewardedAd();

  // ---- The manager component ---------------------------------------------------------------
  /// The manager component that runs the start-up: the first one made, kept alive across scene
  /// loads. A later one removes itself, as a second copy of the first scene would bring one.
  static inline Ref<AdsManager> instance;

  /// Keeps one manager alive.
  void awake() override;
  /// Stays across scene loads and starts the start-up routine, once per start: it hands the
  /// apply step to the fetch-completed notification and asks for the remote answer.
  void start() override;
  void visit(FieldVisitor& v) override;

  /// The answer of the remote configuration: from the server it fills the seven switches and,
  /// with `_adsEnabler` on, calls `InitilizeAds`; a cached or default answer changes nothing.
  static void apply_remote_config(const ConfigResponse& response);
  /// Initialises the network (which delivers every callback on the main thread) with
  /// `HandleInitCompleteAction` as its completion.
  static void InitilizeAds();
  /// Starts `AdsRequestSend` on the manager component, by its name.
  static void HandleInitCompleteAction();

  /// The notifications of a loaded ad: closed or failed to show, its kind is requested again.
  static void HandleAppOpenEvents(AdId ad);
  static void HandleInterstialAdClosed(AdId ad);
  static void HandleRewardedInterstitialEvent(AdId ad);
  static void HandleRewaededAdClosed(AdId ad);

  // What the advertising manager fills.
  /// Reads the seven switches from the remote answer, each with default false.
  static void set_switches_from_remote(const RemoteBoolReader& read);
  /// Holds a loaded ad, destroying one held before, and attaches its notifications; an app-open
  /// ad expires `APPOPEN_TIMEOUT` from now. A null `ad` empties the slot.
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
  Routine AdsRequestSend();
};

}  // namespace sk
