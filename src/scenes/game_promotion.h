#pragma once
// A button that promotes another game, shown only while the remote promotion switch is on.
#include <string>

#include "platform/runtime/component.h"

namespace sk {

class GamePromotion : public Component {
 public:
  static constexpr const char* kTypeName = "GamePromotion";

  /// The promoted game's store page, from the settings.
  std::string url;

  /// The button: opens the promoted game's page.
  void open_promotion();

  void awake() override;
  /// Stays only while `AdManager::promo_enabled` is on; otherwise hides itself until its
  /// object is enabled again.
  void on_enable() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
