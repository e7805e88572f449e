#pragma once
// A recorded game: where it started from, the input of every frame and the state hashes it
// went through. Stored as a small versioned binary file of our own (see recording.cpp).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/player_input.h"
#include "platform/services/result.h"

namespace sk {

struct RecordedFrame {
  double dt = 0.0;                  // game seconds the frame stepped
  std::vector<PlayerInput> inputs;  // given before the frame, in order
  bool operator==(const RecordedFrame&) const = default;
};

/// The state hash after a frame (frames count from 1).
struct RecordedHash {
  std::uint64_t frame = 0;
  std::uint64_t hash = 0;
  bool operator==(const RecordedHash&) const = default;
};

struct Recording {
  static constexpr std::uint32_t kVersion = 2;

  std::string front_end;   // "autopilot" or "window"
  std::uint64_t seed = 0;  // the game's random generator
  std::uint64_t content_hash = 0;
  std::uint64_t start_store_hash = 0;  // the data folder's store when the game started
  std::uint64_t start_saves_hash = 0;  // and its saved snapshots
  std::string first_scene;
  std::int64_t clock_start_ms = 0;  // the real-world clock at the start (the ads' expiry)
  std::uint32_t hash_every = 0;     // frames between recorded hashes
  std::vector<RecordedFrame> frames;
  std::vector<RecordedHash> hashes;   // every `hash_every` frames, and after the last frame
  std::vector<PlayerInput> trailing;  // given after the last frame (fingers let go at the end)
  std::uint64_t final_hash = 0;       // after the trailing input

  bool operator==(const Recording&) const = default;
};

/// The file's bytes.
std::vector<std::uint8_t> encode_recording(const Recording& recording);
/// The recording in `bytes`, or what is wrong with them: not a recording, another version, cut
/// short, damaged (the checksum), or a value out of range, with where it was found.
Result<Recording> decode_recording(const std::vector<std::uint8_t>& bytes);

/// Writes `recording` to `file` through a temporary file beside it; the reason on failure.
Result<bool> write_recording(const std::filesystem::path& file, const Recording& recording);
/// Reads and decodes `file`; errors name the file.
Result<Recording> read_recording(const std::filesystem::path& file);

}  // namespace sk
