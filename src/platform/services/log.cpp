/*
 * Sends each line to one place at most: the newest living capture if there is one, otherwise
 * stderr, subject to the echo switch and level. Captures form a stack linked through previous_,
 * with g_capture as its top, so they must be destroyed in the reverse order of their creation.
 */
#include "platform/services/log.h"

#include <cstdio>

namespace sk {
namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
LogLevel g_echo_level = LogLevel::info;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "";
    case LogLevel::warning:
      return "warning: ";
    case LogLevel::error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::write(LogLevel level, std::string_view line) {
  // The capture is tested before the echo settings, so muted or low-level lines are still
  // recorded, prefix included: a warning "x" is stored as "warning: x".
  if (g_capture != nullptr) {
    std::string text = prefix(level);
    text += line;
    g_capture->lines_.push_back(std::move(text));
    return;
  }
  // Straight out, so a line nobody keeps costs no allocation.
  if (g_echo && level >= g_echo_level)
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::set_echo(bool echo) {
  g_echo = echo;
}
void Log::set_echo_level(LogLevel least) {
  g_echo_level = least;
}

LogCapture::LogCapture() : previous_(g_capture) {
  g_capture = this;
}
LogCapture::~LogCapture() {
  g_capture = previous_;
}

bool LogCapture::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace sk
