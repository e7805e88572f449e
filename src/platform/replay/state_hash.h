#pragma once
// A fingerprint of the game's state: the same seed and the same input give the same hash on
// every compiler and build, and one changed value anywhere gives another.
#include <cstdint>
#include <string>
#include <string_view>

namespace sk {

class World;
class Store;

/// 64-bit FNV-1a over a canonical byte stream. Floats go in by their bits, with -0 made +0 and
/// every NaN one NaN, so equal values always hash alike.
class StateHasher {
 public:
  StateHasher() = default;
  /// Also writes every value it takes to `listing`, one a line, so that two builds' states can
  /// be laid side by side where their hashes differ.
  explicit StateHasher(std::string* listing) : listing_(listing) {}

  void bytes(const void* data, std::size_t size);
  void u64(std::uint64_t value);
  void i64(std::int64_t value) { u64(static_cast<std::uint64_t>(value)); }
  void f32(float value);
  void f64(double value);
  /// Length first, so "ab" + "c" differs from "a" + "bc".
  void text(std::string_view value);
  std::uint64_t value() const { return value_; }

 private:
  void hash_bytes(const void* data, std::size_t size);
  void hash_u64(std::uint64_t value);

  std::uint64_t value_ = 14695981039346656037ULL;
  std::string* listing_ = nullptr;
};

/// The parts of the state, each hashed on its own so a difference can be placed.
struct StateHash {
  std::uint64_t objects = 0;  // every loaded scene's objects, their placements and fields
  std::uint64_t physics = 0;  // the rigid bodies' poses and velocities as the physics has them
  std::uint64_t store = 0;    // the store's keys and values
  std::uint64_t time = 0;     // the frame count and the game clock
  /// All the parts in one.
  std::uint64_t combined() const;
  bool operator==(const StateHash&) const = default;
};

/// The hash of the world now. Objects are walked scene by scene (the persistent one, then the
/// loaded ones in load order), roots and children in their own order, components in the order
/// they were added; references hash as the path of what they point at, not slot numbers.
/// With a `listing`, every value hashed is written there too, part by part.
StateHash hash_state(World& world, std::string* listing = nullptr);

/// The store's keys and values, in key order.
std::uint64_t hash_store(const Store& store, std::string* listing = nullptr);

/// What a save keeps and a reload brings back: the store's values and every saved object of the
/// loaded scenes (placement, active flag and its components' fields), in the order of their
/// saved ids. Things a reload rebuilds afresh (slot numbers, the clock) stay out.
std::uint64_t hash_saved_state(World& world);

/// Sixteen hexadecimal digits.
std::string_view format_hash(std::uint64_t hash, char (&out)[17]);

}  // namespace sk
