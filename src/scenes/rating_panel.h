#pragma once
// The rate-the-game panel the gameplay scenes offer while "RateUs" reads "No".
#include <string>

#include "platform/runtime/component.h"

namespace sk {

class RatingPanel : public Component {
 public:
  static constexpr const char* kTypeName = "RatingPanel";
  static constexpr float kHideAfterRateSeconds = 0.1f;

  /// The game's own store page, from the settings.
  std::string url;

  /// The rate button: "RateUs" becomes "Yes" before the page opens, and the panel goes a
  /// moment later.
  void rate_now();
  /// The cancel button: the panel goes at once and may be offered again.
  void decline_rating();
  /// Hides the panel's own object.
  void hide_panel();

  void awake() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
