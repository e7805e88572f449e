#pragma once
// Diagnostic log: development output only, never shown to the player.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace sk {

enum class LogLevel { info, warning, error };

/// Process-wide diagnostic log. Lines go to stderr unless a capture is active.
class Log {
 public:
  static void write(LogLevel level, std::string_view line);
  static void info(std::string_view line) { write(LogLevel::info, line); }
  static void warning(std::string_view line) { write(LogLevel::warning, line); }
  static void error(std::string_view line) { write(LogLevel::error, line); }

  /// Mutes the stderr echo (the headless runner keeps its own output clean).
  static void set_echo(bool echo);
  /// Echoes only lines of `least` and above (the autopilot keeps stderr for its progress and
  /// the game's warnings); info by default.
  static void set_echo_level(LogLevel least);
};

/// Collects every line written while it lives; tests read `lines()`. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  /// True when some captured line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// Number of captured lines that contain `fragment`.
  int count(std::string_view fragment) const;

 private:
  friend class Log;
  std::vector<std::string> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace sk
