#pragma once
// A full-screen ad put on the screen by the local ad network as the server's would be: the
// network gets ready, fills a load and shows it, whatever the game itself asked for.
#include <functional>

#include "platform/services/local_ad_network.h"

namespace sk::test {

/// Up to a few seconds of `run` until the ad of `kind` is shown; whether it came.
inline bool put_up_an_ad(LocalAdNetwork& ads, FullScreenAdKind kind,
                         const std::function<bool(const std::function<bool()>&, double)>& run) {
  ads.initialize({});
  if (!run([&] { return ads.initialized(); }, 5.0)) return false;
  AdId loaded;
  ads.load(kind, "test-unit", [&](const AdLoadResult& result) { loaded = result.ad; });
  if (!run([&] { return static_cast<bool>(loaded); }, 5.0)) return false;
  ads.show(loaded, {});
  return run([&] { return ads.showing().has_value(); }, 1.0);
}

}  // namespace sk::test
