#pragma once
// A data or config folder for the fuzzers: emptied before each input, which goes in as the one
// file the game reads there. Whatever the game writes or sets aside is gone by the next input.
#include <filesystem>
#include <string_view>

namespace sk::fuzz {

/// A fresh folder under the temporary folder, removed with what it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The folder, made once per process under the temporary folder; removed when it ends.
const std::filesystem::path& scratch_folder();

/// Empties the folder and writes `bytes` as `<folder>/<name>`; the file's path.
std::filesystem::path write_alone(std::string_view name, std::string_view bytes);

/// True when `file` names a place inside the folder (its own path, not through `..`).
bool lies_inside(const std::filesystem::path& file);

}  // namespace sk::fuzz
