/*
 * Replays a recording on a fresh session and compares state hashes on the way. It first makes sure
 * that the content, the store and the saved shops hash as they did at the recorded start, since
 * another start could not lead to the same states. Then it gives each frame its recorded input,
 * ticks by the recorded time step, and stops at the first difference. The hash callbacks fill the
 * outcome during the ticks, and the loop looks at it after each one.
 */
#include "app/headless/replay.h"

#include <map>

#include <fmt/format.h>

#include "game/session_recording.h"
#include "platform/controls/input_service.h"
#include "platform/controls/touch_router.h"
#include "platform/replay/folder_hash.h"
#include "platform/replay/game_recorder.h"
#include "platform/replay/saves_hash.h"
#include "platform/replay/state_hash.h"
#include "scenes/main_menu.h"

namespace sk {
namespace {

// Sixteen hexadecimal digits for 64 bits, and one place for the terminator.
std::string hex(std::uint64_t hash) {
  char text[17];
  return std::string(format_hash(hash, text));
}

// Input that describes the device rather than an act of the player; replay_game gives it before
// the first scene loads.
bool is_setup(const PlayerInput& input) {
  return input.kind == PlayerInput::Kind::screen_size || input.kind == PlayerInput::Kind::sticks;
}

}  // namespace

ReplayOutcome replay_game(const Recording& recording, const SessionOptions& options,
                          std::optional<std::uint64_t> list_state_at) {
  ReplayOutcome out;
  SessionOptions session_options = options;
  session_options.seed = recording.seed;
  if (hash_folder(resolve_content_dir(options.content_dir)) != recording.content_hash) {
    out.cannot = "the game was recorded with other content than this game's";
    return out;
  }
  GameSession session(session_options);
  World& world = session.world();
  // Hashed before any input or tick, while the store is still as the session opened it.
  if (hash_store(session.store()) != recording.start_store_hash) {
    out.cannot =
        "the data folder's store is not as it was when the game was recorded (replay from a copy "
        "of the folder as it was then, or from an empty one for a fresh game)";
    return out;
  }
  if (hash_saves(session.data_dir() / "saves") != recording.start_saves_hash) {
    out.cannot =
        "the data folder's saved shops (its saves folder) are not as they were when the game was "
        "recorded (replay from a copy of the whole folder as it was then, saves and all)";
    return out;
  }
  // A new process: the menu's chosen mode starts over.
  MainMenuManager::current_mode = 0;
  const GameClock clock(world, recording.clock_start_ms);
  input_of(world);
  touch_router_of(world);

  // Keyed by frame, so the callback can look up a recorded hash by the number it is handed.
  std::map<std::uint64_t, std::uint64_t> expected;
  for (const RecordedHash& h : recording.hashes) expected[h.frame] = h.hash;
  // Nothing uses this object by name, but it must live through the loop below. Its callback writes
  // to `out` and `expected` by reference.
  const FrameHashes hashes(world, recording.hash_every,
                           [&](std::uint64_t frame, std::uint64_t hash) {
                             const auto it = expected.find(frame);
                             // Frames without a recorded hash are not counted. After a first
                             // difference later hashes are ignored, so differs_at keeps the
                             // earliest frame.
                             if (it == expected.end() || out.differs_at) return;
                             ++out.hashes_checked;
                             if (it->second == hash) {
                               out.last_agreeing_frame = frame;
                               return;
                             }
                             out.differs_at = frame;
                             out.recorded_hash = it->second;
                             out.replayed_hash = hash;
                           });
  // Its first turn is the frame asked for, at the very point where the hashes are taken.
  const auto list_every = static_cast<std::uint32_t>(list_state_at.value_or(0));
  // With 500 asked for, the interval is 500 and the comparison drops the later turns at 1000, 1500
  // and so on. With nothing asked for, no frame equals the empty optional.
  const FrameHashes listing(world, list_every, [&](std::uint64_t frame, std::uint64_t) {
    if (frame == list_state_at) hash_state(world, &out.state_listing);
  });
  // A closed ad is the session's business: when the world does not take that input, the session's
  // ads are told to close.
  auto give = [&](const PlayerInput& input) {
    if (!apply_input(world, input) && input.kind == PlayerInput::Kind::ad_closed)
      session.ads().close();
  };

  // The screen and the sticks the game started with are there before its first scene.
  std::size_t first = 0;
  if (!recording.frames.empty())
    for (const PlayerInput& input : recording.frames.front().inputs) {
      // Only the leading run is given early, which keeps the recorded order. With a screen size,
      // sticks and then a tap, `first` ends at 2 and the loop below begins with the tap.
      if (!is_setup(input)) break;
      give(input);
      ++first;
    }
  if (auto loaded = world.scenes().load(recording.first_scene); !loaded) {
    out.cannot =
        fmt::format("the scene '{}' cannot be loaded: {}", recording.first_scene, loaded.error());
    return out;
  }
  for (const RecordedFrame& frame : recording.frames) {
    for (std::size_t i = first; i < frame.inputs.size(); ++i) give(frame.inputs[i]);
    // Only the first frame has input that was already given.
    first = 0;
    world.tick(frame.dt);
    ++out.frames;
    if (const auto& fault = world.content_fault()) {
      out.cannot = "cannot run: " + *fault;
      return out;
    }
    if (out.differs_at) return out;
  }
  // Input that came after the last tick still changes the state, so it must go in before the final
  // hash.
  for (const PlayerInput& input : recording.trailing) give(input);
  const std::uint64_t final_hash = hash_state(world).combined();
  // The final hash counts as well: ten agreeing frame hashes make 11 checked.
  ++out.hashes_checked;
  if (final_hash != recording.final_hash) {
    out.differs_at = out.frames;
    out.recorded_hash = recording.final_hash;
    out.replayed_hash = final_hash;
  }
  return out;
}

std::string describe(const ReplayOutcome& outcome, const Recording& recording) {
  // Comes first because a content fault can stop a replay part way, and then no comparison stands
  // for the whole game.
  if (!outcome.cannot.empty()) return "replay: cannot replay: " + outcome.cannot + "\n";
  if (outcome.differs_at) {
    const std::string since =
        outcome.last_agreeing_frame == 0
            ? std::string("no hash agreed before it")
            : fmt::format("the last that agreed was at frame {}", outcome.last_agreeing_frame);
    return fmt::format("replay: differs first at frame {} of {} (recorded {}, replayed {}); {}\n",
                       *outcome.differs_at, recording.frames.size(), hex(outcome.recorded_hash),
                       hex(outcome.replayed_hash), since);
  }
  return fmt::format("replay: the same game: {} frames, {} hashes agree, final hash {}\n",
                     outcome.frames, outcome.hashes_checked, hex(recording.final_hash));
}

}  // namespace sk
