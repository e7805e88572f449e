#pragma once
// What a front end needs to record a session's game or replay one: the recording's start, and
// a real-world clock that follows game time so a replay meets the ads' expiry as it was.
#include <cstdint>
#include <string>

#include "game/game_session.h"
#include "platform/replay/recording.h"

namespace sk {

/// The start of a recording of `session`, about to load `first_scene`: front end, seed, the
/// content's and the store's hashes, the clock now.
Recording recording_start(GameSession& session, const SessionOptions& options,
                          std::string front_end, std::string first_scene, std::uint32_t hash_every);

/// While it lives, the real-world clock the ads read is `start_ms` plus the world's game time;
/// the system clock again after.
class GameClock {
 public:
  GameClock(World& world, std::int64_t start_ms);
  ~GameClock();
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;
};

}  // namespace sk
