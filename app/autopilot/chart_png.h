#pragma once
// The chart's PNG, encoded here rather than by cairo: cairo's writer (libpng and zlib) tries
// every row filter at full compression, which cost more than the whole run it charts. A chart
// is mostly rows like the one above: each row is filtered against it, and the runs of pixels
// the same as above go out as runs of one repeated byte, counted rather than scanned byte by
// byte. The file carries its title as a "Title" text chunk, which viewers and `identify` show.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sk::autopilot {

/// An image of cairo's RGB24 pixels: one 32-bit word a pixel (0x00RRGGBB, the top byte unused),
/// `stride` bytes a row.
struct Rgb24Image {
  std::span<const std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  int stride = 0;
};

/// The PNG of `image` with the text chunk "Title" of `title` (plain ASCII).
std::string encode_png(const Rgb24Image& image, std::string_view title);

/// The text of `png`'s "Title" chunk, if it has one whose checksum holds.
std::optional<std::string> title_of(std::string_view png);

}  // namespace sk::autopilot
