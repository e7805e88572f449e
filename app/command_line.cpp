/*
 * Wraps a CLI11 parser so that options, help and refusals look alike in each program that uses it.
 * The constructor installs the help layout and the defaults that options added later inherit. The
 * typed helpers all go through add_checked(), giving it a function that returns an empty string to
 * accept a value or a message to refuse it. Parsing turns the library's exceptions into printed
 * text and an exit code, and refuse() gives the parser's complaints and the program's own the same
 * ending.
 */
#include "app/command_line.h"

#include <memory>
#include <sstream>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/record_place.h"
#include "app/version.h"

namespace sk {
namespace {

constexpr std::size_t kHelpWidth = 80;
// Descriptions and exit code meanings start at this column, which leaves them 54 of the 80
// characters.
constexpr std::size_t kOptionColumn = 26;

// `text` in lines of at most `width` characters, broken between words; its own line breaks
// stay.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
      // The 1 counts the joining space. At width 10, "one two" (7) and "three" (5) make 13, so
      // "three" starts a new line. A word longer than the width is not cut but gets a line of its
      // own.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    // Also runs for a paragraph without words, which keeps blank lines; a wholly empty text gives
    // no line at all.
    lines.push_back(line);
  }
  return lines;
}

std::string indented(const std::string& text, std::size_t indent, std::size_t width) {
  std::string out;
  // The indent comes off the width first, so the finished lines still fit. Both are unsigned, so
  // the indent must be smaller than the width.
  for (const std::string& line : wrapped(text, width - indent))
    out += std::string(indent, ' ') + line + "\n";
  return out;
}

// The help as GNU programs lay it out (and help2man reads it): the usage, what the program is,
// the options by group, the exit codes.
class HelpLayout : public CLI::Formatter {
 public:
  HelpLayout(const ProgramDescription& program, std::string usage)
      : program_(program), usage_(std::move(usage)) {
    column_width(kOptionColumn);
  }

  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
    std::string help = usage_ + "\n" + indented(program_.about, 0, kHelpWidth);
    help += make_groups(app, mode);
    help += "\nExit codes:\n";
    for (const ExitCodeMeaning& exit : program_.exit_codes) {
      std::string line = "  " + exit.codes;
      line.resize(kOptionColumn, ' ');
      const std::string meaning = indented(exit.meaning, kOptionColumn, kHelpWidth);
      // The meaning's first line carries an indent of its own; dropping those 26 characters lets
      // it follow the padded codes. An empty meaning has no such indent, and substr would throw.
      help += line + meaning.substr(kOptionColumn);
    }
    return help;
  }

  std::string make_option(const CLI::Option* option, bool positional) const override {
    std::string name = "  " + make_option_name(option, positional) + make_option_opts(option);
    const std::string description = indented(option->get_description(), kOptionColumn, kHelpWidth);
    // Up to 25 characters, leading spaces included, leave room for a space before the description.
    // A longer name stands alone, with the description on the lines below.
    if (name.size() + 1 > kOptionColumn) return name + "\n" + description;
    name.resize(kOptionColumn, ' ');
    return name + description.substr(kOptionColumn);
  }

  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string names = CLI::Formatter::make_option_name(option, positional);
    // "-h,--help" becomes "-h, --help". The increment steps past the comma just written; without
    // it the search would find the same one forever.
    for (auto comma = names.find(','); comma != std::string::npos; comma = names.find(',', comma))
      names.replace(comma++, 1, ", ");
    return names;
  }

  // The value's name only: the refusals and the job's rules are in the descriptions.
  std::string make_option_opts(const CLI::Option* option) const override {
    // A flag has type size 0 and shows no value name.
    return option->get_type_size() == 0 ? "" : " " + option->get_type_name();
  }

 private:
  // Held by reference, so the description must outlive the layout; CommandLine passes its own
  // member and cannot be copied.
  const ProgramDescription& program_;
  std::string usage_;
};

// The parser's own reasons, in the words of ours where its own are unclear.
std::string plain_reason(const std::string& reason) {
  const std::string override = " was given a disallowed flag override";
  // "quiet was given a disallowed flag override" becomes "--quiet takes no value".
  if (reason.ends_with(override))
    return "--" + reason.substr(0, reason.size() - override.size()) + " takes no value";
  // "--seed: 1 required N missing"
  const auto required = reason.find(": 1 required ");
  if (required != std::string::npos && reason.ends_with(" missing"))
    return reason.substr(0, required) + " needs a value";
  return reason;
}

}  // namespace

