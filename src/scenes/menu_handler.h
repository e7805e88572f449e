#pragma once
// The second menu ("MenuManager"): play goes straight to its own electronics shop, with the
// exit and settings panels of the main menu and no mode choice, rewards or ads.
#include "scenes/menu_panels.h"

namespace sk {

class MenuHandler : public MenuPanels {
 public:
  static constexpr const char* kTypeName = "MenuHandler";

  /// The loading screen to "GpHandler".
  void PLayGame();
  /// This menu has no pages to open: its rate, more-games and privacy buttons do nothing.
  void RateUs();
  void MoreGames();
  void PrivcyPolicy();

  void visit(FieldVisitor& v) override;
};

}  // namespace sk
