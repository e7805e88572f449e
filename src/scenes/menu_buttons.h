#pragma once
// The second menu ("MenuManager"): play goes straight to its own electronics shop, with the
// exit and settings panels of the main menu and no mode choice, rewards or ads.
#include "scenes/menu_panels.h"

namespace sk {

class MenuButtons : public MenuPanels {
 public:
  static constexpr const char* kTypeName = "MenuButtons";

  /// The loading screen to "GpHandler".
  void play();
  /// This menu has no pages to open: its rate, more-games and privacy buttons do nothing.
  void rate_game();
  void more_games();
  void privacy_policy();

  void visit(FieldVisitor& v) override;
};

}  // namespace sk
