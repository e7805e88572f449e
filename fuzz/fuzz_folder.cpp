/*
 * Keeps the fuzzers' files in one scratch folder, built on the first call to scratch_folder and
 * used by both write_alone and lies_inside, so the two agree on its path.
 */
#include "fuzz_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace sk::fuzz {
TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "storekeeper-fuzz-XXXXXX");
  // mkdtemp fills in the X's in place, so the pattern must be a writable buffer and holds the real
  // folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& scratch_folder() {
  static const TemporaryFolder folder;
  return folder.path();
}

std::filesystem::path write_alone(std::string_view name, std::string_view bytes) {
  const std::filesystem::path& folder = scratch_folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) std::abort();
  return file;
}

bool lies_inside(const std::filesystem::path& file) {
  const std::filesystem::path relative = file.lexically_relative(scratch_folder());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

}  // namespace sk::fuzz
