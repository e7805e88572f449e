#include "app/autopilot/chart_png.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace sk::autopilot {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kTitleKey{"Title\0", 6};
// A chunk: its length, its type, its data, the CRC of type and data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kFilterUp = 2;
constexpr std::uint32_t kAdlerBase = 65521;
constexpr int kLongestMatch = 258;

std::uint32_t crc_of(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void put_chunk(std::string& out, std::string_view type, std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t from = out.size();
  out += type;
  out += data;
  put_u32(out, crc_of(std::string_view(out).substr(from)));
}

// A code of the deflate format's fixed Huffman table, with its bits reversed as they are sent.
struct Code {
  std::uint16_t bits = 0;
  std::uint8_t length = 0;
};

constexpr Code reversed(unsigned code, int length) {
  unsigned out = 0;
  for (int i = 0; i < length; ++i) out |= ((code >> i) & 1u) << (length - 1 - i);
  return {static_cast<std::uint16_t>(out), static_cast<std::uint8_t>(length)};
}

// The fixed table's literal and length symbols (0-287).
constexpr std::array<Code, 288> kSymbolCodes = [] {
  std::array<Code, 288> c{};
  for (unsigned s = 0; s < 288; ++s) {
    if (s < 144)
      c[s] = reversed(0x30 + s, 8);
    else if (s < 256)
      c[s] = reversed(0x190 + (s - 144), 9);
    else if (s < 280)
      c[s] = reversed(s - 256, 7);
    else
      c[s] = reversed(0xC0 + (s - 280), 8);
  }
  return c;
}();

// How a match's length is sent: its symbol, then extra bits.
struct LengthCode {
  std::uint16_t symbol = 0;
  std::uint8_t extra_bits = 0;
  std::uint16_t extra = 0;
};

constexpr std::array<LengthCode, kLongestMatch + 1> kLengthCodes = [] {
  constexpr std::array<int, 29> kBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr std::array<int, 29> kExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::array<LengthCode, kLongestMatch + 1> c{};
  for (int i = 0; i < 29; ++i) {
    const int last = i + 1 < 29 ? kBase[i + 1] - 1 : kLongestMatch;
    for (int length = kBase[i]; length <= last; ++length)
      c[length] = {static_cast<std::uint16_t>(257 + i), static_cast<std::uint8_t>(kExtra[i]),
                   static_cast<std::uint16_t>(length - kBase[i])};
  }
  return c;
}();

// The zlib stream of the filtered rows, one block of fixed codes: bytes as literals, and a run
// of the byte just sent as matches one byte back. Its Adler-32 checksum is kept as it goes, a
// run's in one step.
class RunPacker {
 public:
  RunPacker() {
    out_ += std::string_view("\x78\x01", 2);  // deflate, 32 KiB window, fastest
    put(1, 1);                                // the last block
    put(1, 2);                                // of fixed codes
  }

  void byte(std::uint8_t b) {
    send(kSymbolCodes[b]);
    s1_ += b;
    s2_ += s1_;
    // As zlib does: the sums are brought down before they could pass 32 bits.
    if (++unreduced_ == kMostUnreduced) reduce();
    last_ = b;
  }

  /// `count` bytes of `b`.
  void run(std::uint8_t b, std::uint64_t count) {
    if (count == 0) return;
    if (!sent_any_ || last_ != b) {
      byte(b);
      --count;
    }
    reduce();
    const std::uint64_t n = count % kAdlerBase;
    s2_ = (s2_ + n * s1_ + b * (n * (n + 1) / 2 % kAdlerBase)) % kAdlerBase;
    s1_ = (s1_ + n * b) % kAdlerBase;
    while (count > 0) {
      if (count < 3) {
        send(kSymbolCodes[b]);
        --count;
        continue;
      }
      // No tail of one or two left behind: those would go out as literals anyway.
      std::uint64_t length = count <= kLongestMatch ? count : kLongestMatch;
      if (count > kLongestMatch && count - kLongestMatch < 3) length = count - 3;
      const LengthCode& code = kLengthCodes[length];
      send(kSymbolCodes[code.symbol]);
      put(code.extra, code.extra_bits);
      put(0, 5);  // distance 1: code 0 of five bits
      count -= length;
    }
  }

  std::string finish() {
    send(kSymbolCodes[256]);  // the end of the block
    for (; pending_bits_ > 0; pending_bits_ -= 8, pending_ >>= 8)
      out_.push_back(static_cast<char>(pending_));
    reduce();
    put_u32(out_, static_cast<std::uint32_t>(s2_ << 16 | s1_));
    return std::move(out_);
  }

 private:
  static constexpr int kMostUnreduced = 5552;

  void reduce() {
    s1_ %= kAdlerBase;
    s2_ %= kAdlerBase;
    unreduced_ = 0;
  }
  void send(Code code) {
    sent_any_ = true;
    put(code.bits, code.length);
  }
  // Codes and extra bits are at most 16 bits: whole words of 32 go out at a time.
  void put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << pending_bits_;
    pending_bits_ += count;
    if (pending_bits_ < 32) return;
    const char word[4] = {static_cast<char>(pending_), static_cast<char>(pending_ >> 8),
                          static_cast<char>(pending_ >> 16), static_cast<char>(pending_ >> 24)};
    out_.append(word, 4);
    pending_ >>= 32;
    pending_bits_ -= 32;
  }

  std::string out_;
  std::uint64_t pending_ = 0;
  int pending_bits_ = 0;
  std::uint64_t s1_ = 1, s2_ = 0;
  int unreduced_ = 0;
  std::uint8_t last_ = 0;
  bool sent_any_ = false;
};

