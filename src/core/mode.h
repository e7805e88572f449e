#pragma once
// The two modes of the game and what differs between them.
#include <array>
#include <string_view>

namespace sk {

/// Grocery supermarket or electronics shop. Every gameplay role is one class template over
/// this, instantiated once per mode.
enum class Mode { grocery, electronics };

/// `MainMenuManager::current_mode`: 0 is the electronics mode, any other value the grocery one.
constexpr Mode mode_from_currentmode(int current_mode) {
  return current_mode == 0 ? Mode::electronics : Mode::grocery;
}
constexpr int currentmode_of(Mode mode) {
  return mode == Mode::electronics ? 0 : 1;
}

/// Values of one mode that are data, not code.
struct ModeProfile {
  Mode mode;
  std::array<std::string_view, 3> products;  // by product index 0, 1, 2
  std::string_view gameplay_scene;
  std::string_view intro_flag_scene;  // where the first entry's intro plays
  std::string_view return_scene;      // where the gameplay scene's home exit goes
  std::string_view key_suffix;
};

inline constexpr ModeProfile kGroceryProfile{
    Mode::grocery, {"Apple", "Orange", "Pear"}, "GamePlay", "MainMenu", "MainMenu", ""};
inline constexpr ModeProfile kElectronicsProfile{Mode::electronics, {"Mouse", "Iphone", "Handfree"},
                                                 "GpHandlerElec",   "PurchaseScene",
                                                 "MainMenu",        "Elec"};

constexpr const ModeProfile& profile_of(Mode mode) {
  return mode == Mode::electronics ? kElectronicsProfile : kGroceryProfile;
}

/// Product index of `name` in `mode` (exact, case-sensitive), or -1.
constexpr int product_index(Mode mode, std::string_view name) {
  const auto& products = profile_of(mode).products;
  for (int i = 0; i < 3; ++i)
    if (products[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

}  // namespace sk
