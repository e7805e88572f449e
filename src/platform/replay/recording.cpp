/*
 * Packs a Recording into bytes and reads it back, in memory and on disk. Writer and Reader mirror
 * each other, so a field added to `encode_recording` needs its read at the same place in
 * `decode_recording`. Decoding checks the magic, the version and the checksum before it reads the
 * fields. Reader keeps its first fault and goes on handing out values, so the decoder tests
 * `failed()` in its loops and at the end, not after each read.
 */
#include "platform/replay/recording.h"

#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "platform/replay/state_hash.h"
#include "platform/services/atomic_file.h"
#include "platform/services/std_compat.h"
#include "platform/services/text_file.h"

// The file, all numbers little-endian:
//   "SKREPLAY", u32 version,
//   text front end, u64 seed, u64 content hash, u64 start store hash, u64 start saves hash,
//   text first scene,
//   varint clock start (zigzag), varint hash every,
//   varint frame count; each frame: u8 flags (1: the frame's dt follows as f64, else it is the
//   previous frame's), varint input count, the inputs,
//   varint hash count; each: varint frame, u64 hash,
//   varint trailing input count, the inputs, u64 final hash,
//   u64 FNV-1a checksum of every byte before it.
// An input: u8 kind, zigzag varint id, f32 x, f32 y; a device input adds u8 device kind.
// A text is a varint length and its bytes.

