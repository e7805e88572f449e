// The run's chart: a PNG of the chart's size that viewers read back, titled with the modes, the
// seed and the date, its lines where the figures put them; what cannot be drawn is said.
#include "app/autopilot/chart.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "app/autopilot/chart_png.h"
#include "app/autopilot/chart_ticks.h"
#include "common/case_names.h"
#include "common/temp_dir.h"

namespace sk::autopilot {
namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG read back by cairo (libpng and zlib, which check every checksum).
struct ReadBack {
  explicit ReadBack(const std::string& png) : bytes(png) {
    surface = cairo_image_surface_create_from_png_stream(
        [](void* self, unsigned char* data, unsigned int length) {
          auto& me = *static_cast<ReadBack*>(self);
          if (me.bytes.size() - me.at < length) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(me.bytes.data() + me.at, length, data);
          me.at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        this);
  }
  ~ReadBack() { cairo_surface_destroy(surface); }
  ReadBack(const ReadBack&) = delete;
  ReadBack& operator=(const ReadBack&) = delete;

  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  std::uint32_t rgb(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surface) +
                      static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel & 0xFFFFFFu;
  }

  std::string bytes;
  std::size_t at = 0;
  cairo_surface_t* surface = nullptr;
};

// The cash line's colour (0.12, 0.47, 0.71), give or take cairo's rounding.
bool is_cash_blue(std::uint32_t rgb) {
  auto near = [](std::uint32_t channel, int value) {
    return std::abs(static_cast<int>(channel & 0xFFu) - value) <= 2;
  };
  return near(rgb >> 16, 31) && near(rgb >> 8, 120) && near(rgb, 181);
}

// A day of `minutes` whose cash climbs from nothing to `top` and whose customers come steadily.
ModeRecord day(double from_minute, double minutes, double top) {
  ModeRecord mode;
  mode.played = true;
  for (int i = 0; i <= 30; ++i) {
    const double part = i / 30.0;
    mode.samples.push_back({(from_minute + part * minutes) * 60.0, part * top, 1.0 + part, i});
  }
  return mode;
}

RunRecord run_of(bool grocery, bool electronics) {
  RunRecord record;
  record.seed = 7;
  record.date = "2027-01-04";
  if (grocery) record.grocery = day(0.5, 2.0, 40.0);
  if (electronics) record.electronics = day(3.0, 1.5, 300.0);
  return record;
}

// The rows of column `x` between `top` and `bottom` painted in the cash line's colour: their
// mean, or -1.
double mean_cash_row(const ReadBack& png, int x, int top, int bottom) {
  double sum = 0.0;
  int count = 0;
  for (int y = top; y < bottom; ++y)
    if (is_cash_blue(png.rgb(x, y))) {
      sum += y;
      ++count;
    }
  return count == 0 ? -1.0 : sum / count;
}

struct ChartCase {
  const char* name;
  bool grocery;
  bool electronics;
  const char* title;
};

class Chart : public ::testing::TestWithParam<ChartCase> {};

TEST_P(Chart, IsAPngOfItsSizeTitledWithTheModesTheSeedAndTheDate) {
  const ChartCase& c = GetParam();
  test::TempDir folder;
  const std::filesystem::path file = folder / "autopilot-chart.png";
  ASSERT_EQ(write_chart(run_of(c.grocery, c.electronics), file), "");
  const std::string bytes = read_all(file);
  EXPECT_EQ(title_of(bytes), c.title);
  const ReadBack png(bytes);
  ASSERT_TRUE(png.ok()) << cairo_status_to_string(cairo_surface_status(png.surface));
  EXPECT_EQ(png.width(), kChartWidth);
  EXPECT_EQ(png.height(), kChartHeight);
  EXPECT_EQ(png.rgb(2, 2), 0xFFFFFFu) << "white paper";

  // Each panel's cash line climbs: lower on the page near its start than near its end. The
  // panels share the width; the cash plot is the top one, below the title and the legend.
  const int panels = (c.grocery ? 1 : 0) + (c.electronics ? 1 : 0);
  const int column = kChartWidth / panels;
  const int top = 130, bottom = kChartHeight / 3 + 40;
  for (int p = 0; p < panels; ++p) {
    SCOPED_TRACE(p);
    const double early = mean_cash_row(png, p * column + column / 3, top, bottom);
    const double late = mean_cash_row(png, p * column + column * 5 / 6, top, bottom);
    ASSERT_GT(early, 0.0) << "the cash line crosses the first third";
    ASSERT_GT(late, 0.0) << "and the last sixth";
    EXPECT_GT(early, late + 30.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Chart,
    ::testing::Values(
        ChartCase{"BothShops", true, true,
                  "Storekeeper autopilot: grocery and electronics, seed 7, 2027-01-04"},
        ChartCase{"TheGroceryAlone", true, false,
                  "Storekeeper autopilot: grocery, seed 7, 2027-01-04"},
        ChartCase{"TheElectronicsShopAlone", false, true,
                  "Storekeeper autopilot: electronics, seed 7, 2027-01-04"}),
    test::CaseName{});

TEST(ChartWithoutSamples, IsNotWrittenAndSaysWhy) {
  test::TempDir folder;
  RunRecord record = run_of(true, false);
  record.grocery.samples.resize(1);
  EXPECT_EQ(write_chart(record, folder / "chart.png"), "no samples to draw");
  EXPECT_FALSE(std::filesystem::exists(folder / "chart.png"));
}

// The writer's own packing, read back by libpng and zlib: every pixel as drawn, over rows like
// the one above, rows unlike it, lines across (each pixel like the one to its left) and runs
// longer than one match.
TEST(ChartPng, ReadsBackPixelForPixel) {
  constexpr int kWidth = 301, kHeight = 40;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFFu);
  std::mt19937 random(3);  // 32-bit words
  auto word = [&random] { return static_cast<std::uint32_t>(random()); };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t& p = pixels[static_cast<std::size_t>(y) * kWidth + x];
      if (y % 7 == 3)
        p = word() & 0xFFFFFFu;  // noise
      else if (y % 7 == 1 && x > 0 && x < kWidth - 1)
        p = 0x406080u + y;  // a line across
      else if (y >= 20 && x % 50 < 3)
        p = 0x102030u + y;  // short runs
      else if (y % 7 == 5)
        p = pixels[static_cast<std::size_t>(y - 1) * kWidth + x];  // the same
      p |= (word() & 1u) << 24;                                    // the byte cairo leaves unused
    }
  const std::string png = encode_png({pixels, kWidth, kHeight, kWidth * 4}, "a test");
  EXPECT_EQ(title_of(png), "a test");
  const ReadBack back(png);
  ASSERT_TRUE(back.ok()) << cairo_status_to_string(cairo_surface_status(back.surface));
  ASSERT_EQ(back.width(), kWidth);
  ASSERT_EQ(back.height(), kHeight);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      wrong += back.rgb(x, y) != (pixels[static_cast<std::size_t>(y) * kWidth + x] & 0xFFFFFFu);
  EXPECT_EQ(wrong, 0);
}

TEST(ChartPng, AChunkWhoseChecksumFailsGivesNoTitle) {
  const std::vector<std::uint32_t> pixels(4, 0u);
  std::string png = encode_png({pixels, 2, 2, 8}, "a title");
  png[png.find("a title")] = 'A';
  EXPECT_EQ(title_of(png), std::nullopt);
  EXPECT_EQ(title_of("not a png"), std::nullopt);
}

struct TicksCase {
  const char* name;
  double lo, hi;
  bool within;
  std::vector<double> ticks;
  int decimals;
};

class ChartTicks : public ::testing::TestWithParam<TicksCase> {};

TEST_P(ChartTicks, AreRoundNumbersOverTheRange) {
  const TicksCase& c = GetParam();
  const AxisTicks axis = c.within ? ticks_within(c.lo, c.hi, 6) : ticks_around(c.lo, c.hi, 4);
  ASSERT_EQ(axis.ticks.size(), c.ticks.size());
  for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(axis.ticks[i], c.ticks[i], 1e-9);
  EXPECT_EQ(axis.decimals, c.decimals);
  EXPECT_LE(axis.lo, c.lo);
  EXPECT_GE(axis.hi, c.hi);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, ChartTicks,
    ::testing::Values(TicksCase{"CashUpTo20", 0.0, 19.95, false, {0, 5, 10, 15, 20}, 0},
                      TicksCase{"LevelsInHalves", 0.0, 1.7, false, {0, 0.5, 1, 1.5, 2}, 1},
                      TicksCase{"NoWidthIsOneUnit", 3.0, 3.0, false, {3, 3.2, 3.4, 3.6, 3.8, 4}, 1},
                      TicksCase{"MinutesWithin", 0.72, 1.9, true, {0.8, 1, 1.2, 1.4, 1.6, 1.8}, 1},
                      TicksCase{"LongDayWithin", 3.0, 95.0, true, {20, 40, 60, 80}, 0}),
    test::CaseName{});

}  // namespace
}  // namespace sk::autopilot
