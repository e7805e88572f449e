#pragma once
// Diagnostic log: development output only, never shown to the player.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace sk {

enum class LogLevel { info, warning, error };

class LogFile;

/// Process-wide diagnostic log. Lines go to stderr, and to the log file once one is started
/// (`start_log_file`, log_file.h), unless a capture is active.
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
  /// Every line, whatever the echo, also goes to `file`; nullptr ends that. Set it at the start
  /// or the end of the program, while no other thread writes.
  static void set_file(std::unique_ptr<LogFile> file);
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
