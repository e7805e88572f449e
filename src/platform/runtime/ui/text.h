#pragma once
#include <string>

#include "platform/runtime/component.h"

namespace sk {

/// A UI text of the heads-up display or a panel.
class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  std::string text;
  void visit(FieldVisitor& v) override { v("text", text); }
};

/// A text label placed in the world (a shelf's price tag), with its own colour.
class WorldLabel : public Component {
 public:
  static constexpr const char* kTypeName = "WorldLabel";
  std::string text;
  Color color;
  void visit(FieldVisitor& v) override {
    v("text", text);
    v("color", color);
  }
};

}  // namespace sk
