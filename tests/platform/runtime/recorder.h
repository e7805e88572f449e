#pragma once
// A component that writes each callback it gets to a shared journal, so tests can read the
// order of a lifecycle as a list of "object:event" lines.
#include <string>
#include <vector>

#include "platform/runtime/world.h"

namespace sk::test {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  std::string label;  // defaults to the object's name
  ObjectRef other;
  Ref<Recorder> peer;
  std::vector<ObjectRef> list;
  int count = 0;

  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    if (log_updates) note("update");
  }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void visit(FieldVisitor& v) override {
    v("label", label);
    v("other", other);
    v("peer", peer);
    v("list", list);
    v("count", count);
    v.method("Ping", [this] { note("ping"); });
    v.method_with<int>("Add", [this](int n) { count += n; });
  }
  bool log_updates = false;

 private:
  void note(const char* event) {
    journal().push_back((label.empty() ? game_object().name() : label) + ":" + event);
  }
};

}  // namespace sk::test
