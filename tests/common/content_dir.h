#pragma once
// A throw-away content folder holding the given files, for loader tests.
#include <initializer_list>
#include <string>
#include <utility>

#include "common/temp_dir.h"

namespace sk::test {

class TempDirContent {
 public:
  /// Each pair is a path relative to the folder and the file's text.
  TempDirContent(std::initializer_list<std::pair<std::string, std::string>> files);
  const std::filesystem::path& root() const { return dir_.path(); }
  void write(const std::string& relative, const std::string& text) const;

 private:
  TempDir dir_;
};

}  // namespace sk::test
