// A settings.json of any bytes in the config folder, read as the window reads it at start: a
// bad file is kept aside with a message and every setting is in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/desktop/settings.h"
#include "fuzz_folder.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sk::fuzz::write_alone("settings.json",
                        std::string_view(reinterpret_cast<const char*>(data), size));
  sk::LogCapture quiet;
  const sk::desktop::SettingsLoad load = sk::desktop::load_settings(sk::fuzz::scratch_folder());
  const sk::desktop::Settings& s = load.settings;
  if (!(s.master_volume >= 0.0f && s.master_volume <= 1.0f) ||
      !(s.field_of_view >= 40.0f && s.field_of_view <= 100.0f) ||
      !(s.look_sensitivity >= 0.1f && s.look_sensitivity <= 5.0f))
    std::abort();
  return 0;
}
