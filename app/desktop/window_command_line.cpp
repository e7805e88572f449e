/*
 * Turns the arguments into a WindowStart, or into an exit code when parsing ends the run. The
 * parser is built from the help text, then each option is tied to the field it fills, and only
 * then are the arguments parsed. A checked option's callback returns an empty string to accept its
 * value, or a message to refuse it.
 */
#include "app/desktop/window_command_line.h"

#include <string>

#include "app/plain_numbers.h"

namespace sk::desktop {
namespace {

// Both bounds are inclusive and apply to width and height separately: 320x240 passes, 240x320
// fails on its width. The help and refusal texts of --size repeat these numbers, so change them
// together.
constexpr PlainSize kSmallest{320, 240};
constexpr PlainSize kLargest{8192, 8192};

ProgramDescription window_program() {
  return {
      "storekeeper",
      "Storekeeper, a first-person shop-keeping game, in a window: order boxes of stock on the "
      "shop's laptop, carry them to the shelves, set the prices, open the shop and serve the "
      "customers at the checkout, in a grocery and an electronics shop. Touch, the mouse, the "
      "keyboard (WASD or the arrows, E, T, P, R, Escape, F1) and a gamepad all play; F11 fills "
      "the screen and F12 saves a screenshot. Without a display, storekeeper-headless plays the "
      "game.",
      {"[--data-dir DIR] [--content-dir DIR] [--config-dir DIR]",
       " [--scene NAME] [--seed N] [--size WxH] [--mute] [--record FILE]",
       "--check-display [--size WxH]", "--help | --version"},
      {{"0", "the game closed (or, with --check-display, a window can open here)"},
       {"1", "the game cannot start: its content or its fonts cannot be read"},
       {"2", "a command line it does not understand"},
       {"3", "no display: no window with OpenGL 3.3 can open here"},
       {"130, 143",
        "stopped by SIGINT or SIGTERM (128 plus the signal), the shop saved as its "
        "pause button saves it"}},
  };
}

void add_options(CommandLine& line, WindowStart& start) {
  // The callbacks keep references into start and run after this function has returned, so start
  // has to outlive the parse.
  DesktopOptions& options = start.options;
  line.add_session(options.session);
  line.add_checked("--config-dir", "DIR",
                   "where the options (volume, view, look, layout) are kept in settings.json; "
                   "else $STOREKEEPER_CONFIG_DIR, else $XDG_CONFIG_HOME/storekeeper, else "
                   "~/.config/storekeeper",
                   [&options](const std::string& dir) {
                     options.config_dir = dir;
                     return std::string();
                   });
  line.add_checked("--scene", "NAME",
                   "start in the scene NAME (MainMenu, for one) rather than the splash",
                   [&options](const std::string& name) {
                     options.first_scene = name;
                     return std::string();
                   });
  line.add_checked(
      "--size", "WxH",
      "the window's size in pixels, from 320x240 to 8192x8192 (else the size it was left at, or "
      "1280x720)",
      [&options](const std::string& text) {
        const std::optional<PlainSize> size = plain_size(text);
        // The check for no size comes first because the others dereference it. A refusal returns
        // before any field is written.
        if (!size || size->width < kSmallest.width || size->height < kSmallest.height ||
            size->width > kLargest.width || size->height > kLargest.height)
          return "--size takes WIDTHxHEIGHT from 320x240 to 8192x8192, not '" + text + "'";
        options.window.width = size->width;
        options.window.height = size->height;
        // Width and height alone cannot show that a size was asked for: --size 1280x720 stores the
        // same numbers as the defaults.
        options.size_given = true;
        return std::string();
      });
  line.app().add_flag_callback(
      "--mute", [&options] { options.sound = false; }, "play without sound");
  line.add_record(options.record,
                  "write the game played to FILE when the window closes, for "
                  "storekeeper-headless --replay; a place it cannot write is refused at once");
  line.app().add_flag("--check-display", start.check_display,
                      "only try a window: exit 0 when one can open here, 3 when not");
}

}  // namespace

CommandLineOutcome<WindowStart> parse_window_options(int argc, const char* const* argv) {
  WindowStart start;
  CommandLine line(window_program());
  add_options(line, start);
  // Options read before parsing stopped may already have changed start, so an empty WindowStart
  // goes back with the exit code instead.
  if (const std::optional<int> exit_code = line.parse(argc, argv)) return {{}, *exit_code};
  return {start, 0};
}

}  // namespace sk::desktop
