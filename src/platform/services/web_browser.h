#pragma once
// Web pages the game opens in the system's browser or app store (rate the game, more games,
// the privacy policy, a promoted game). Every address is checked before it leaves the game.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

/// Where checked addresses go: the system's opener on a desktop, a record headless.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  /// Hands over an address that `web_address_refusal` accepted.
  virtual void launch(const std::string& address) = 0;
};

/// Opens nothing and keeps every address it was given, in order: the default, so tests and
/// the headless runner never start a browser.
class RecordingWebBrowser final : public WebBrowser {
 public:
  std::vector<std::string> opened;
  void launch(const std::string& address) override { opened.push_back(address); }
};

/// The process-wide browser: a `RecordingWebBrowser` until a front end installs another.
/// The reference is valid until the next `set_web_browser`.
WebBrowser& web_browser();
/// Installs `browser`; nullptr goes back to a fresh recording one. Main thread only.
void set_web_browser(std::shared_ptr<WebBrowser> browser);

/// Opens `address` through the installed browser when it is a plain web address; anything
/// else is refused with a log line that says why. True when the address was handed over.
bool open_web_page(std::string_view address);

}  // namespace sk
