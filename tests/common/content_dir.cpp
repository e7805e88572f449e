/*
 * Writes the given files into a temporary folder, creating parent folders first; binary mode keeps
 * line endings unchanged, and writing a path again replaces its text.
 */
#include "common/content_dir.h"

#include <fstream>

namespace sk::test {

TempDirContent::TempDirContent(std::initializer_list<std::pair<std::string, std::string>> files) {
  for (const auto& [path, text] : files) write(path, text);
}

void TempDirContent::write(const std::string& relative, const std::string& text) const {
  const auto file = dir_.path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace sk::test
