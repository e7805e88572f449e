#include "monetisation/ad_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/rect_transform.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/ui/top_layer.h"
#include "platform/services/local_ad_network.h"

namespace sk {
namespace {

// Banners shown at once: the network's views are few (the menu's and the shop's).
constexpr std::size_t kBannerSlots = 4;
// A standard banner and an adaptive one's height, in density-independent pixels.
constexpr float kBannerWidthDp = 320.0f;
constexpr float kBannerHeightDp = 50.0f;

GameObject& child(World& world, GameObject& parent, std::string name, glm::vec2 anchor_min,
                  glm::vec2 anchor_max) {
  GameObject& object = world.create_object(std::move(name), kPersistentScene);
  object.set_parent(parent.ref(), false);
  RectTransform& rect = world.add_component<RectTransform>(object);
  rect.anchor_min = anchor_min;
  rect.anchor_max = anchor_max;
  return object;
}

Text& text(World& world, GameObject& object, std::string words = {}) {
  Text& text = world.add_component<Text>(object);
  text.text = std::move(words);
  return text;
}

// Compares before it copies: the mirror sets the same words every frame an ad is up.
void set_text(GameObject& object, std::string_view words) {
  Text* shown = object.get_component<Text>();
  if (shown != nullptr && shown->text != words) shown->text = words;
}

void set_shown(GameObject& object, bool shown) {
  if (object.active_self() != shown) object.set_active(shown);
}

/// The density-independent pixel on a screen `height` pixels tall, as the window counts it.
float dp_of(glm::vec2 screen) {
  return std::max(1.0f, screen.y / 720.0f);
}

/// A rectangle of `size` pixels against the screen's top right (or left) corner, `margin`
/// from the edges, as anchors of the whole screen.
void place(RectTransform& rect, glm::vec2 screen, glm::vec2 min_px, glm::vec2 size_px) {
  const glm::vec2 whole = glm::max(screen, glm::vec2(1.0f));
  rect.anchor_min = glm::clamp(min_px / whole, glm::vec2(0.0f), glm::vec2(1.0f));
  rect.anchor_max = glm::clamp((min_px + size_px) / whole, glm::vec2(0.0f), glm::vec2(1.0f));
}

/// Mirrors the local network into the ad screen's objects.
class AdScreenMirror final : public FrameHook {
 public:
  AdScreenMirror(World& world, LocalAdNetwork& network) : world_(world), network_(network) {
    build();
    world_.add_hook(this);
  }
  ~AdScreenMirror() override { world_.remove_hook(this); }
  AdScreenMirror(const AdScreenMirror&) = delete;
  AdScreenMirror& operator=(const AdScreenMirror&) = delete;

  // After the outside services' callbacks (an ad shown from one) and before the input, so a
  // finger on the frame an ad comes up meets it; after the update again, for the drawing.
  int order() const override { return -50; }
  void before_update(World& /*world*/, double /*dt*/) override { mirror(); }
  void after_update(World& /*world*/) override { mirror(); }

 private:
  void build();
  void mirror();
  void mirror_banners(glm::vec2 screen);

