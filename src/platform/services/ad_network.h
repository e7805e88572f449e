#pragma once
// The ad network as the game needs it: full-screen ads loaded by unit id and shown when the
// network says they can be, and banner views that are created once and only shown and hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sk {

/// A full-screen ad or a banner view handed out by the network; zero is none. Ids are never
/// reused within a process, so a stale id names nothing rather than someone else's ad.
struct AdId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(AdId, AdId) = default;
};

enum class FullScreenAdKind { app_open, interstitial, rewarded, rewarded_interstitial };
inline constexpr int kFullScreenAdKindCount = 4;

/// "app-open ad", "interstitial ad", ... for log lines.
std::string_view ad_kind_name(FullScreenAdKind kind);

enum class BannerSizeKind {
  standard,             // the network's standard banner
  adaptive_full_width,  // anchored adaptive, as wide as the screen in its current orientation
  custom,               // `width` x `height`
};

struct BannerSize {
  BannerSizeKind kind = BannerSizeKind::standard;
  int width = 0;  // custom size only, in density-independent pixels
  int height = 0;
};

/// Where on the screen a banner view sits; `top` is centred horizontally.
enum class BannerPosition { top, top_left, bottom_left };

struct BannerLayout {
  BannerSize size;
  BannerPosition position = BannerPosition::top;
};

/// What a load answered: an ad, or an error and no ad.
struct AdLoadResult {
  AdId ad;
  std::string error;
  bool ok() const { return static_cast<bool>(ad) && error.empty(); }
};
using AdLoadCallback = std::function<void(const AdLoadResult&)>;

/// Notifications of one full-screen ad; any of them may be left empty.
struct FullScreenAdEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(std::string_view error)> failed_to_show;
};

/// An ad network SDK. Every callback runs on the game's main thread, from `dispatch_events`,
/// never from inside the call that caused it, so a callback may call the network again.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network; `on_complete` runs once it is ready.
  virtual void initialize(std::function<void()> on_complete) = 0;

  /// Loads one ad of `kind` for `unit_id`; `on_loaded` runs once with the ad or an error.
  virtual void load(FullScreenAdKind kind, std::string_view unit_id, AdLoadCallback on_loaded) = 0;
  /// Replaces the notifications of a loaded ad.
  virtual void set_events(AdId ad, FullScreenAdEvents events) = 0;
  /// The network's own answer: the ad is loaded, not yet shown and not destroyed.
  virtual bool can_show(AdId ad) const = 0;
  /// Presents the ad; `on_earned_reward` (may be empty) runs when a rewarded kind pays out.
  /// The reward's type and amount are the network's business and are not passed on.
  virtual void show(AdId ad, std::function<void()> on_earned_reward) = 0;

  /// Creates a hidden banner view; a null id when the network makes none.
  virtual AdId create_banner(const BannerLayout& layout, std::string_view unit_id) = 0;
  virtual void load_banner(AdId banner) = 0;
  virtual void show_banner(AdId banner) = 0;
  virtual void hide_banner(AdId banner) = 0;

  /// Releases a full-screen ad or a banner view; its id names nothing afterwards.
  virtual void destroy(AdId ad) = 0;

  /// Runs the callbacks that are due. The frame loop calls it once per frame with the game
  /// seconds since the last call; a network that stands in for a real one times its answers
  /// by them, so a seed and a frame length replay the same answers.
  virtual void dispatch_events(double elapsed_seconds) = 0;
};

/// The default network: it never fills. It never gets ready, loads never answer, banners are
/// never made, nothing can be shown; every call is a quiet no-op.
class NullAdNetwork final : public AdNetwork {
 public:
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
};

/// The process-wide ad network: a `NullAdNetwork` until a front end or a test installs one.
/// The reference is valid until the next `set_ad_network`.
AdNetwork& ad_network();
/// Installs `network`; nullptr goes back to the null network. Main thread only.
void set_ad_network(std::shared_ptr<AdNetwork> network);

}  // namespace sk
