#pragma once
// Walking and looking as a player does: turning with the pointer and walking with the keys (or
// the scene's on-screen walk keys) along a way round what stands on the floor.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "app/player/floor_map.h"
#include "app/player/player.h"

namespace sk {
class FirstPersonController;
}

namespace sk::player {

/// The scene's on-screen walk keys by path; empty ones are the keyboard's W, A and D.
struct WalkKeys {
  std::string forward;
  std::string left;
  std::string right;
};

class Walker {
 public:
  /// At most this many degrees of turn per frame, as a quick swipe does.
  static constexpr float kTurnPerFrame = 30.0f;
  /// Close enough to a corner of the way, and to its end.
  static constexpr float kCornerReached = 0.3f;
  static constexpr float kSpotReached = 0.12f;
  /// Frames without getting closer that mean something stands in the way, and the steps aside
  /// tried before giving up.
  static constexpr int kStallFrames = 12;
  static constexpr int kStepsAsideBeforeStuck = 8;

  /// `body` carries the first-person controller, `eye` is its camera; `keys` the scene's
  /// on-screen walk keys, when it has them.
  Walker(Player& player, GameObject& body, GameObject& eye, WalkKeys keys = {});

  /// Walks onto `spot` (its height is ignored) round the blocks of `map`; stops early once
  /// `arrived` holds, when given.
  void walk_to(glm::vec3 spot, const FloorMap& map, std::string_view what,
               const std::function<bool()>& arrived = {});
  /// Turns and tilts until the eye looks straight at `point`.
  void look_at(glm::vec3 point);
  /// Turns round the up axis only, towards `point`.
  void face(glm::vec3 point);
  /// One frame's pointer movement that turns the view by `yaw` degrees (right positive) and
  /// tilts it by `pitch` (down positive), each at most `kTurnPerFrame`.
  void turn(float yaw, float pitch);

  glm::vec3 position() const;
  glm::vec3 eye_position() const;

 private:
  /// One frame's turn towards `yaw` and `pitch` (degrees, pitch positive down); the degrees
  /// still to go. Pitch is left alone when not given.
  float turn_towards(float yaw, std::optional<float> pitch);
  float yaw() const;
  float pitch() const;
  float sensitivity() const;
  void walk_forward(bool on);
  /// Someone or something stands in the way: waits a moment, then steps aside (`to_the_right`
  /// or left) while still facing the way.
  void step_aside(bool to_the_right);
  void hold_side(bool right, bool on);
  /// False when `arrived` held on the way.
  bool walk_straight_to(glm::vec2 target, float reached, std::string_view what,
                        const std::function<bool()>& arrived);

  Player& player_;
  GameObject& body_;
  GameObject& eye_;
  const FirstPersonController* controller_;
  WalkKeys keys_;
  bool walking_ = false;
};

}  // namespace sk::player
