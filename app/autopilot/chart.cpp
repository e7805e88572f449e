#include "app/autopilot/chart.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>
#include <plplot.h>

namespace sk::autopilot {
namespace {
constexpr const char* kDevice = "pngcairo";
constexpr int kWidth = 1500;
constexpr int kHeight = 1000;

// The palette: PLplot's own starts with red axes and yellow lines on black.
enum Colour : PLINT { kPaper = 0, kInk = 1, kCash = 2, kLevel = 3, kServed = 4, kGrid = 5 };

bool device_available() {
  // PLplot fills arrays the caller gives, up to the count passed in.
  constexpr int kMostDevices = 64;
  const char* menu[kMostDevices];
  const char* names[kMostDevices];
  const char** menu_out = menu;
  const char** names_out = names;
  int count = kMostDevices;
  plgFileDevs(&menu_out, &names_out, &count);
  for (int i = 0; i < count; ++i)
    if (std::strcmp(names[i], kDevice) == 0) return true;
  return false;
}

struct Series {
  const char* title;
  Colour colour;
  double (*value)(const Sample&);
};

void panel(const ModeRecord& mode, const char* mode_title, const Series& series) {
  const auto& s = mode.samples;
  std::vector<PLFLT> x, y;
  for (const Sample& sample : s) {
    x.push_back(sample.game_seconds / 60.0);
    y.push_back(series.value(sample));
  }
  const auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
  const auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
  const PLFLT x0 = *xlo, x1 = std::max(*xhi, *xlo + 1.0);
  const PLFLT y0 = std::min(0.0, *ylo), y1 = std::max(*yhi * 1.05, y0 + 1.0);
  pladv(0);
  plvsta();
  plwind(x0, x1, y0, y1);
  plcol0(kGrid);
  plwidth(0.5);
  plbox("g", 0.0, 0, "g", 0.0, 0);
  plcol0(kInk);
  plwidth(1.0);
  plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
  pllab("game time (minutes)", series.title,
        fmt::format("{}: {}", mode_title, series.title).c_str());
  plcol0(series.colour);
  plwidth(2.5);
  plline(static_cast<PLINT>(x.size()), x.data(), y.data());
}

// Why `png` cannot be written, or empty: its folder must take a new file, and the file itself
// be opened for writing (made here, and left empty for PLplot to fill).
std::string chart_place_problem(const std::filesystem::path& png) {
  const std::filesystem::path folder = png.has_parent_path() ? png.parent_path() : ".";
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("cannot write the chart to {}: {}", png.string(), std::strerror(errno));
  const int fd = open(png.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return fmt::format("cannot write the chart to {}: {}", png.string(), std::strerror(errno));
  close(fd);
  return {};
}

double cash_of(const Sample& s) {
  return s.cash;
}
double level_of(const Sample& s) {
  return s.level;
}
double served_of(const Sample& s) {
  return s.served;
}
}  // namespace

std::string write_chart(const RunRecord& record, const std::filesystem::path& png) {
  std::vector<std::pair<const ModeRecord*, const char*>> modes;
  for (const Mode m : {Mode::grocery, Mode::electronics})
    if (record.of(m).samples.size() >= 2) modes.emplace_back(&record.of(m), mode_name(m));
  if (modes.empty()) return "no samples to draw";
  // PLplot ends the process when it cannot open its file: the place is tried first.
  if (std::string refused = chart_place_problem(png); !refused.empty()) return refused;

  PLINT stream = 0;
  plmkstrm(&stream);
  if (!device_available()) {
    plend1();
    return fmt::format("PLplot has no '{}' driver (package plplot-driver-cairo)", kDevice);
  }
  plsdev(kDevice);
  plsfnam(png.string().c_str());
  plspage(0.0, 0.0, kWidth, kHeight, 0, 0);
  plscol0(kPaper, 255, 255, 255);
  plscol0(kInk, 30, 30, 30);
  plscol0(kCash, 31, 119, 180);
  plscol0(kLevel, 44, 160, 44);
  plscol0(kServed, 214, 39, 40);
  plscol0(kGrid, 210, 210, 210);
  plssub(static_cast<PLINT>(modes.size()), 3);
  plinit();
  plschr(0.0, 0.9);
  const Series series[] = {{"cash ($)", kCash, cash_of},
                           {"level", kLevel, level_of},
                           {"customers served", kServed, served_of}};
  // Row by row: PLplot fills the pages of a sheet left to right, then down.
  for (const Series& s : series)
    for (const auto& [mode, title] : modes) panel(*mode, title, s);
  plend1();
  std::error_code error;
  if (!std::filesystem::exists(png, error) || std::filesystem::file_size(png, error) == 0)
    return fmt::format("PLplot wrote no chart to {}", png.string());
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
