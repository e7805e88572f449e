#include "app/autopilot/chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "app/autopilot/chart_fonts.h"
#include "app/autopilot/chart_png.h"
#include "app/autopilot/chart_ticks.h"
#include "platform/services/atomic_file.h"

namespace sk::autopilot {
namespace {

constexpr const char* kFont = "DejaVu Sans";

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.12, 0.12, 0.12};
constexpr Colour kGrid{0.86, 0.86, 0.86};

struct Series {
  const char* title;
  Colour colour;
  double (*value)(const Sample&);
};

const Series kSeries[] = {
    {"cash ($)", {0.12, 0.47, 0.71}, [](const Sample& s) { return s.cash; }},
    {"level", {0.17, 0.63, 0.17}, [](const Sample& s) { return s.level; }},
    {"customers served", {0.84, 0.15, 0.16}, [](const Sample& s) { return double(s.served); }},
};

struct Box {
  double x, y, w, h;
};

// The modes with a line to draw: two samples at least.
std::vector<Mode> drawn_modes(const RunRecord& record) {
  std::vector<Mode> modes;
  for (const Mode m : {Mode::grocery, Mode::electronics})
    if (record.of(m).samples.size() >= 2) modes.push_back(m);
  return modes;
}

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {}

  void colour(Colour c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void font(double size, bool bold = false) {
    if (cairo_font_face_t* face = chart_font(bold))
      cairo_set_font_face(cr_, face);
    else
      cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                             bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  double width_of(const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    return e.x_advance;
  }
  /// `text` with its baseline at `y`, placed by `align`: 0 from `x` on, 0.5 centred, 1 ending
  /// there.
  void text(const std::string& text, double x, double y, double align = 0.0) {
    cairo_move_to(cr_, x - align * width_of(text), y);
    cairo_show_text(cr_, text.c_str());
  }
  /// `text` read upwards, centred on (`x`, `y`).
  void text_upwards(const std::string& text, double x, double y) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, -std::numbers::pi / 2.0);
    this->text(text, 0.0, 0.0, 0.5);
    cairo_restore(cr_);
  }
  void line(double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }
  cairo_t* cr() { return cr_; }

 private:
  cairo_t* cr_;
};

// The value axis's ticks on the left of `box`, with their lines across it.
template <class Y>
void value_grid(Painter& p, const AxisTicks& y, Y py, Box box) {
  constexpr double kTick = 6.0;
  for (const double v : y.ticks) {
    p.colour(kGrid);
    p.line(box.x, py(v), box.x + box.w, py(v), 1.0);
    p.colour(kInk);
    p.line(box.x - kTick, py(v), box.x, py(v), 1.0);
    p.text(fmt::format("{:.{}f}", v, y.decimals), box.x - kTick - 4.0, py(v) + 5.0, 1.0);
  }
}

// One series of one mode over game time in minutes, in `box`; the time axis's title under it
// when `last` (the panel's bottom plot).
void plot(Painter& p, const ModeRecord& mode, const Series& series, Box box, bool last) {
  const std::vector<Sample>& samples = mode.samples;
  const auto [tlo, thi] = std::minmax_element(
      samples.begin(), samples.end(),
      [](const Sample& a, const Sample& b) { return a.game_seconds < b.game_seconds; });
  double vlo = 0.0, vhi = 0.0;
  for (const Sample& s : samples) {
    vlo = std::min(vlo, series.value(s));
    vhi = std::max(vhi, series.value(s));
  }
  // Time runs edge to edge; the values keep a little room over the highest.
  constexpr double kPixelsPerTimeTick = 110.0;
  const AxisTicks x = ticks_within(tlo->game_seconds / 60.0, thi->game_seconds / 60.0,
                                   std::max(3, static_cast<int>(box.w / kPixelsPerTimeTick)));
  const AxisTicks y = ticks_around(vlo, vhi + (vhi - vlo) * 0.05, 4);
  auto px = [&](double minutes) { return box.x + (minutes - x.lo) / (x.hi - x.lo) * box.w; };
  auto py = [&](double v) { return box.y + box.h - (v - y.lo) / (y.hi - y.lo) * box.h; };

  constexpr double kTick = 6.0;
  p.font(14.0);
  for (const double t : x.ticks) {
    p.colour(kGrid);
    p.line(px(t), box.y, px(t), box.y + box.h, 1.0);
    p.colour(kInk);
    p.line(px(t), box.y + box.h, px(t), box.y + box.h + kTick, 1.0);
    p.text(fmt::format("{:.{}f}", t, x.decimals), px(t), box.y + box.h + kTick + 15.0, 0.5);
  }
  value_grid(p, y, py, box);
  cairo_set_line_width(p.cr(), 1.2);
  cairo_rectangle(p.cr(), box.x, box.y, box.w, box.h);
  cairo_stroke(p.cr());
  p.font(15.0);
  p.text_upwards(series.title, box.x - 62.0, box.y + box.h / 2.0);
  if (last) p.text("game time (minutes)", box.x + box.w / 2.0, box.y + box.h + 44.0, 0.5);

  cairo_save(p.cr());
  cairo_rectangle(p.cr(), box.x, box.y, box.w, box.h);
  cairo_clip(p.cr());
  p.colour(series.colour);
  cairo_set_line_width(p.cr(), 2.5);
  cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
  for (const Sample& s : samples)
    cairo_line_to(p.cr(), px(s.game_seconds / 60.0), py(series.value(s)));
  cairo_stroke(p.cr());
  cairo_restore(p.cr());
}

