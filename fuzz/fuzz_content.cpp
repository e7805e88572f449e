/*
 * Builds, on first use, a temporary folder that mirrors the shipped content through symbolic
 * links, and puts single files into it without a write reaching the shipped originals.
 */
#include "fuzz_content.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace sk::fuzz {
namespace {

class Content {
 public:
  Content() {
    std::string pattern = (std::filesystem::temp_directory_path() / "storekeeper-fuzz-XXXXXX");
    // mkdtemp fills in the X's in place, so `pattern` holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    const std::filesystem::path shipped = SK_CONTENT_DIR;
    for (const char* folder : {"materials", "input"})
      std::filesystem::create_directory_symlink(shipped / folder, root_ / folder);
    // Folders a fuzzer writes into hold links to the shipped files, never the files.
    for (const char* folder : {"templates", "scenes"}) {
      std::filesystem::create_directory(root_ / folder);
      for (const auto& entry : std::filesystem::directory_iterator(shipped / folder))
        std::filesystem::create_symlink(entry.path(), root_ / folder / entry.path().filename());
    }
  }
  ~Content() {
    // With an error code remove_all does not throw out of the destructor, and it deletes links,
    // not what they point to.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace

const std::filesystem::path& content_root() {
  static const Content content;
  return content.root();
}

void write_content(std::string_view relative, std::string_view text) {
  const std::filesystem::path file = content_root() / relative;
  // Opening the link itself would truncate its target. Removing a name that does not exist is no
  // error.
  std::filesystem::remove(file);  // a link to a shipped file, the first time
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace sk::fuzz
