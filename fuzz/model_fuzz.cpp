// A model file of the content, of any bytes, read as the window reads it on first use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/desktop/models.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = sk::fuzz::write_alone(
      "model.json", std::string_view(reinterpret_cast<const char*>(data), size));
  (void)sk::desktop::read_model(file);
  return 0;
}