// A day's bars: takings, costs and profit, as the shop's accounts keep them.
struct DayBar {
  const char* title;
  Colour colour;
  std::int64_t (*cents)(const DayRecord&);
};
const DayBar kDayBars[] = {
    {"takings", {0.30, 0.70, 0.35}, [](const DayRecord& d) { return d.takings; }},
    {"costs", {0.84, 0.30, 0.28}, [](const DayRecord& d) { return d.costs; }},
    {"profit", {0.20, 0.45, 0.85}, [](const DayRecord& d) { return d.profit; }},
};

// The days ended, side by side in `box`: three bars each, losses below the line of nothing.
void day_bars(Painter& p, const std::vector<DayRecord>& days, Box box) {
  double lo = 0.0, hi = 0.0;
  for (const DayRecord& d : days)
    for (const DayBar& bar : kDayBars) {
      lo = std::min(lo, double(bar.cents(d)) / 100.0);
      hi = std::max(hi, double(bar.cents(d)) / 100.0);
    }
  const AxisTicks y = ticks_around(lo, hi + (hi - lo) * 0.05 + 0.01, 4);
  auto py = [&](double v) { return box.y + box.h - (v - y.lo) / (y.hi - y.lo) * box.h; };
  p.font(14.0);
  value_grid(p, y, py, box);
  const double slot = box.w / double(days.size());
  // Every day named while the names fit, else every so many.
  const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(70.0 / slot) + 1);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const double x = box.x + slot * double(i);
    for (std::size_t b = 0; b < std::size(kDayBars); ++b) {
      const double v = double(kDayBars[b].cents(days[i])) / 100.0;
      p.colour(kDayBars[b].colour);
      const double left = x + slot * (0.12 + 0.26 * double(b));
      cairo_rectangle(p.cr(), left, std::min(py(0.0), py(v)), slot * 0.24,
                      std::abs(py(v) - py(0.0)));
      cairo_fill(p.cr());
    }
    p.colour(kInk);
    if (i % every == 0)
      p.text(fmt::format("day {}", days[i].day), x + slot / 2.0, box.y + box.h + 20.0, 0.5);
  }
  p.colour(kInk);
  p.line(box.x, py(0.0), box.x + box.w, py(0.0), 1.2);
  cairo_set_line_width(p.cr(), 1.2);
  cairo_rectangle(p.cr(), box.x, box.y, box.w, box.h);
  cairo_stroke(p.cr());
  p.font(15.0);
  p.text_upwards("per day ($)", box.x - 62.0, box.y + box.h / 2.0);
}

// The mode's name over its three plots, one under the other on one time axis, and under them
// the days it ended, when it ended any.
void panel(Painter& p, Mode m, const ModeRecord& mode, Box box) {
  p.colour(kInk);
  p.font(18.0, true);
  p.text(mode_name(m), box.x + box.w / 2.0, box.y + 18.0, 0.5);
  constexpr double kLeft = 90.0, kRight = 30.0, kTop = 34.0, kGap = 44.0, kBottom = 58.0;
  constexpr double kDaysGap = 64.0, kDaysBottom = 34.0;
  const bool days = !mode.days.empty();
  const std::size_t rows = std::size(kSeries) + (days ? 1 : 0);
  const double gaps = kGap * double(std::size(kSeries) - 1) + (days ? kDaysGap : 0.0);
  const double h = (box.h - kTop - (days ? kDaysBottom : kBottom) - gaps) / double(rows);
  for (std::size_t i = 0; i < std::size(kSeries); ++i)
    plot(p, mode, kSeries[i],
         {box.x + kLeft, box.y + kTop + double(i) * (h + kGap), box.w - kLeft - kRight, h},
         i + 1 == std::size(kSeries));
  if (days)
    day_bars(
        p, mode.days,
        {box.x + kLeft, box.y + kTop + double(std::size(kSeries)) * (h + kGap) - kGap + kDaysGap,
         box.w - kLeft - kRight, h});
}

