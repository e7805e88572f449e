/*
 * Moves the player's body by the input a person has, pointer moves and held keys, and reads the
 * result back from the body and the eye. Walking follows the corners of a floor route; each frame
 * turns towards the next corner, holds or releases the forward key, and measures progress. Angles
 * are in degrees, worked out anew each frame, so errors do not build up. The forward key's state
 * is shared by the methods here, and the walking methods release it before they return or give up.
 */
#include "app/player/walker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/actors/first_person_controller.h"

namespace sk::player {
namespace {
constexpr float kDegrees = 57.2957795f;
// Brings a difference of angles to the short way round: from 170 to -170 the raw -340 becomes 20,
// so the player does not turn almost full circle.
float wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}
glm::vec2 flat(glm::vec3 p) {
  return {p.x, p.z};
}
}  // namespace

Walker::Walker(Player& player, GameObject& body, GameObject& eye, WalkKeys keys)
    : player_(player),
      body_(body),
      eye_(eye),
      controller_(body.get_component<FirstPersonController>()),
      keys_(std::move(keys)) {
  if (controller_ == nullptr)
    player_.stuck(fmt::format("'{}' has no first-person controller to walk with", body.name()));
}

glm::vec3 Walker::position() const {
  return body_.position();
}

glm::vec3 Walker::eye_position() const {
  return eye_.position();
}

// Used as a divisor, so a zero setting counts as 1.
float Walker::sensitivity() const {
  return controller_->look_sensitivity != 0.0f ? controller_->look_sensitivity : 1.0f;
}

// Zero faces along +z and 90 along +x; the targets below use the same argument order in `atan2`.
float Walker::yaw() const {
  const glm::vec3 f = body_.forward();
  return std::atan2(f.x, f.z) * kDegrees;
}

// Positive is downwards. The clamp keeps a rounding excess past 1 from making `asin` return NaN.
float Walker::pitch() const {
  const glm::vec3 f = glm::normalize(eye_.forward());
  return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kDegrees;
}

// Asks for at most `kTurnPerFrame` on each axis and returns the larger angle left before this
// move, so callers run a frame and call again until it is small. Dividing by the sensitivity turns
// degrees into pointer travel. Without a pitch the tilt is left alone.
float Walker::turn_towards(float yaw, std::optional<float> pitch) {
  const float yaw_left = wrap(yaw - this->yaw());
  const float pitch_left = pitch ? *pitch - this->pitch() : 0.0f;
  const float turn = std::clamp(yaw_left, -kTurnPerFrame, kTurnPerFrame);
  const float tilt = std::clamp(pitch_left, -kTurnPerFrame, kTurnPerFrame);
  // The pointer turns right for positive "Mouse X" and looks up for positive "Mouse Y".
  if (turn != 0.0f || tilt != 0.0f)
    player_.move_pointer({turn / sensitivity(), -tilt / sensitivity()});
  return std::max(std::abs(yaw_left), std::abs(pitch_left));
}

// Stops walking first, as a moving eye would keep shifting the angles. The direction is taken from
// the eye, and a point 1 ahead and 1 below gives a pitch of 45.
void Walker::look_at(glm::vec3 point) {
  walk_forward(false);
  for (int frames = 0; frames < 40; ++frames) {
    const glm::vec3 to = point - eye_position();
    const float yaw = std::atan2(to.x, to.z) * kDegrees;
    const float pitch = std::atan2(-to.y, glm::length(glm::vec2(to.x, to.z))) * kDegrees;
    if (turn_towards(yaw, pitch) < 0.05f) return;
    player_.frame();
  }
  player_.stuck("the view does not turn with the pointer");
}

// Turns the body only, measured from its own position, and unlike `look_at` leaves the forward key
// as it is.
void Walker::face(glm::vec3 point) {
  for (int frames = 0; frames < 40; ++frames) {
    const glm::vec3 to = point - position();
    if (turn_towards(std::atan2(to.x, to.z) * kDegrees, std::nullopt) < 0.5f) return;
    player_.frame();
  }
  player_.stuck("the player does not turn with the pointer");
}

