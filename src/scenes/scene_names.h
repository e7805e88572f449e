#pragma once
// Names of the scenes the menus and intros load; the gameplay scenes are in the mode profiles.

namespace sk {

/// The game's first scene.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
/// The electronics intro, played until it has been completed once.
inline constexpr const char* kPurchaseScene = "PurchaseScene";
/// The second entry route into the electronics shop: its menu and its gameplay scene.
inline constexpr const char* kMenuManagerScene = "MenuManager";
inline constexpr const char* kGpHandlerScene = "GpHandler";

}  // namespace sk
