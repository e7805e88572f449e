/*
 * Feeds each regular file's relative path and then its contents to one `StateHasher`, in sorted
 * path order, so the folder's own location does not enter the hash.
 */
#include "platform/replay/folder_hash.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/replay/state_hash.h"

namespace sk {

std::uint64_t hash_folder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
  // The directory's own order differs between file systems.
  std::sort(files.begin(), files.end());
  StateHasher h;
  std::vector<char> buffer(1 << 16);
  for (const std::string& file : files) {
    h.text(file);
    std::ifstream in(folder / file, std::ios::binary);
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      // The last read is usually short, so `gcount` sets the length: a file of 70000 bytes goes in
      // as 65536 and then 4464.
      h.bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
  }
  return h.value();
}

}  // namespace sk
