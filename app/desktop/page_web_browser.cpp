#include "app/desktop/page_web_browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace sk::desktop {

void PageWebBrowser::launch(const std::string& address) {
  // The address was checked as a plain web address before it came here; the new tab gets no
  // hold on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
}

}  // namespace sk::desktop
#endif
