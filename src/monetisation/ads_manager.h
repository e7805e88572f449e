#pragma once
// The game's one gateway to advertising. Everything here is process-wide and outlives the
// scenes: the remote switches, one slot per ad kind, and the two reward events. Until the
// switches are filled and ads are loaded every operation finds its switch off or its slot
// empty and quietly does nothing, exactly as on a device without network.
#include <chrono>
#include <functional>
#include <string_view>

#include "monetisation/ad_clock.h"
#include "monetisation/ad_unit_ids.h"
#include "monetisation/banner_view.h"
#include "monetisation/reward_event.h"
#include "platform/services/ad_network.h"

namespace sk {

/// Handler types of the two reward events (no arguments, no result).
using RewardedAdReward = RewardHandler;
using RewardedInterstitialAdReward = RewardHandler;

/// Reads one boolean of the remote configuration's answer: (key, default) -> value.
using RemoteBoolReader = std::function<bool(std::string_view key, bool default_value)>;

/// Ad operations, switches and reward events. All members are static; the advertising
/// manager's start-up routines are the only instance work. Main thread only.
///
/// Asking for a rewarded ad: remove the handler from `_rewardedAdReward`, add it again, then
/// call `ShowRewardedAd`. A handler stays registered until it removes itself or its owner
/// dies; one left registered runs on the next reward earned by any caller.
class AdsManager {
 public:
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

  // What the advertising manager fills.
  /// Reads the seven switches from the remote answer, each with default false.
  static void set_switches_from_remote(const RemoteBoolReader& read);
  /// Holds a loaded ad, destroying one held before; an app-open ad expires
  /// `APPOPEN_TIMEOUT` from now. A null `ad` empties the slot.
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
  /// default. Held ads are forgotten, not destroyed, and answers to earlier loads and shows
  /// are ignored from now on. For tests.
  static void reset_for_tests();
};

}  // namespace sk
