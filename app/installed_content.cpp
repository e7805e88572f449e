/*
 * Settles which folder the game's content is read from and writes it back into the options, so
 * that what runs next uses the resolved path. When there is no such folder, the message depends on
 * who chose the place: the option, the environment variable or the program itself.
 */
#include "app/installed_content.h"

#include <cstdio>
#include <system_error>

namespace sk {

bool settle_content_dir(SessionOptions& options, const char* program) {
  const ContentPlace place = content_place(options.content_dir);
  std::error_code ec;
  // With the error_code a path that cannot be examined counts as no folder instead of throwing.
  if (!place.folder.empty() && std::filesystem::is_directory(place.folder, ec)) {
    options.content_dir = place.folder.string();
    return true;
  }
  if (place.chosen_by != ContentPlace::ChosenBy::program) {
    std::fprintf(stderr, "%s: no game content: %s (from %s) is not a folder\n", program,
                 place.folder.c_str(),
                 place.chosen_by == ContentPlace::ChosenBy::option ? "--content-dir"
                                                                   : "STOREKEEPER_CONTENT_DIR");
    return false;
  }
  const std::string looked =
      place.folder.empty() ? "nowhere, the program's own place unknown" : place.folder.string();
  std::fprintf(stderr,
               "%s: no game content: looked beside the program, in %s; give --content-dir DIR "
               "or set STOREKEEPER_CONTENT_DIR\n",
               program, looked.c_str());
  return false;
}

}  // namespace sk
