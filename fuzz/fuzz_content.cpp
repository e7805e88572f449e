#include "fuzz_content.h"

#include <fstream>

#include "fuzz_folder.h"

namespace sk::fuzz {
namespace {

class Content {
 public:
  Content() {
    const std::filesystem::path& root = folder_.path();
    const std::filesystem::path shipped = SK_CONTENT_DIR;
    for (const char* folder : {"materials", "input"})
      std::filesystem::create_directory_symlink(shipped / folder, root / folder);
    // Folders a fuzzer writes into hold links to the shipped files, never the files.
    for (const char* folder : {"templates", "scenes"}) {
      std::filesystem::create_directory(root / folder);
      for (const auto& entry : std::filesystem::directory_iterator(shipped / folder))
        std::filesystem::create_symlink(entry.path(), root / folder / entry.path().filename());
    }
  }
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  TemporaryFolder folder_;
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
