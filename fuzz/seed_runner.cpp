// A fuzz target without libFuzzer: runs each seed given (a file, or every file of a folder)
// through the target once, so the test builds check that no seed crashes or trips a check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> seeds_in(const std::filesystem::path& given) {
  std::vector<std::filesystem::path> seeds;
  if (std::filesystem::is_directory(given)) {
    for (const auto& entry : std::filesystem::directory_iterator(given))
      if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
  } else {
    seeds.push_back(given);
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  int run = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& seed : seeds_in(argv[i])) {
      std::ifstream file(seed, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", seed.c_str());
        return 2;
      }
      const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++run;
    }
  }
  if (run == 0) {
    std::fprintf(stderr, "no seeds given\n");
    return 2;
  }
  std::printf("%d seeds run\n", run);
  return 0;
}
