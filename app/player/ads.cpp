// The player before a full-screen ad: it sees the ad over everything, reads what it is, and
// taps its close button in the corner once it shows.
#include <fmt/format.h>

#include "app/player/player.h"
#include "monetisation/ad_screen.h"
#include "platform/runtime/ui/text.h"

namespace sk::player {
namespace {
// A person looks away from an ad as long as this before taking it for stuck.
constexpr double kLongestAd = 60.0;
}  // namespace

bool Player::ad_up() {
  const bool up = shown(AdScreenPaths::kAd);
  if (up) ad_last_seen_at_ = world_.time();
  return up;
}

double Player::seconds_since_an_ad() const {
  return world_.time() - ad_last_seen_at_;
}

std::string Player::ad_title() {
  if (!ad_up()) return {};
  const Text* title = require(AdScreenPaths::kTitle).get_component<Text>();
  return title != nullptr ? title->text : std::string();
}

bool Player::ad_closable() {
  return reachable(AdScreenPaths::kClose);
}

void Player::close_ad(double seconds) {
  if (!ad_up()) stuck("a full-screen ad to close");
  const std::string title = ad_title();
  wait_for([&] { return ad_closable() || !ad_up(); }, seconds,
           fmt::format("the close button of the {} on the screen", title));
  if (!ad_up()) return;  // closed as it came
  tap_ad_close();
}

void Player::close_a_closable_ad() {
  if (!closing_ads_ || in_ad_close_ || !ad_closable()) return;
  tap_ad_close();
}

void Player::tap_ad_close() {
  // The tap's own frames must not try to close the same ad again.
  in_ad_close_ = true;
  const bool tapped = try_click(AdScreenPaths::kClose);
  in_ad_close_ = false;
  if (tapped) ++ads_closed_;
}

void Player::wait_out_ad() {
  if (!closing_ads_ || in_ad_close_ || !ad_up()) return;
  const std::string title = ad_title();
  // The frames close it as soon as its close button shows.
  const double until = world_.time() + kLongestAd;
  while (ad_up() && world_.time() < until) frame();
  if (ad_up())
    stuck(fmt::format("the {} on the screen to go (waited {:.0f} s)", title, kLongestAd));
}

}  // namespace sk::player
