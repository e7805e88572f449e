#pragma once
// Plays a recorded game back as fast as it can from the data folder as it stands, and checks
// that it goes through the recorded state hashes.
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_session.h"
#include "platform/replay/recording.h"

namespace sk {

struct ReplayOutcome {
  /// Why the game could not be replayed at all (other content, another start), or empty.
  std::string cannot;
  /// The first frame whose hash differs from the recorded one, with both hashes.
  std::optional<std::uint64_t> differs_at;
  std::uint64_t recorded_hash = 0;
  std::uint64_t replayed_hash = 0;
  std::uint64_t last_agreeing_frame = 0;  // 0 when none agreed before it
  std::uint64_t frames = 0;               // frames played
  std::size_t hashes_checked = 0;
  /// The state as the hash takes it at the frame asked for, when the replay got there.
  std::string state_listing;
  bool ok() const { return cannot.empty() && !differs_at; }
};

/// Replays `recording` on `session` (with its data and content folders; the seed is the
/// recording's). Stops at the first difference. The last frame's number stands for the final
/// hash, taken after the last frame's trailing input. With `list_state_at`, the state at the
/// start of that frame (where a hash is taken) is listed value by value.
ReplayOutcome replay_game(const Recording& recording, const SessionOptions& session,
                          std::optional<std::uint64_t> list_state_at = std::nullopt);

/// The outcome in a few lines for a person.
std::string describe(const ReplayOutcome& outcome, const Recording& recording);

}  // namespace sk