// The three series' colours and names in a row, centred at `y`, and the day's bars' when
// `days`.
void legend(Painter& p, double y, bool days) {
  constexpr double kSwatch = 28.0, kSpace = 10.0, kBetween = 36.0;
  struct Key {
    const char* title;
    Colour colour;
    double thickness;
  };
  std::vector<Key> keys;
  for (const Series& s : kSeries) keys.push_back({s.title, s.colour, 3.0});
  if (days)
    for (const DayBar& b : kDayBars) keys.push_back({b.title, b.colour, 12.0});
  p.font(15.0);
  double width = 0.0;
  for (const Key& k : keys) width += kSwatch + kSpace + p.width_of(k.title) + kBetween;
  double x = (kChartWidth - (width - kBetween)) / 2.0;
  for (const Key& k : keys) {
    p.colour(k.colour);
    p.line(x, y - 5.0, x + kSwatch, y - 5.0, k.thickness);
    p.colour(kInk);
    p.text(k.title, x + kSwatch + kSpace, y);
    x += kSwatch + kSpace + p.width_of(k.title) + kBetween;
  }
}

// The chart as PNG bytes, or empty with `error` set.
std::string draw(const RunRecord& record, const std::vector<Mode>& modes, std::string& error) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kChartWidth, kChartHeight);
  cairo_t* cr = cairo_create(surface);
  Painter p(cr);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  p.colour(kInk);
  p.font(24.0, true);
  const std::string title = chart_title(record);
  p.text(title, kChartWidth / 2.0, 40.0, 0.5);
  bool days = false;
  for (const Mode m : modes) days = days || !record.of(m).days.empty();
  legend(p, 74.0, days);
  const double column = double(kChartWidth) / double(modes.size());
  constexpr double kPanelsTop = 96.0;
  for (std::size_t i = 0; i < modes.size(); ++i)
    panel(p, modes[i], record.of(modes[i]),
          {double(i) * column, kPanelsTop, column, kChartHeight - kPanelsTop});
  const cairo_status_t status = cairo_status(cr);
  cairo_surface_flush(surface);
  std::string png;
  if (status == CAIRO_STATUS_SUCCESS) {
    // Cairo's rows are whole 32-bit words, aligned.
    const int stride = cairo_image_surface_get_stride(surface);
    const std::span<const std::uint32_t> pixels(
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)),
        static_cast<std::size_t>(stride / 4) * kChartHeight);
    png = encode_png({pixels, kChartWidth, kChartHeight, stride}, title);
  } else {
    error = fmt::format("cairo could not draw the chart: {}", cairo_status_to_string(status));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

std::string chart_title(const RunRecord& record) {
  std::string modes;
  const std::vector<Mode> drawn = drawn_modes(record);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    modes += fmt::format("{}{}", i == 0 ? "" : " and ", mode_name(drawn[i]));
  return fmt::format("Storekeeper autopilot: {}, seed {}, {}", modes, record.seed, record.date);
}

std::string write_chart(const RunRecord& record, const std::filesystem::path& png) {
  const std::vector<Mode> modes = drawn_modes(record);
  if (modes.empty()) return "no samples to draw";
  std::string error;
  const std::string bytes = draw(record, modes, error);
  if (bytes.empty()) return error;
  // Drawn anew each run: after a power cut the last run's chart, whole, would do.
  if (auto refused = write_file_atomically(png, bytes, RenameSync::replaceable))
    return fmt::format("cannot write the chart: {}", *refused);
  return {};
}

}  // namespace sk::autopilot

#if defined(__SANITIZE_ADDRESS__)
// Cairo draws the chart's text through fontconfig, which keeps its font caches until the
// process ends: not a leak of ours, and not one LeakSanitizer should stop a run for.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
