#pragma once
// The window's command line.
#include "app/command_line.h"
#include "app/desktop/desktop_app.h"

namespace sk::desktop {

struct WindowStart {
  DesktopOptions options;
  /// Only try a window: exit 0 when one can open here, 3 when not.
  bool check_display = false;
};

/// The window's options from `argv`, or the exit code to end with at once: 0 after `--help` or
/// `--version` on stdout (no display needed), 2 after a command line it does not understand
/// (the reason and the usage on stderr).
CommandLineOutcome<WindowStart> parse_window_options(int argc, const char* const* argv);

}  // namespace sk::desktop
