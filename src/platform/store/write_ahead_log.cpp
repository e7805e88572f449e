#include "platform/store/write_ahead_log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace sk {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit says the checksums' byte order
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kMinPage = 512;
constexpr std::size_t kMaxPage = 65536;

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t little_endian(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

/// SQLite's running checksum over 8-byte steps, in the byte order the log's magic names.
class Checksum {
 public:
  explicit Checksum(bool big) : big_(big) {}
  void add(std::string_view bytes) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      s0_ += word(bytes, i) + s1_;
      s1_ += word(bytes, i + 4) + s0_;
    }
  }
  bool matches(std::string_view bytes, std::size_t at) const {
    return s0_ == big_endian(bytes, at) && s1_ == big_endian(bytes, at + 4);
  }
  /// The same, for a sum kept in this machine's byte order.
  bool matches_native(std::uint32_t s0, std::uint32_t s1) const { return s0_ == s0 && s1_ == s1; }

 private:
  std::uint32_t word(std::string_view bytes, std::size_t at) const {
    return big_ ? big_endian(bytes, at) : little_endian(bytes, at);
  }
  bool big_;
  std::uint32_t s0_ = 0;
  std::uint32_t s1_ = 0;
};

bool valid_page_size(std::size_t size) {
  return size >= kMinPage && size <= kMaxPage && (size & (size - 1)) == 0;
}

constexpr std::size_t kIndexHeaderBytes = 48;
constexpr std::size_t kIndexChecksumAt = 40;
constexpr std::size_t kBackfillAt = 2 * kIndexHeaderBytes;

std::uint32_t native(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

}  // namespace

WalIndexReading read_write_ahead_log_index(std::string_view bytes) {
  WalIndexReading reading;
  if (bytes.size() < kBackfillAt + 4) return reading;
  const std::string_view first = bytes.substr(0, kIndexHeaderBytes);
  const std::string_view second = bytes.substr(kIndexHeaderBytes, kIndexHeaderBytes);
  Checksum checksum(std::endian::native == std::endian::big);
  checksum.add(first.substr(0, kIndexChecksumAt));
  const bool initialised = first[12] != 0;
  const bool sums_hold =
      checksum.matches_native(native(first, kIndexChecksumAt), native(first, kIndexChecksumAt + 4));
  reading.ok = first == second && initialised && native(first, 0) == kVersion && sums_hold;
  if (!reading.ok) return reading;
  reading.frames = native(first, 16);
  reading.backfilled = native(bytes, kBackfillAt);
  reading.salts[0] = big_endian(first, 32);
  reading.salts[1] = big_endian(first, 36);
  return reading;
}

std::size_t frames_missing(const WalIndexReading& index, std::string_view log) {
  if (!index.ok) return 0;
  const WalReading reading = read_write_ahead_log(log);
  // A log restarted since the index was written is another log: nothing to compare.
  if (reading.header_ok &&
      (big_endian(log, 16) != index.salts[0] || big_endian(log, 20) != index.salts[1]))
    return 0;
  const std::size_t kept = std::max(reading.header_ok ? reading.replayed : 0, index.backfilled);
  return index.frames > kept ? index.frames - kept : 0;
}

WalReading read_write_ahead_log(std::string_view bytes) {
  WalReading reading;
  if (bytes.size() < kHeaderBytes) return reading;
  const std::uint32_t magic = big_endian(bytes, 0);
  const std::size_t page = big_endian(bytes, 8);
  Checksum checksum((magic & 1) != 0);
  checksum.add(bytes.substr(0, 24));
  reading.header_ok = (magic & ~1u) == kMagic && big_endian(bytes, 4) == kVersion &&
                      valid_page_size(page) && checksum.matches(bytes, 24);
  const std::size_t frame_bytes = kFrameHeaderBytes + (valid_page_size(page) ? page : kMinPage);
  if (!reading.header_ok) {
    // SQLite ignores such a log whole.
    reading.frames = (bytes.size() - kHeaderBytes) / frame_bytes;
    reading.dropped = reading.frames;
    return reading;
  }

  const std::uint32_t salt1 = big_endian(bytes, 16);
  const std::uint32_t salt2 = big_endian(bytes, 20);
  bool chain_holds = true;
  std::size_t since_commit = 0;  // replayable frames after the last commit seen
  std::size_t commits_in_chain = 0;
  bool last_frame_commits = false;
  for (std::size_t at = kHeaderBytes; at + frame_bytes <= bytes.size(); at += frame_bytes) {
    // A frame with other salts is left from before the log restarted: this log ends there.
    if (big_endian(bytes, at + 8) != salt1 || big_endian(bytes, at + 12) != salt2) break;
    ++reading.frames;
    const bool commit = big_endian(bytes, at + 4) != 0;
    last_frame_commits = commit;
    if (chain_holds) {
      checksum.add(bytes.substr(at, 8));
      checksum.add(bytes.substr(at + kFrameHeaderBytes, page));
      chain_holds = big_endian(bytes, at) != 0 && checksum.matches(bytes, at + 16);
    }
    if (chain_holds) {
      ++since_commit;
      if (commit) {
        reading.replayed += since_commit;
        since_commit = 0;
        ++commits_in_chain;
      }
    } else if (commit) {
      ++reading.dropped_commits;
    }
  }
  reading.commits = commits_in_chain;
  reading.dropped = reading.frames - reading.replayed;
  // A kill between writing a commit's frame header and its page leaves that frame broken at
  // the log's end; a break anywhere before the last commit is damage.
  reading.unfinished_last_write = reading.dropped_commits == 1 && last_frame_commits;
  return reading;
}

}  // namespace sk
