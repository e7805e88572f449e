#pragma once
// Records a game as it is played: every input the front end gives the world's input layer (the
// touch router's fingers, the input devices' events, the screen's size and the touch sticks'
// tuning), frame by frame, with the state hash every N frames.
#include <functional>

#include "platform/controls/touch_router.h"
#include "platform/input/input_event.h"
#include "platform/replay/recording.h"
#include "platform/runtime/world.h"

namespace sk {

/// Hashes the state at the start of every `every`-th frame, once the input given before it has
/// been taken in and before anything of the frame runs (frames count from 1 at the hook's
/// install). A recording and its replay hash at the very same points.
class FrameHashes final : public FrameHook {
 public:
  using Sink = std::function<void(std::uint64_t frame, std::uint64_t hash)>;
  FrameHashes(World& world, std::uint32_t every, Sink sink);
  ~FrameHashes() override;
  FrameHashes(const FrameHashes&) = delete;
  FrameHashes& operator=(const FrameHashes&) = delete;

  int order() const override { return -100; }
  void before_update(World& world, double dt) override;
  std::uint64_t frames() const { return frames_; }

 private:
  World& world_;
  std::uint32_t every_;
  Sink sink_;
  std::uint64_t frames_ = 0;
};

class GameRecorder final : public FrameHook, public InputObserver, public TouchObserver {
 public:
  /// Listens to `world`'s input from now on; `header` holds what the front end knows of the
  /// start (front end, seed, content and store hashes, first scene, clock, hash interval). The
  /// screen's size and the sticks' tuning are the first inputs.
  GameRecorder(World& world, Recording header);
  ~GameRecorder() override;
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  /// The recording so far, with the input since the last frame as trailing input and the
  /// state hash now as the final one. Recording goes on if the game does.
  Recording finish();

  /// Before every other hook: the input heard since the last frame belongs to this one.
  int order() const override { return -101; }
  void before_update(World& world, double dt) override;
  void queued(const InputEvent& event) override;
  void touched(Phase phase, int finger, glm::vec2 pixel) override;

 private:
  void note(const PlayerInput& input);
  /// Notes the screen's size and the sticks' tuning when they differ from the last noted.
  void note_changes();

  World& world_;
  Recording recording_;
  std::vector<PlayerInput> pending_;
  glm::vec2 screen_{-1.0f};
  float field_of_view_ = 0.0f;
  TouchSticks sticks_{};
  bool sticks_noted_ = false;
  FrameHashes hashes_;
};

/// Gives `input` to `world` as the front end first did. False for an input the world has no
/// layer for (`ad_closed`, written by versions whose window drew the ads itself; a tap on
/// the ad's close button is a touch now), which the front end's replay gives its services.
bool apply_input(World& world, const PlayerInput& input);

}  // namespace sk
