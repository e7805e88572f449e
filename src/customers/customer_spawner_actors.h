#pragma once
// How the spawner reaches a customer's path follower and a button's animation, kept in this
// one place. They go through what those components declare: the follower's "set_speed"
// method and the animation's type name, so the spawner needs none of their headers.
#include <string_view>

#include "platform/runtime/game_object.h"

namespace sk {

/// The method a path follower declares to take a new speed (a float argument).
inline constexpr std::string_view kPathSpeedMethod = "set_speed";
/// The type names an animation component goes by.
inline constexpr std::string_view kAnimationTypes[] = {"Animation", "Animator"};

/// Sets the path speed of the follower on `body`. False when `body` has none.
bool set_path_speed(GameObject& body, float speed);
/// Enables the animation component on `object`. False when it has none.
bool enable_animation(GameObject& object);

}  // namespace sk