// program_ is declared before app_, so it is already filled when app_'s initialiser reads it.
CommandLine::CommandLine(ProgramDescription program)
    : program_(std::move(program)), app_(program_.about, program_.name) {
  app_.formatter(std::make_shared<HelpLayout>(program_, help_usage()));
  app_.set_help_flag("-h,--help", "print this help and exit");
  app_.set_version_flag("--version", version_line(),
                        "print the program's name and version and exit");
  // A flag takes no value (`--quiet=false` is a mistake, not a way to turn it off), and an
  // option given twice keeps the last, as scripts that add to a command line expect.
  app_.option_defaults()->disable_flag_override()->multi_option_policy(
      CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* CommandLine::add_checked(const std::string& name, const std::string& value_name,
                                      const std::string& description,
                                      std::function<std::string(const std::string&)> accept) {
  CLI::Option* option = app_.add_option_function<std::string>(
      name,
      [accept = std::move(accept)](const std::string& text) {
        // This runs inside app_.parse(), so the exception ends in parse()'s last handler and
        // becomes a refusal.
        if (std::string refused = accept(text); !refused.empty())
          throw CLI::ValidationError(refused);
      },
      description);
  option->type_name(value_name);
  return option;
}

CLI::Option* CommandLine::add_number(const std::string& name, double& target, double most,
                                     const std::string& what, const std::string& description) {
  // The check runs later, during parsing: the texts and the limit are copied, while target is a
  // reference and must still be alive then. A refused value leaves it unchanged.
  return add_checked(name, "S", description, [=, &target](const std::string& text) {
    const std::optional<double> value = plain_number(text);
    if (!value || *value > most) {
      // A stream writes 60.0 as "60", where std::to_string would give "60.000000".
      std::ostringstream most_text;
      most_text << most;
      return out_of_range(name, what, "0", most_text.str(), text);
    }
    target = *value;
    return std::string();
  });
}

// The options write straight into session, which must therefore outlive parsing. An option that is
// not given leaves its field as it was.
void CommandLine::add_session(SessionOptions& session) {
  add_whole<std::uint64_t>("--seed", session.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                           "a whole number",
                           "the seed of the game's chances (1): the same seed from the same "
                           "folder plays the same game");
  add_checked("--data-dir", "DIR",
              "the data folder, where the game keeps its state; else $STOREKEEPER_DATA_DIR, "
              "else $XDG_DATA_HOME/storekeeper, else ~/.local/share/storekeeper",
              [&session](const std::string& dir) {
                session.data_dir = dir;
                return std::string();
              });
  add_checked("--content-dir", "DIR",
              "the shipped content (scenes, templates, looks); else $STOREKEEPER_CONTENT_DIR, "
              "else the installed or the built game's own",
              [&session](const std::string& dir) {
                session.content_dir = dir;
                return std::string();
              });
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
  try {
    // Help and version requests are thrown as kinds of ParseError, so their handlers must stand
    // before the general one, or they would be refused as mistakes.
    app_.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app_.help();
    return 0;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& error) {
    return refuse(plain_reason(error.what()), err);
  }
  return std::nullopt;
}

int CommandLine::refuse(const std::string& reason, std::ostream& err) const {
  err << program_.name << ": " << reason << "\n" << usage();
  err << "Try '" << program_.name << " --help' for more.\n";
  return kCommandLineRefused;
}

std::string CommandLine::usage() const {
  const std::string margin(std::string("usage: ").size(), ' ');
  std::string lines;
  for (std::size_t i = 0; i < program_.usage.size(); ++i) {
    const std::string& form = program_.usage[i];
    // A form with a leading space continues the one before it. It is padded by the width of
    // "usage: " and of the program's name, so it lines up with the text after the name.
    if (form.starts_with(' '))
      lines += margin + std::string(program_.name.size(), ' ') + form + "\n";
    else
      lines += (i == 0 ? "usage: " : margin) + program_.name + " " + form + "\n";
  }
  return lines;
}

std::string CommandLine::help_usage() const {
  // One line a form, the later ones led by "or:", as man page makers read them.
  std::string lines;
  for (const std::string& form : program_.usage) {
    if (form.starts_with(' ')) {
      lines += form;
      continue;
    }
    // "Usage: " and "  or:  " are both seven characters wide, so the program names stand under
    // each other. The line break comes before each later form, which lets a continuation simply be
    // appended.
    lines += (lines.empty() ? "Usage: " : "\n  or:  ") + program_.name + " " + form;
  }
  return lines + "\n";
}

std::string CommandLine::version_line() const {
  return program_.name + " " + kVersion;
}

std::string CommandLine::out_of_range(const std::string& name, const std::string& what,
                                      const std::string& least, const std::string& most,
                                      const std::string& text) {
  return name + " takes " + what + " from " + least + " to " + most + ", not '" + text + "'";
}

std::string CommandLine::record_refusal(const std::string& file) {
  const std::string problem = record_place_problem(file);
  // An empty problem is passed on as it is, since empty means accepted.
  return problem.empty() ? problem : "--record cannot write there: " + problem;
}

}  // namespace sk