// A relative turn of a single frame, so anything beyond `kTurnPerFrame` is cut off, not carried
// over.
void Walker::turn(float yaw, float pitch) {
  walk_forward(false);
  turn_towards(this->yaw() + yaw, this->pitch() + pitch);
  player_.frame();
}

// Sends the key only when the state changes. Forward presses should go through here, or `walking_`
// would no longer match the key and a release could be skipped.
void Walker::walk_forward(bool on) {
  if (on == walking_) return;
  walking_ = on;
  if (!keys_.forward.empty())
    player_.hold_key(keys_.forward, on);
  else
    player_.hold(Key::w, on);
}

void Walker::hold_side(bool right, bool on) {
  const std::string& key = right ? keys_.right : keys_.left;
  if (!key.empty())
    player_.hold_key(key, on);
  else
    player_.hold(right ? Key::d : Key::a, on);
}

void Walker::step_aside(bool to_the_right) {
  walk_forward(false);
  // A customer passing by moves on by itself.
  player_.run(0.4);
  hold_side(to_the_right, true);
  player_.run(0.5);
  hold_side(to_the_right, false);
}

// True when the target is reached, false when `arrived` ended the walk early; running out of time
// or of sidesteps is stuck.
bool Walker::walk_straight_to(glm::vec2 target, float reached, std::string_view what,
                              const std::function<bool()>& arrived) {
  const float speed = std::max(controller_->move_speed, 0.1f);
  // Twice the straight walking time plus 5 seconds: 6 away at speed 3 allows 9. The floor of 0.1
  // on the speed keeps the division finite.
  const double limit = glm::distance(flat(position()), target) / speed * 2.0 + 5.0;
  double until = player_.world().time() + limit;
  float last_distance = glm::distance(flat(position()), target);
  int frames_stopped = 0;
  int steps_aside = 0;
  while (player_.world().time() < until) {
    if (arrived && arrived()) {
      walk_forward(false);
      return false;
    }
    const glm::vec2 to = target - flat(position());
    const float distance = glm::length(to);
    // Stop when the next step would overshoot by more than it gains.
    const float step = speed * static_cast<float>(player_.frame_seconds());
    if (distance < reached || (distance < step * 0.5f)) {
      walk_forward(false);
      return true;
    }
    const float left = turn_towards(std::atan2(to.x, to.y) * kDegrees, std::nullopt);
    // With 20 degrees or more to go it turns on the spot, since walking meanwhile would swing it
    // off the straight line and into things.
    walk_forward(left < 20.0f);
    player_.frame();
    const float now = glm::distance(flat(position()), target);
    // Frames spent turning on the spot do not count as a stall, and any real gain starts the count
    // again.
    frames_stopped = walking_ && now >= last_distance - 1e-4f ? frames_stopped + 1 : 0;
    last_distance = now;
    if (frames_stopped > kStallFrames) {
      if (++steps_aside > kStepsAsideBeforeStuck) {
        walk_forward(false);
        player_.stuck(
            fmt::format("the player does not get past what stands on the way to {}", what));
      }
      // Each way in turn, further round each time.
      step_aside(steps_aside % 2 == 1);
      // Makes up for the 0.9 seconds a sidestep takes, with some to spare for the longer way.
      until += 1.5;
      frames_stopped = 0;
      // Measured afresh because the sidestep may have led away from the target; the old figure
      // would make good steps look like a stall.
      last_distance = glm::distance(flat(position()), target);
    }
  }
  walk_forward(false);
  player_.stuck(fmt::format("never reached {}", what));
}

void Walker::walk_to(glm::vec3 spot, const FloorMap& map, std::string_view what,
                     const std::function<bool()>& arrived) {
  const std::vector<glm::vec2> way = map.route(flat(position()), flat(spot));
  // Corners are passed with their own tolerance and only the last point uses `kSpotReached`. A
  // false result means `arrived` was satisfied, so the remaining corners are dropped.
  for (std::size_t i = 0; i < way.size(); ++i)
    if (!walk_straight_to(way[i], i + 1 == way.size() ? kSpotReached : kCornerReached, what,
                          arrived))
      break;
  walk_forward(false);
}

}  // namespace sk::player
