#pragma once
// The command line both programs share: one parser set up one way, so the window and the
// runner read alike: `--help` on stdout with every option and the exit codes, `--version`,
// `--option=value` as well as `--option value`, and values checked as strictly as a person
// types them (`app/plain_numbers.h`).
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <CLI/App.hpp>

#include "app/plain_numbers.h"
#include "game/game_session.h"

namespace sk {

/// The exit code for a command line a program does not understand.
inline constexpr int kCommandLineRefused = 2;

struct ExitCodeMeaning {
  std::string codes;  // "0", "130, 143"
  std::string meaning;
};

/// What `--help` and `--version` say of a program, and its usage lines.
struct ProgramDescription {
  std::string name;                // "storekeeper-headless"
  std::string about;               // what the program is, a paragraph
  std::vector<std::string> usage;  // the forms after the name; " ..." goes on with the last
  std::vector<ExitCodeMeaning> exit_codes;
};

class CommandLine {
 public:
  explicit CommandLine(ProgramDescription program);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  /// The parser, for a program's own options.
  CLI::App& app() { return app_; }
  const CLI::App& app() const { return app_; }

  /// An option whose value `accept` checks and keeps; `accept` returns why it refuses the
  /// value (the whole message, naming the option), or empty.
  CLI::Option* add_checked(const std::string& name, const std::string& value_name,
                           const std::string& description,
                           std::function<std::string(const std::string&)> accept);

  /// A whole number from `least` to `most`; `what` says what it counts ("a whole number of
  /// frames"), for the message that refuses anything else.
  template <typename Whole>
  CLI::Option* add_whole(const std::string& name, Whole& target, Whole least, Whole most,
                         const std::string& what, const std::string& description) {
    return add_checked(name, "N", description, [=, &target](const std::string& text) {
      const std::optional<Whole> value = plain_whole<Whole>(text);
      if (!value || *value < least || *value > most)
        return out_of_range(name, what, std::to_string(least), std::to_string(most), text);
      target = *value;
      return std::string();
    });
  }

  /// A plain number (digits, at most one decimal point) from 0 to `most`.
  CLI::Option* add_number(const std::string& name, double& target, double most,
                          const std::string& what, const std::string& description);

  /// The options both programs take: the data and content folders, the seed, the recording.
  void add_session(SessionOptions& session);
  template <typename File>
  CLI::Option* add_record(std::optional<File>& target, const std::string& description) {
    return add_checked("--record", "FILE", description, [&target](const std::string& text) {
      std::string refused = record_refusal(text);
      if (refused.empty()) target = File(text);
      return refused;
    });
  }

  /// Parses `argv`. Nothing when the program goes on; else the exit code to end with at once:
  /// 0 after the help or the version on `out`, 2 after the reason and the usage on `err`.
  std::optional<int> parse(int argc, const char* const* argv, std::ostream& out = std::cout,
                           std::ostream& err = std::cerr);

  /// Refuses a command line the parser took but the program cannot (an option that does not
  /// apply): the reason and the usage on `err`; the exit code.
  int refuse(const std::string& reason, std::ostream& err = std::cerr) const;

  /// Whether the command line named `name` ("--idle").
  bool given(const std::string& name) const { return app_.count(name) > 0; }

  /// The usage lines, for a refusal ("usage: ..."), and as the help opens ("Usage: ...").
  std::string usage() const;
  std::string help_usage() const;
  std::string version_line() const;

 private:
  static std::string out_of_range(const std::string& name, const std::string& what,
                                  const std::string& least, const std::string& most,
                                  const std::string& text);
  static std::string record_refusal(const std::string& file);

  ProgramDescription program_;
  CLI::App app_;
};

/// What a program makes of its command line: its options, or the exit code to end with.
template <typename Options>
struct CommandLineOutcome {
  std::optional<Options> options;
  int exit_code = 0;  // when there are no options
};

}  // namespace sk
