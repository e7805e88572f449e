// The game in a phone's browser: the window's front end drawing into the page's canvas. The
// content and the fonts are packed beside the program at the places the desktop reads them;
// the data folder and the options are the desktop's own places under the page's home, which
// the shell keeps in the browser's storage. The page may add options (Module.arguments).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/window_command_line.h"
#include "app/installed_content.h"
#include "app/web/view_query.h"

int main(int argc, char** argv) {
  std::vector<const char*> args = {"storekeeper", "--content-dir", "/content"};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  auto parsed = sk::desktop::parse_window_options(static_cast<int>(args.size()), args.data());
  if (!parsed.options) return parsed.exit_code;
  sk::desktop::DesktopOptions& options = parsed.options->options;
  // The page gives the canvas its size, not a size remembered from a window.
  options.size_given = true;
  if (!sk::settle_content_dir(options.session, "storekeeper")) return 1;
  std::string error;
  // Lives with the page: the browser's animation frames call it after main has returned.
  static std::unique_ptr<sk::desktop::DesktopApp> app;
  app = sk::desktop::DesktopApp::start(options, error);
  if (app == nullptr) {
    std::fprintf(stderr, "storekeeper: %s\n", error.c_str());
    return 1;
  }
  sk::web::watch_for_tests(app.get());
  return app->run();
}
