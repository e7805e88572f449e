/*
 * Keeps one program-wide set of page addresses, built with its defaults on first use and replaced
 * whole by the setter.
 */
#include "scenes/web_pages.h"

#include <utility>

namespace sk {
namespace {
WebPageAddresses& current() {
  static WebPageAddresses addresses;
  return addresses;
}
}  // namespace

const WebPageAddresses& web_page_addresses() {
  return current();
}

void set_web_page_addresses(WebPageAddresses addresses) {
  current() = std::move(addresses);
}

}  // namespace sk
