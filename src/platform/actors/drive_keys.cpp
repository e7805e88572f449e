#include "platform/actors/drive_keys.h"

#include "platform/input/input_system.h"

namespace sk {
namespace {
bool held(const InputSystem& input, Key key, Key alternative) {
  return input.keyboard().held(key) || input.keyboard().held(alternative) ||
         input.on_screen().held(key) || input.on_screen().held(alternative);
}

float axis(const InputSystem& input, Key negative, Key negative_alt, Key positive,
           Key positive_alt) {
  return (held(input, positive, positive_alt) ? 1.0f : 0.0f) -
         (held(input, negative, negative_alt) ? 1.0f : 0.0f);
}
}  // namespace

glm::vec2 drive_axes(const InputSystem& input) {
  const glm::vec2 keys{axis(input, Key::a, Key::left_arrow, Key::d, Key::right_arrow),
                       axis(input, Key::s, Key::down_arrow, Key::w, Key::up_arrow)};
  // A key held wins over the stick on its axis, so a keyboard player is never slowed by a
  // resting stick.
  const glm::vec2 stick = input.stick();
  return {keys.x != 0.0f ? keys.x : stick.x, keys.y != 0.0f ? keys.y : stick.y};
}

}  // namespace sk
