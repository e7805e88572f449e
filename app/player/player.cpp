/*
 * Plays the game through its input: fingers go to the touch router, keys and pointer moves to the
 * input service, and the waits here pass time through frame, which ticks the world before it deals
 * with ads and observers. Controls are named by slash-separated paths from a scene root and are
 * touched only when reachable says a finger at their centre would meet them. When something covers
 * a control, clear_screen gets one chance to close it before the player gives up. Giving up is
 * stuck, which lets go of all that is held and throws with the scene, the step and what was looked
 * for.
 */
#include "app/player/player.h"

#include <algorithm>
#include <cstdlib>

#include <glm/geometric.hpp>

#include <fmt/format.h>

#include "platform/bodies/camera.h"
#include "platform/bodies/physics_scene.h"
#include "platform/controls/input_service.h"
#include "platform/controls/touch_router.h"
#include "platform/replay/game_recorder.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/press_delay.h"
#include "platform/runtime/ui/slider.h"

namespace sk::player {
namespace {
// Finger numbers: taps on the shop and clicks use their own, held keys count up from 10.
constexpr int kTapFinger = 0;
constexpr int kClickFinger = 1;
// The longest a wait is drawn out by the full-screen ads that come meanwhile.
constexpr double kLongestWaitUnderAds = 120.0;
}  // namespace

Player::Player(World& world, double frame_seconds, std::uint64_t seed)
    : world_(world), frame_(frame_seconds), choices_(seed ^ 0x5eed0f5a11e7ULL) {
  input_of(world_);
}

void Player::frame() {
  world_.tick(frame_);
  // A shipped file that cannot be read is an install fault no player gets past.
  if (const auto& fault = world_.content_fault())
    stuck(fmt::format("readable content: {}", *fault));
  // Counted before the ad is closed, so the frame in which it goes still adds to the time
  // run_until gives back.
  if (closing_ads_ && ad_up()) seconds_under_ads_ += frame_;
  close_a_closable_ad();
  for (const auto& observer : observers_) observer();
}

void Player::run(double seconds) {
  // Rounds to the nearest frame: at 0.02 s a frame, 0.1 s gives 5.5, cut to 5 frames; less than
  // half a frame runs none.
  const auto frames = static_cast<long>(seconds / frame_ + 0.5);
  for (long i = 0; i < frames; ++i) frame();
}

bool Player::run_until(const std::function<bool()>& done, double seconds) {
  // A person under an ad waits it out before waiting on.
  const double until = world_.time() + seconds;
  const double under_ads = seconds_under_ads_;
  // The deadline moves while ads run: with `seconds` 2 and 30 s under ads since the start, the
  // wait lasts about 32 s of world time. `done` is asked before each frame, so a condition that
  // already holds costs none.
  while (world_.time() < until + std::min(seconds_under_ads_ - under_ads, kLongestWaitUnderAds)) {
    if (done()) return true;
    frame();
  }
  return done();
}

void Player::wait_for(const std::function<bool()>& done, double seconds,
                      std::string_view looking_for) {
  if (!run_until(done, seconds)) stuck(fmt::format("{} (waited {:.0f} s)", looking_for, seconds));
}

std::string Player::scene_name() {
  return world_.scenes().loaded().empty() ? std::string("(no scene)")
                                          : world_.scenes().active().name;
}

// Lets go first, so no key or finger stays down for whoever catches Stuck. Releasing runs no frame
// here, so it does not come back into stuck that way.
void Player::stuck(std::string looking_for) {
  release_all();
  throw Stuck(scene_name(), step_, std::move(looking_for));
}

GameObject* Player::object_at(std::string_view path) {
  // Paths are remembered for one active scene; a change of scene drops them all, as the same path
  // may name another object there.
  if (found_in_ != world_.active_scene()) {
    found_.clear();
    found_in_ = world_.active_scene();
  }
  // A remembered ref that no longer holds an object is looked up afresh. Misses are not
  // remembered, so an object that appears later is still found.
  if (auto known = found_.find(path); known != found_.end() && known->second)
    return known->second.get();
  GameObject* found = find_object(path);
  if (found != nullptr) found_.insert_or_assign(std::string(path), found->ref());
  return found;
}

GameObject* Player::find_object(std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Hidden roots are not found by name, so look from the scene's roots.
  for (const SceneId scene : {world_.active_scene(), kPersistentScene})
    for (const ObjectRef& root : world_.roots(scene)) {
      // A root of the right name without the child does not end the search: another root of that
      // name, or the persistent scene, may have it.
      if (root->name() != head) continue;
      if (slash == std::string_view::npos) return root.get();
      if (ObjectRef child = root->find_child(path.substr(slash + 1))) return child.get();
    }
  return nullptr;
}

GameObject& Player::require(std::string_view path) {
  GameObject* found = object_at(path);
  if (found == nullptr) stuck(fmt::format("no object '{}' in the scene", path));
  return *found;
}

bool Player::shown(std::string_view path) {
  const GameObject* o = object_at(path);
  return o != nullptr && o->active_in_hierarchy();
}

// Reads from the first digit on: "$ 12.50 a box" gives 12.5. A sign before the digits is lost, and
// text without digits gives 0.
float Player::amount_in(const std::string& text) {
  const std::size_t digits = text.find_first_of("0123456789");
  return digits == std::string::npos ? 0.0f : std::strtof(text.c_str() + digits, nullptr);
}

// Only the centre counts, and the control found there must be the object itself: anything else
// that answers there makes it unreachable.
bool Player::reachable(std::string_view path) {
  GameObject* o = object_at(path);
  if (o == nullptr || !o->active_in_hierarchy()) return false;
  const TouchRouter& router = touch_router_of(world_);
  // A panel that has only just come up takes no press yet; a person waits for it too.
  return router.control_at(router.rect_of(*o).centre()) == o && !is_on_settling_panel(*o);
}

bool Player::try_click(std::string_view path) {
  wait_out_ad();
  if (!reachable(path)) return false;
  GameObject& o = *object_at(path);
  TouchRouter& router = touch_router_of(world_);
  const glm::vec2 at = router.rect_of(o).centre();
  router.began(kClickFinger, at);
  router.ended(kClickFinger, at);
  frame();
  return true;
}

bool Player::tap_button(std::string_view path) {
  if (!reachable(path)) return false;
  // Read before the click, whose effects may change the button. The tap goes in even when the
  // button is not interactable; the result tells the two apart.
  const Button* button = object_at(path)->get_component<Button>();
  const bool takes = button != nullptr && button->interactable;
  try_click(path);
  return takes;
}

void Player::let_panels_settle() {
  const TouchRouter& router = touch_router_of(world_);
  run_until([&] { return !router.is_any_control_settling(); }, 2.0);
}

// True means that the clearer ran, not that the screen is clear, so callers look again.
// `clearing_` keeps a click made inside the clearer from starting it once more.
bool Player::clear_screen() {
  if (!clearer_ || clearing_) return false;
  // A panel that has only just come up takes no press yet: look at it a moment first.
  let_panels_settle();
  clearing_ = true;
  clearer_();
  clearing_ = false;
  // What was closed may bring an ad (a dismissed offer an interstitial): it goes first.
  wait_out_ad();
  return true;
}

void Player::click(std::string_view path) {
  if (try_click(path)) return;
  // One clearing and one more try, only for an object that exists. The lines after it just find
  // the reason to give: missing, hidden, disabled or covered.
  if (object_at(path) != nullptr && clear_screen() && try_click(path)) return;
  GameObject* o = object_at(path);
  if (o == nullptr) stuck(fmt::format("no button '{}'", path));
  if (!o->active_in_hierarchy()) stuck(fmt::format("the button '{}' is not shown", path));
  const Button* button = o->get_component<Button>();
  if (button != nullptr && !button->interactable)
    stuck(fmt::format("the button '{}' takes no taps", path));
  const TouchRouter& router = touch_router_of(world_);
  const GameObject* over = router.control_at(router.rect_of(*o).centre());
  stuck(fmt::format("the button '{}' is covered by '{}'", path,
                    over != nullptr ? over->name() : std::string("nothing it answers to")));
}

// A frame passes with the key down and another after it is up, so the game gets a tick in each
// state.
void Player::press_key(std::string_view path) {
  hold_key(path, true);
  frame();
  hold_key(path, false);
  frame();
}

void Player::hold_key(std::string_view path, bool down) {
  TouchRouter& router = touch_router_of(world_);
  auto held =
      std::find_if(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.path == path; });
  if (!down) {
    if (held == held_.end()) return;
    // Lifted at the pixel where it went down, wherever the key is drawn by now.
    router.ended(held->id, held->at);
    held_.erase(held);
    return;
  }
  if (held != held_.end()) return;
  wait_out_ad();
  if (!reachable(path)) clear_screen();
  if (!reachable(path)) stuck(fmt::format("the key '{}' is not on the screen", path));
  const glm::vec2 at = router.rect_of(*object_at(path)).centre();
  const int id = next_finger_++;
  router.began(id, at);
  held_.push_back({id, std::string(path), at});
}

