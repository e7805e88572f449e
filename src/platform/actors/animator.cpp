#include "platform/actors/animator.h"

#include "platform/runtime/world.h"

namespace sk {

bool Animator::play(std::string_view state) {
  build();
  return player_.play(state);
}

bool Animator::add_state(std::string state) {
  build();
  const bool added = player_.add_state(state);
  if (added) states.push_back(std::move(state));
  return added;
}

void Animator::build() {
  // The states may be given after the animator was made, or before it ever ran (a template's
  // inactive body told what to play): a changed list starts again from its entry state.
  if (built_ && states == player_.states()) return;
  built_ = true;
  player_ = AnimationStatePlayer(states);
  states = player_.states();  // without the names it refused
  player_.set_enabled(is_active_and_enabled());
}

void Animator::on_enable() {
  build();
  player_.set_enabled(true);
}

void Animator::update() {
  player_.step(world().delta_time());
}

void Animator::visit(FieldVisitor& v) {
  v("states", states);
  v.method_with<std::string>("Play", [this](std::string state) { play(state); });
}

}  // namespace sk
