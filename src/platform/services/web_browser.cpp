/*
 * Passes an address to the installed browser only after web_address_refusal has accepted it. The
 * browser sits in one shared slot, and each fallback to the default starts a new recorder with an
 * empty list.
 */
#include "platform/services/web_browser.h"

#include <fmt/format.h>

#include "platform/services/log.h"
#include "platform/services/web_address.h"

namespace sk {
namespace {
std::shared_ptr<WebBrowser>& installed() {
  static std::shared_ptr<WebBrowser> browser = std::make_shared<RecordingWebBrowser>();
  return browser;
}
}  // namespace

WebBrowser& web_browser() {
  return *installed();
}

void set_web_browser(std::shared_ptr<WebBrowser> browser) {
  installed() = browser ? std::move(browser) : std::make_shared<RecordingWebBrowser>();
}

bool open_web_page(std::string_view address) {
  if (const auto refusal = web_address_refusal(address)) {
    Log::warning(fmt::format("web page '{}' not opened: {}", printable_address(address), *refusal));
    return false;
  }
  web_browser().launch(std::string(address));
  // Says only that launch was called: launch returns nothing, so a browser that fails to start
  // goes unnoticed here.
  return true;
}

}  // namespace sk
