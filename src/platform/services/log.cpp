/*
 * Routes each log line to its targets. The innermost live capture takes a line alone; otherwise it
 * goes to the installed file and then, if the echo settings allow, to stderr. Captures form a
 * stack through previous_, so they must end in the reverse order of their making.
 */
#include "platform/services/log.h"

#include <cstdio>
#include <ctime>

#include "platform/services/log_file.h"

namespace sk {
namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
LogLevel g_echo_level = LogLevel::info;
std::unique_ptr<LogFile> g_file;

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
  // Captured text carries the level prefix, so a warning "x" is kept as "warning: x", whatever the
  // echo settings.
  if (g_capture != nullptr) {
    std::string text = prefix(level);
    text += line;
    g_capture->lines_.push_back(std::move(text));
    return;
  }
  if (g_file != nullptr) {
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The bare line goes in, since LogFile::write adds the level itself.
    g_file->write(level, line, now);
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
void Log::set_file(std::unique_ptr<LogFile> file) {
  g_file = std::move(file);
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

// Counts lines, not hits: "a b a" adds one for "a", and an empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace sk
