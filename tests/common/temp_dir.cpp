/*
 * Creates a uniquely named directory and deletes it on destruction.
 */
#include "common/temp_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace sk::test {

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "storekeeper-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category());
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // With an error_code a failed removal is dropped instead of thrown.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace sk::test