  World& world_;
  LocalAdNetwork& network_;
  ObjectRef ad_, title_, note_, countdown_, close_;
  std::array<ObjectRef, kBannerSlots> banners_;
  bool was_up_ = true;  // the first mirror hides what nothing shows
};

void AdScreenMirror::build() {
  GameObject& root = world_.create_object(AdScreenPaths::kRoot, kPersistentScene);
  world_.dont_destroy_on_load(root.ref());
  world_.add_component<TopLayer>(root).order = kAdScreenOrder;
  // The banners first: the full-screen ad goes over them.
  for (std::size_t i = 0; i < kBannerSlots; ++i) {
    GameObject& banner = child(world_, root, fmt::format("Banner{}", i + 1), {}, {});
    world_.add_component<Image>(banner).sprite = "ad_banner";
    GameObject& words = child(world_, banner, "Text", {0.0f, 0.0f}, {1.0f, 1.0f});
    text(world_, words, "Ad");
    banner.set_active(false);
    banners_[i] = banner.ref();
  }
  GameObject& ad = child(world_, root, "Ad", {0.0f, 0.0f}, {1.0f, 1.0f});
  world_.add_component<Image>(ad).sprite = "ad_poster";
  text(world_, child(world_, ad, "Title", {0.1f, 0.56f}, {0.9f, 0.72f}));
  text(world_, child(world_, ad, "Note", {0.1f, 0.44f}, {0.9f, 0.52f}));
  text(world_, child(world_, ad, "Countdown", {0.25f, 0.18f}, {0.75f, 0.26f}));
  GameObject& close = child(world_, ad, "Close", {}, {});
  Button& button = world_.add_component<Button>(close);
  // The player's close button, refused by the network while the ad cannot be closed yet.
  button.clicked.add_listener([&network = network_](const MethodArg&) { network.close(); });
  text(world_, child(world_, close, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), "X");
  ad.set_active(false);
  ad_ = ad.ref();
  title_ = ad.find_child("Title");
  note_ = ad.find_child("Note");
  countdown_ = ad.find_child("Countdown");
  close_ = close.ref();
}

void AdScreenMirror::mirror() {
  if (!ad_ || !close_ || !title_ || !note_ || !countdown_) return;
  // Nothing up now nor at the last mirror: the screen is still as that one left it.
  const bool anything_up = network_.showing().has_value() || network_.any_banner_shown();
  if (!anything_up && !was_up_) return;
  was_up_ = anything_up;
  const glm::vec2 screen = Screen::of(world_).size;
  mirror_banners(screen);
  const auto& shown = network_.showing();
  input_of(world_).set_game_held_off(shown.has_value());
  set_shown(*ad_, shown.has_value());
  if (!shown) return;
  set_text(*title_, ad_screen_title(shown->kind));
  set_text(*note_, shown->gives_reward ? "Watch it to the end: your reward comes once you close it."
                                       : "An advertisement. The game goes on once you close it.");
  const bool closable = network_.can_close();
  const double up = network_.now() - shown->shown_at;
  const double left = network_.settings().closable_after_seconds - up;
  const int seconds = std::max(1, static_cast<int>(std::ceil(left - 1e-6)));
  // Formatted on the stack: a new string each frame would allocate.
  std::array<char, 64> countdown{};
  const auto written =
      fmt::format_to_n(countdown.data(), countdown.size(), "You can close it in {} s", seconds);
  set_text(*countdown_,
           closable ? std::string_view("Tap X in the corner to close it")
                    : std::string_view(countdown.data(), std::min(written.size, countdown.size())));
  set_shown(*close_, closable);
  const float dp = dp_of(screen);
  const glm::vec2 side(kAdCloseSideDp * dp);
  const glm::vec2 corner = screen - glm::vec2(kAdCloseMarginDp * dp) - side;
  place(*close_->get_component<RectTransform>(), screen, corner, side);
}

void AdScreenMirror::mirror_banners(glm::vec2 screen) {
  const float dp = dp_of(screen);
  std::size_t used = 0;
  network_.for_each_banner([&](const LocalAdNetwork::Banner& banner) {
    if (!banner.filled || !banner.visible || used == kBannerSlots) return;
    GameObject* slot = banners_[used++].get();
    if (slot == nullptr) return;
    const BannerSize& size = banner.layout.size;
    glm::vec2 px(kBannerWidthDp * dp, kBannerHeightDp * dp);
    if (size.kind == BannerSizeKind::adaptive_full_width) px.x = screen.x;
    if (size.kind == BannerSizeKind::custom)
      px = glm::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * dp;
    px = glm::min(px, screen);
    glm::vec2 at(0.0f, screen.y - px.y);  // top left
    if (banner.layout.position == BannerPosition::top) at.x = (screen.x - px.x) * 0.5f;
    if (banner.layout.position == BannerPosition::bottom_left) at.y = 0.0f;
    place(*slot->get_component<RectTransform>(), screen, at, px);
    set_shown(*slot, true);
  });
  for (std::size_t i = used; i < kBannerSlots; ++i)
    if (GameObject* slot = banners_[i].get()) set_shown(*slot, false);
}

}  // namespace

std::string ad_screen_title(FullScreenAdKind kind) {
  switch (kind) {
    case FullScreenAdKind::rewarded:
      return "Rewarded video";
    case FullScreenAdKind::rewarded_interstitial:
      return "Rewarded ad";
    case FullScreenAdKind::app_open:
    case FullScreenAdKind::interstitial:
      break;
  }
  return "Ad";
}

void install_ad_screen(World& world, LocalAdNetwork& network) {
  world.set_service(std::make_unique<AdScreenMirror>(world, network));
}

}  // namespace sk
