#pragma once
// Where a player had to stop: a step it could not do through the player's input.
#include <stdexcept>
#include <string>

namespace sk::player {

/// Thrown by the player's own steps, between frames, when the game does not answer as a
/// player would expect: `scene` is the scene that was running, `step` what the player was
/// doing and `looking_for` what it waited for or could not find.
class Stuck : public std::runtime_error {
 public:
  Stuck(std::string in_scene, std::string at_step, std::string wanted)
      : std::runtime_error("stuck in " + in_scene + " at '" + at_step + "': " + wanted),
        scene(std::move(in_scene)),
        step(std::move(at_step)),
        looking_for(std::move(wanted)) {}
  std::string scene;
  std::string step;
  std::string looking_for;
};

}  // namespace sk::player
