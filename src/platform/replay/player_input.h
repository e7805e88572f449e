#pragma once
// One thing the player gave the world between two frames, as the world's input layer heard it:
// a finger at the touch router, an event at the input devices, the screen's new size or field of
// view, the touch sticks' new tuning, or the close button of a full-screen ad.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/input/input_event.h"

namespace sk {

struct PlayerInput {
  enum class Kind : std::uint8_t {
    touch_began,    // id: finger, value: pixel
    touch_moved,    // id: finger, value: pixel
    touch_ended,    // id: finger, value: pixel
    device,         // event: what the input system queued
    screen_size,    // value: pixels
    sticks,         // id: 1 left-handed, value: stick radius, look per pixel
    ad_closed,      // the player closed the full-screen ad
    field_of_view,  // value.x: the player's vertical degrees, 0 for the cameras' own
  };
  static constexpr std::uint8_t kKindCount = 8;

  Kind kind = Kind::device;
  std::int32_t id = 0;
  glm::vec2 value{0.0f};
  InputEvent event{InputEvent::Kind::key_down};

  bool operator==(const PlayerInput&) const = default;
};

}  // namespace sk