namespace sk {
namespace {

constexpr char kMagic[8] = {'S', 'K', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::uint8_t kDtFollows = 1;
// A device kind at or above this is refused on reading, so a kind added to the enum needs this
// raised too.
constexpr std::uint8_t kDeviceKindCount = 13;  // InputEvent::Kind's
// Far beyond any real game, small enough that a damaged count cannot ask for all memory.
constexpr std::uint64_t kMostItems = 1ULL << 26;
// Hours of play at a few dozen bytes a frame; a larger file is not read into memory.
constexpr std::size_t kMostRecordingBytes = std::size_t{512} << 20;

class Writer {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u32(std::uint32_t v) { fixed(v, 4); }
  void u64(std::uint64_t v) { fixed(v, 8); }
  void f32(float v) { u32(bit_cast<std::uint32_t>(v)); }
  void f64(double v) { u64(bit_cast<std::uint64_t>(v)); }
  // Seven bits a byte, lowest first, with the top bit set on all but the last byte: 300 goes out
  // as 0xAC 0x02.
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<std::uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0,
  // 1, 2, 3. The shift by 63 gives all ones for a negative number and zero otherwise.
  void zigzag(std::int64_t v) {
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void text(const std::string& s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void input(const PlayerInput& in) {
    u8(static_cast<std::uint8_t>(in.kind));
    // A device input stores its event's id and value. The input's own `id` and `value` are not
    // written and come back as their defaults.
    if (in.kind == PlayerInput::Kind::device) {
      u8(static_cast<std::uint8_t>(in.event.kind));
      zigzag(in.event.id);
      f32(in.event.value.x);
      f32(in.event.value.y);
      return;
    }
    zigzag(in.id);
    f32(in.value.x);
    f32(in.value.y);
  }
  std::vector<std::uint8_t>& bytes() { return out_; }

 private:
  void fixed(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> out_;
};

// Reads until the first fault, which it keeps with the byte it was met at.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Later faults are often just the result of the first, so they are dropped. A value is checked
  // after it is read, so the position given is the one just behind it.
  void fail(std::string what) {
    if (error_.empty()) error_ = fmt::format("{} at byte {}", what, at_);
  }

  // Past the end this gives 0 and stays put. A varint then stops at once, since 0 has no top bit.
  std::uint8_t u8() {
    if (at_ >= size_) {
      fail("cut short");
      return 0;
    }
    return data_[at_++];
  }
  std::uint32_t u32() { return static_cast<std::uint32_t>(fixed(4)); }
  std::uint64_t u64() { return fixed(8); }
  float f32() { return bit_cast<float>(u32()); }
  double f64() { return bit_cast<double>(u64()); }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Ten bytes of seven bits are enough for 64 bits, so the loop ends there even if the top bit
    // is still set.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = u8();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    fail("a number longer than ten bytes");
    return 0;
  }
  std::int64_t zigzag() {
    const std::uint64_t v = varint();
    // Undoes `Writer::zigzag`: 3 has the half 1 and the low bit 1, and 1 ^ -1 is -2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::int32_t id() {
    const std::int64_t v = zigzag();
    if (v < INT32_MIN || v > INT32_MAX) fail(fmt::format("an input id of {}", v));
    return static_cast<std::int32_t>(v);
  }
  std::uint64_t count(std::string_view what) {
    const std::uint64_t n = varint();
    // Each counted item takes at least one byte, so a count above the bytes left is wrong. It is
    // refused here, before a caller allocates for it, and the 0 returned on a fault makes callers
    // allocate nothing.
    if (n > kMostItems || n > size_ - std::min(at_, size_))
      fail(fmt::format("{} {} that the file cannot hold", n, what));
    return failed() ? 0 : n;
  }
  std::string text(std::string_view what) {
    const std::uint64_t n = count(what);
    // `count` has already held `n` to the bytes left, so this range stays inside the buffer.
    std::string s(reinterpret_cast<const char*>(data_ + at_), static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return s;
  }
  PlayerInput input() {
    PlayerInput in;
    const std::uint8_t kind = u8();
    if (kind >= PlayerInput::kKindCount) {
      fail(fmt::format("an input of unknown kind {}", kind));
      return in;
    }
    in.kind = static_cast<PlayerInput::Kind>(kind);
    if (in.kind == PlayerInput::Kind::device) {
      const std::uint8_t device = u8();
      if (device >= kDeviceKindCount)
        fail(fmt::format("a device event of unknown kind {}", device));
      in.event.kind = static_cast<InputEvent::Kind>(device);
      in.event.id = id();
      in.event.value.x = f32();
      in.event.value.y = f32();
      return in;
    }
    in.id = id();
    in.value.x = f32();
    in.value.y = f32();
    return in;
  }
  std::vector<PlayerInput> inputs() {
    std::vector<PlayerInput> out(static_cast<std::size_t>(count("inputs")));
    for (PlayerInput& in : out) {
      // After a fault the remaining inputs keep their defaults; the whole recording is thrown away
      // at the end of decoding.
      if (failed()) break;
      in = input();
    }
    return out;
  }
  std::size_t at() const { return at_; }

 private:
  std::uint64_t fixed(int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return v;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::string error_;
};

std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
  StateHasher h;
  h.bytes(data, size);
  return h.value();
}

}  // namespace

std::vector<std::uint8_t> encode_recording(const Recording& r) {
  Writer w;
  for (const char c : kMagic) w.u8(static_cast<std::uint8_t>(c));
  w.u32(Recording::kVersion);
  w.text(r.front_end);
  w.u64(r.seed);
  w.u64(r.content_hash);
  w.u64(r.start_store_hash);
  w.u64(r.start_saves_hash);
  w.text(r.first_scene);
  w.zigzag(r.clock_start_ms);
  w.varint(r.hash_every);
  w.varint(r.frames.size());
  double dt = 0.0;
  for (const RecordedFrame& f : r.frames) {
    // Compares bits, not values, so 0.0 and -0.0 count as different and a replay gets the exact
    // dt. Three frames of the same nonzero dt write it once, then two bare flag bytes. The decoder
    // also starts from 0.0, so a first frame of 0.0 needs no dt.
    const bool new_dt = bit_cast<std::uint64_t>(f.dt) != bit_cast<std::uint64_t>(dt);
    w.u8(new_dt ? kDtFollows : 0);
    if (new_dt) w.f64(f.dt);
    dt = f.dt;
    w.varint(f.inputs.size());
    for (const PlayerInput& in : f.inputs) w.input(in);
  }
  w.varint(r.hashes.size());
  for (const RecordedHash& h : r.hashes) {
    w.varint(h.frame);
    w.u64(h.hash);
  }
  w.varint(r.trailing.size());
  for (const PlayerInput& in : r.trailing) w.input(in);
  w.u64(r.final_hash);
  std::vector<std::uint8_t>& bytes = w.bytes();
  // The checksum is worked out before `u64` appends to the same buffer, so it covers everything
  // but itself.
  w.u64(checksum(bytes.data(), bytes.size()));
  // `bytes` is a reference into the writer, so without the move the whole buffer would be copied.
  return std::move(bytes);
}

Result<Recording> decode_recording(const std::vector<std::uint8_t>& bytes) {
  // Twelve bytes at least, so the magic and the version can be read without running short.
  if (bytes.size() < sizeof kMagic + 4 ||
      !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
    return Error{"not a recorded game (it does not start with \"SKREPLAY\")"};
  Reader r(bytes.data(), bytes.size());
  for (std::size_t i = 0; i < sizeof kMagic; ++i) r.u8();
  const std::uint32_t version = r.u32();
  // Comes before the checksum, so a file of another version is reported as that and not as
  // damaged.
  if (version != Recording::kVersion)
    return Error{fmt::format("a recording of version {}; this game reads version {}", version,
                             Recording::kVersion)};
  // Keeps `body` below from wrapping under zero.
  if (bytes.size() < sizeof kMagic + 4 + 8) return Error{"cut short: no checksum at its end"};
  const std::size_t body = bytes.size() - 8;
  Reader tail(bytes.data() + body, 8);
  if (tail.u64() != checksum(bytes.data(), body))
    return Error{"damaged: its checksum does not match its contents (cut short or changed)"};

  Recording out;
  out.front_end = r.text("bytes of front end");
  out.seed = r.u64();
  out.content_hash = r.u64();
  out.start_store_hash = r.u64();
  out.start_saves_hash = r.u64();
  out.first_scene = r.text("bytes of scene name");
  out.clock_start_ms = r.zigzag();
  const std::uint64_t every = r.varint();
  // Checked before the narrowing, which would turn 2^32 into 0.
  if (every > UINT32_MAX) r.fail("a hash interval beyond 32 bits");
  out.hash_every = static_cast<std::uint32_t>(every);
  out.frames.resize(static_cast<std::size_t>(r.count("frames")));
  double dt = 0.0;
  for (RecordedFrame& f : out.frames) {
    if (r.failed()) break;
    const std::uint8_t flags = r.u8();
    if ((flags & ~kDtFollows) != 0) r.fail(fmt::format("unknown frame flags {}", flags));
    if ((flags & kDtFollows) != 0) dt = r.f64();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // Exactly 0 and exactly 10 pass.
    if (!(dt >= 0.0 && dt <= 10.0)) r.fail(fmt::format("a frame of {} seconds", dt));
    f.dt = dt;
    f.inputs = r.inputs();
  }
  out.hashes.resize(static_cast<std::size_t>(r.count("hashes")));
  for (RecordedHash& h : out.hashes) {
    if (r.failed()) break;
    h.frame = r.varint();
    h.hash = r.u64();
    // Frames count from 1, so in a game of 100 frames 1 and 100 are valid, 0 and 101 are not.
    if (h.frame == 0 || h.frame > out.frames.size())
      r.fail(fmt::format("a hash of frame {} in a game of {} frames", h.frame, out.frames.size()));
  }
  out.trailing = r.inputs();
  out.final_hash = r.u64();
  // The reader spans the checksum too, so fields that ran into it raise no fault of their own.
  // This test catches them, and bytes left over before it.
  if (!r.failed() && r.at() != body) r.fail("more bytes after the end");
  if (r.failed()) return Error{"damaged: " + r.error()};
  return out;
}

Result<bool> write_recording(const std::filesystem::path& file, const Recording& recording) {
  const std::vector<std::uint8_t> bytes = encode_recording(recording);
  // What comes back is the error, so a true test means the write failed.
  if (auto error = write_file_atomically(
          file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return Error{fmt::format("cannot write the recording: {}", *error)};
  return true;
}

Result<Recording> read_recording(const std::filesystem::path& file) {
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  // Refuses folders, devices and the like. A missing file or a failed status goes on to the read
  // below, whose error text is passed along.
  if (!ec && type != std::filesystem::file_type::not_found &&
      type != std::filesystem::file_type::regular)
    return Error{fmt::format("the recording {} is not a file", file.string())};
  Result<std::string> text = read_text_file(file, kMostRecordingBytes);
  if (!text)
    return Error{fmt::format("cannot open the recording {} ({})", file.string(), text.error())};
  const std::vector<std::uint8_t> bytes(text.value().begin(), text.value().end());
  Result<Recording> decoded = decode_recording(bytes);
  if (!decoded) return Error{fmt::format("the recording {}: {}", file.string(), decoded.error())};
  return decoded;
}

}  // namespace sk