void Player::drag_slider(std::string_view path, float value) {
  wait_out_ad();
  if (!reachable(path)) clear_screen();
  if (!reachable(path)) stuck(fmt::format("the slider '{}' cannot be reached", path));
  GameObject& o = *object_at(path);
  const Slider& slider = *o.get_component<Slider>();
  TouchRouter& router = touch_router_of(world_);
  const ScreenRect rect = router.rect_of(o);
  const float range = slider.max_value() - slider.min_value();
  // A slider without a range gives 0 instead of dividing by zero. For 0 to 10 on a rect from x =
  // 100 to 300, the value 2.5 gives t = 0.25 and x = 150.
  const float t = range > 0.0f ? (value - slider.min_value()) / range : 0.0f;
  float x = rect.min.x + rect.size().x * t;
  // The ends are reached by sliding past them.
  if (t <= 0.0f) x = rect.min.x - 5.0f;
  if (t >= 1.0f) x = rect.max.x + 5.0f;
  // The finger goes down a pixel inside the rect so that it lands on the slider: for the lowest
  // value on a rect starting at 100 it goes down at 101 and slides to 95.
  const glm::vec2 down{std::clamp(x, rect.min.x + 1.0f, rect.max.x - 1.0f), rect.centre().y};
  router.began(kClickFinger, down);
  frame();
  router.moved(kClickFinger, {x, down.y});
  frame();
  router.ended(kClickFinger, {x, down.y});
  frame();
}

