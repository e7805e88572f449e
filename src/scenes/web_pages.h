#pragma once
// The web pages the game opens; they come from the settings, never from the code.
#include <string>

namespace sk {

/// Addresses of the pages the menus and panels open. An empty address opens nothing.
struct WebPageAddresses {
  std::string game_store_page =
      "https://play.google.com/store/apps/details?id=com.storekeeper.game";
  std::string maker_store_page = "https://play.google.com/store/apps/developer?id=Storekeeper";
  std::string privacy_policy;      // none until one is published
  std::string promoted_game_page;  // none until there is a game to promote
};

/// The addresses in use; the defaults above until the settings replace them.
const WebPageAddresses& web_page_addresses();
void set_web_page_addresses(WebPageAddresses addresses);

}  // namespace sk
