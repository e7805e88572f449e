#pragma once
// How the open sign plays its animation, kept in this one place. The sign reaches the
// animation on an object through the methods animation components declare: "PlayClip" (a clip
// player) or "Play" (a state player), each taking the name to play.
#include <string_view>

#include "platform/runtime/handle.h"

namespace sk {

/// Methods tried in order; each takes the clip or state name as a text argument.
inline constexpr std::string_view kPlayNamedMethods[] = {"PlayClip", "Play"};

/// Plays `name` on the animation of `animated`. False when it has none.
bool play_animation_state(const ObjectRef& animated, std::string_view name);

}  // namespace sk
