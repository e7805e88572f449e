#pragma once
// The ad unit identifiers, one per kind; they come from the settings, never from the code.
#include <string>

namespace sk {

/// Empty until the settings fill them; a kind whose id is empty is never requested.
struct AdUnitIds {
  std::string app_open;
  std::string banner;  // shared by the left, smart and center banners
  std::string native_banner;
  std::string interstitial;
  std::string rewarded_interstitial;
  std::string rewarded;
};

}  // namespace sk
