/*
 * Reads the bytes of SQLite's write-ahead log and its index directly, to tell whether the game was
 * stopped between writing a commit to the log and publishing it in the index. The index header
 * must be read while the game is stopped; the frames can be read after the kill, and
 * commit_in_flight compares the two.
 */
#include "crash/log_position.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sk::crash {
namespace {

// A missing file gives no bytes, which the size checks of both readers turn into their empty
// results.
std::vector<unsigned char> bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t big_endian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint32_t native(const unsigned char* p) {
  std::uint32_t value = 0;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// SQLite's log checksum over `size` bytes (a multiple of 8), carried on from `sum`.
void checksum(const unsigned char* data, std::size_t size, bool big, std::uint32_t sum[2]) {
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint32_t a = big ? big_endian(data + i) : native(data + i);
    const std::uint32_t b = big ? big_endian(data + i + 4) : native(data + i + 4);
    // The second sum uses the first one just updated, so order matters: from 0, 0 the words 1 and
    // 2 give 1 and 3. Overflow wraps at 32 bits.
    sum[0] += a + sum[1];
    sum[1] += b + sum[0];
  }
}

}  // namespace

std::optional<IndexHeader> read_index_header(const std::filesystem::path& file) {
  std::filesystem::path shm = file;
  shm += "-shm";
  const std::vector<unsigned char> bytes = bytes_of(shm);
  // Two copies of a 48-byte header in the machine's byte order; a reader trusts them when equal.
  constexpr std::size_t kHeader = 48;
  if (bytes.size() < 2 * kHeader) return std::nullopt;
  if (std::memcmp(bytes.data(), bytes.data() + kHeader, kHeader) != 0) return std::nullopt;
  IndexHeader header;
  header.max_frame = native(bytes.data() + 16);
  header.salt[0] = native(bytes.data() + 32);
  header.salt[1] = native(bytes.data() + 36);
  return header;
}

LogFrames read_log_frames(const std::filesystem::path& file) {
  std::filesystem::path wal = file;
  wal += "-wal";
  const std::vector<unsigned char> bytes = bytes_of(wal);
  LogFrames frames;
  if (bytes.size() < 32) return frames;
  const std::uint32_t magic = big_endian(bytes.data());
  // The lowest bit is masked off here because it only tells the byte order in which the checksums
  // read their words.
  if ((magic & 0xFFFFFFFEu) != 0x377f0682u) return frames;
  const bool big = (magic & 1u) != 0;
  const std::uint32_t page = big_endian(bytes.data() + 8);
  std::uint32_t sum[2] = {0, 0};
  // The sums are not reset after this: each frame carries on from the one before, so a frame is
  // valid only if all earlier ones are.
  checksum(bytes.data(), 24, big, sum);
  if (sum[0] != big_endian(bytes.data() + 24) || sum[1] != big_endian(bytes.data() + 28))
    return frames;
  // The salts are kept as the index keeps them: the bytes as they stand in the file.
  frames.salt[0] = native(bytes.data() + 16);
  frames.salt[1] = native(bytes.data() + 20);
  const std::size_t frame_size = 24 + static_cast<std::size_t>(page);
  // A page of 4096 bytes puts frames at 32, 4152 and so on. A frame cut short at the end of the
  // file is not counted.
  for (std::size_t at = 32, n = 1; page != 0 && at + frame_size <= bytes.size();
       at += frame_size, ++n) {
    const unsigned char* frame = bytes.data() + at;
    // A restarted log is overwritten from its beginning, and older frames further on still carry
    // the previous salts.
    if (std::memcmp(frame + 8, bytes.data() + 16, 8) != 0) break;
    checksum(frame, 8, big, sum);
    checksum(frame + 24, page, big, sum);
    if (sum[0] != big_endian(frame + 16) || sum[1] != big_endian(frame + 20)) break;
    // The field is nonzero only in the last frame of a transaction. With valid frames 1 to 3 and a
    // commit in frame 2, the result is 2.
    if (big_endian(frame + 4) != 0) frames.last_commit = static_cast<std::uint32_t>(n);
  }
  return frames;
}

bool commit_in_flight(const std::optional<IndexHeader>& index, const LogFrames& log) {
  if (!index) return true;  // stopped while changing the index: a commit was being published
  const bool same_log = index->salt[0] == log.salt[0] && index->salt[1] == log.salt[1];
  // In the same log, a last commit at frame 12 against an index at 10 is in flight, while 10
  // against 10 is not. Under other salts the index describes an earlier round of the log, so its
  // frame number cannot be compared and any commit is new.
  return same_log ? log.last_commit > index->max_frame : log.last_commit > 0;
}

}  // namespace sk::crash