// There is one free finger: a second press is ignored while it is down. The lift uses the pixel of
// the press, so `pixel` counts only when `down` is true.
void Player::hold_finger(glm::vec2 pixel, bool down) {
  TouchRouter& router = touch_router_of(world_);
  if (!down) {
    if (!free_finger_) return;
    router.ended(free_finger_->id, free_finger_->at);
    free_finger_.reset();
    return;
  }
  if (free_finger_) return;
  wait_out_ad();
  free_finger_ = HeldFinger{next_finger_++, {}, pixel};
  router.began(free_finger_->id, pixel);
}

glm::vec2 Player::where(std::string_view path) {
  return touch_router_of(world_).rect_of(require(path)).centre();
}

void Player::tap_pixel(glm::vec2 pixel) {
  wait_out_ad();
  TouchRouter& router = touch_router_of(world_);
  // A tap meant for the shop must meet no control. One clearing is tried, then a second look
  // decides.
  if (router.control_at(pixel) != nullptr) clear_screen();
  if (const GameObject* over = router.control_at(pixel))
    stuck(fmt::format("the '{}' on the screen covers the place to tap", over->name()));
  router.began(kTapFinger, pixel);
  frame();
  router.ended(kTapFinger, pixel);
  frame();
}

void Player::tap_point(const Camera& camera, glm::vec3 point, std::string_view what) {
  const ScreenPoint shown = camera.world_to_screen_point(point);
  const glm::vec2 screen = Screen::of(world_).size;
  if (!shown.in_front() || shown.pixel.x < 0 || shown.pixel.y < 0 || shown.pixel.x > screen.x ||
      shown.pixel.y > screen.y)
    stuck(
        fmt::format("the camera does not show {} (it would be at pixel {:.0f}, {:.0f}, depth "
                    "{:.2f}, on a screen of {:.0f} by {:.0f})",
                    what, shown.pixel.x, shown.pixel.y, shown.depth, screen.x, screen.y));
  tap_pixel(shown.pixel);
}

std::string Player::tap_lands_on(const Camera& camera, glm::vec3 point) {
  // Casts through the pixel tap_point would press, without tapping. A hit 1.20 away with the point
  // 2.50 away means that something stands in front of it.
  const Ray ray = camera.screen_point_to_ray(camera.world_to_screen_point(point).pixel);
  const auto hit = PhysicsScene::of(world_).raycast(ray.origin, ray.direction);
  const GameObject* met = hit ? hit->collider.get() : nullptr;
  if (met == nullptr) return "nothing";
  const GameObject* parent = met->parent().get();
  return fmt::format("'{}'{} {:.2f} away (tag '{}'), the point being {:.2f} away", met->name(),
                     parent != nullptr ? " of '" + parent->name() + "'" : std::string(),
                     hit->distance, met->tag(), glm::distance(ray.origin, point));
}

void Player::hold(Key key, bool down) {
  // Nothing happens when the key is already as asked, so each key_down sent here is matched by one
  // key_up.
  if (down == (keys_.count(key) != 0)) return;
  if (down) {
    wait_out_ad();
    input_of(world_).key_down(key);
    keys_.insert(key);
  } else {
    input_of(world_).key_up(key);
    keys_.erase(key);
  }
}

void Player::release_all() {
  // Goes over a copy, since hold erases from `keys_` on the way.
  for (const Key key : std::set<Key>(keys_)) hold(key, false);
  TouchRouter& router = touch_router_of(world_);
  for (const HeldFinger& f : held_) router.ended(f.id, f.at);
  held_.clear();
  hold_finger({}, false);
}

void Player::choose_field_of_view(float degrees) {
  // The same input a recorded game replays.
  apply_input(world_, {PlayerInput::Kind::field_of_view, 0, {degrees, 0.0f}});
}

void Player::move_pointer(glm::vec2 delta) {
  wait_out_ad();
  input_of(world_).pointer_moved(delta);
}

}  // namespace sk::player
