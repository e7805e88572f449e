/*
 * Turns live play into a Recording, and feeds recorded inputs back into a world one at a time.
 * Input heard through the observer callbacks gathers in `pending_`, and the recorder's
 * `before_update` closes the batch by moving it into a new frame with that frame's dt. FrameHashes
 * is a hook of its own that runs just after, since its order is one higher, and its sink adds to
 * the same recording.
 */
#include "platform/replay/game_recorder.h"

#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/replay/state_hash.h"

namespace sk {

FrameHashes::FrameHashes(World& world, std::uint32_t every, Sink sink)
    : world_(world), every_(every), sink_(std::move(sink)) {
  world_.add_hook(this);
}

FrameHashes::~FrameHashes() {
  world_.remove_hook(this);
}

void FrameHashes::before_update(World& world, double /*dt*/) {
  ++frames_;
  // Zero turns hashing off and must be tested before the modulo divides by it. With `every_` at 3
  // the sink gets frames 3, 6, 9.
  if (every_ != 0 && frames_ % every_ == 0) sink_(frames_, hash_state(world).combined());
}

// `recording_` is declared before `hashes_`, so the header is already moved in when `hash_every`
// is read from it.
GameRecorder::GameRecorder(World& world, Recording header)
    : world_(world),
      recording_(std::move(header)),
      hashes_(world, recording_.hash_every, [this](std::uint64_t frame, std::uint64_t hash) {
        recording_.hashes.push_back({frame, hash});
      }) {
  recording_.frames.clear();
  recording_.hashes.clear();
  recording_.trailing.clear();
  input_of(world_).set_observer(this);
  touch_router_of(world_).set_observer(this);
  world_.add_hook(this);
  // `screen_` starts at -1 and `sticks_noted_` at false, so a real size and the sticks are noted
  // at once. A field of view of 0 equals its starting value and is not.
  note_changes();
}

GameRecorder::~GameRecorder() {
  world_.remove_hook(this);
  // Either service may be gone by now, so each is looked up and checked.
  if (InputSystem* input = world_.service<InputSystem>()) input->set_observer(nullptr);
  if (TouchRouter* router = world_.service<TouchRouter>()) router->set_observer(nullptr);
}

void GameRecorder::note(const PlayerInput& input) {
  pending_.push_back(input);
}

void GameRecorder::note_changes() {
  const glm::vec2 screen = Screen::of(world_).size;
  if (screen != screen_) {
    screen_ = screen;
    note({PlayerInput::Kind::screen_size, 0, screen});
  }
  const float fov = Screen::of(world_).player_field_of_view;
  if (fov != field_of_view_) {
    field_of_view_ = fov;
    note({PlayerInput::Kind::field_of_view, 0, {fov, 0.0f}});
  }
  const TouchSticks& sticks = touch_router_of(world_).sticks();
  if (!sticks_noted_ || sticks.left_handed != sticks_.left_handed ||
      sticks.stick_radius != sticks_.stick_radius ||
      sticks.look_per_pixel != sticks_.look_per_pixel) {
    sticks_ = sticks;
    sticks_noted_ = true;
    note({PlayerInput::Kind::sticks,
          sticks.left_handed ? 1 : 0,
          {sticks.stick_radius, sticks.look_per_pixel}});
  }
}

void GameRecorder::before_update(World& /*world*/, double dt) {
  note_changes();
  recording_.frames.push_back({dt, {}});
  // The new frame's list is empty, so the swap also leaves `pending_` empty for the next frame.
  recording_.frames.back().inputs.swap(pending_);
}

void GameRecorder::queued(const InputEvent& event) {
  // What the router passes on follows from the finger, which is recorded already.
  if (touch_router_of(world_).routing()) return;
  PlayerInput input;
  input.kind = PlayerInput::Kind::device;
  input.event = event;
  note(input);
}

void GameRecorder::touched(Phase phase, int finger, glm::vec2 pixel) {
  // A changed size or tuning goes in ahead of the finger, so a replay has it set when the touch
  // arrives.
  note_changes();
  // Indexed by the value of `phase`, so the order here must match that enum's.
  constexpr PlayerInput::Kind kinds[] = {PlayerInput::Kind::touch_began,
                                         PlayerInput::Kind::touch_moved,
                                         PlayerInput::Kind::touch_ended};
  note({kinds[static_cast<int>(phase)], finger, pixel});
}

Recording GameRecorder::finish() {
  note_changes();
  // Copies, not moves, because recording may go on afterwards.
  Recording out = recording_;
  out.trailing = pending_;
  out.final_hash = hash_state(world_).combined();
  return out;
}

bool apply_input(World& world, const PlayerInput& input) {
  switch (input.kind) {
    case PlayerInput::Kind::touch_began:
      touch_router_of(world).began(input.id, input.value);
      return true;
    case PlayerInput::Kind::touch_moved:
      touch_router_of(world).moved(input.id, input.value);
      return true;
    case PlayerInput::Kind::touch_ended:
      touch_router_of(world).ended(input.id, input.value);
      return true;
    case PlayerInput::Kind::device:
      input_of(world).queue(input.event);
      return true;
    case PlayerInput::Kind::screen_size:
      Screen::of(world).size = input.value;
      return true;
    case PlayerInput::Kind::sticks: {
      TouchSticks& sticks = touch_router_of(world).sticks();
      sticks.left_handed = input.id != 0;
      sticks.stick_radius = input.value.x;
      sticks.look_per_pixel = input.value.y;
      return true;
    }
    case PlayerInput::Kind::field_of_view:
      Screen::of(world).player_field_of_view = input.value.x;
      return true;
    case PlayerInput::Kind::ad_closed:
      return false;
  }
  return false;
}

}  // namespace sk
