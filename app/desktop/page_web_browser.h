#pragma once
// In the browser the game's pages (rate the game, more games, the privacy policy) open in a
// new tab beside the game, which plays on.
#include <string>

#include "platform/services/web_browser.h"

namespace sk::desktop {

class PageWebBrowser final : public WebBrowser {
 public:
  void launch(const std::string& address) override;
};

}  // namespace sk::desktop