constexpr std::uint64_t kTwoPixels = 0x00FFFFFF00FFFFFFull;

std::uint64_t load64(const std::uint32_t* two) {
  std::uint64_t value;
  std::memcpy(&value, two, sizeof value);
  return value;
}

// How many of `row`'s pixels differ from `ref`'s in R, G or B, of one pair in every eight: a
// line along the row shows in the count, the few pixels a curve crossing it changes hardly do.
std::size_t sampled_unlike(const std::uint32_t* row, const std::uint32_t* ref, std::size_t width) {
  constexpr std::size_t kStep = 16;
  std::size_t unlike = 0;
  for (std::size_t x = 0; x + 2 <= width; x += kStep) {
    const std::uint64_t diff = (load64(row + x) ^ load64(ref + x)) & kTwoPixels;
    unlike += static_cast<std::size_t>((diff & 0xFFFFFFu) != 0) + ((diff >> 32) != 0);
  }
  return unlike;
}

// One row as R, G and B less those of `ref`: runs of like pixels as runs of zeros.
void pack_row(RunPacker& packer, const std::uint32_t* row, const std::uint32_t* ref,
              std::size_t width) {
  std::size_t x = 0;
  while (x < width) {
    std::size_t same = x;
    // Two pixels at a time, then one.
    while (same + 2 <= width && ((load64(row + same) ^ load64(ref + same)) & kTwoPixels) == 0)
      same += 2;
    while (same < width && ((row[same] ^ ref[same]) & 0xFFFFFFu) == 0) ++same;
    packer.run(0, 3 * (same - x));
    if (same == width) break;
    for (const int shift : {16, 8, 0})
      packer.byte(static_cast<std::uint8_t>((row[same] >> shift) - (ref[same] >> shift)));
    x = same + 1;
  }
}

// Each row with the Up filter (less the pixel above; the row above the first is black) or the
// Sub filter (less the pixel to the left; black left of the first), whichever seems to leave
// fewer pixels to send: a horizontal line differs from the row above all along it, and from itself
// pixel to pixel only at its ends. A whole row like the one above is one run.
std::string packed_rows(const Rgb24Image& image) {
  RunPacker packer;
  const auto words = static_cast<std::size_t>(image.stride) / 4;
  const auto width = static_cast<std::size_t>(image.width);
  const std::vector<std::uint32_t> black(width, 0u);
  std::vector<std::uint32_t> left(width, 0u);  // the row moved one pixel right
  const std::uint32_t* above = black.data();
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * words;
    if (std::memcmp(row, above, width * 4) == 0) {
      packer.byte(kFilterUp);
      packer.run(0, 3 * width);
      above = row;
      continue;
    }
    if (width > 1) std::memcpy(left.data() + 1, row, (width - 1) * 4);
    const bool sub = sampled_unlike(row, left.data(), width) < sampled_unlike(row, above, width);
    packer.byte(sub ? kFilterSub : kFilterUp);
    pack_row(packer, row, sub ? left.data() : above, width);
    above = row;
  }
  return packer.finish();
}

}  // namespace

std::string encode_png(const Rgb24Image& image, std::string_view title) {
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  // 8 bits a sample, RGB, deflate, adaptive filtering, not interlaced.
  header += std::string_view("\x08\x02\x00\x00\x00", 5);
  std::string text(kTitleKey);
  text += title;
  std::string png(kSignature);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "tEXt", text);
  put_chunk(png, "IDAT", packed_rows(image));
  put_chunk(png, "IEND", {});
  return png;
}

std::optional<std::string> title_of(std::string_view png) {
  if (png.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  std::size_t at = kSignature.size();
  while (at + kChunkFrame <= png.size()) {
    const std::uint32_t length = u32_at(png, at);
    if (length > png.size() - at - kChunkFrame) return std::nullopt;
    const std::string_view type = png.substr(at + 4, 4);
    const std::string_view data = png.substr(at + 8, length);
    if (type == "tEXt" && data.substr(0, kTitleKey.size()) == kTitleKey)
      return crc_of(png.substr(at + 4, 4 + length)) == u32_at(png, at + 8 + length)
                 ? std::optional<std::string>(data.substr(kTitleKey.size()))
                 : std::nullopt;
    if (type == "IEND") break;
    at += kChunkFrame + length;
  }
  return std::nullopt;
}

}  // namespace sk::autopilot
