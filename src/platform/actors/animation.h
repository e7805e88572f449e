#pragma once
// A clip player that plays a clip once: a button's hint, a sign flipping, a door.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"

namespace sk {

/// Plays one clip at a time, once, for `length` seconds. Enabling the component (or
/// activating its object) plays the default clip from its start when `play_automatically` is
/// set; disabling it stops the clip. The default clip is the first of `clips`, or an unnamed
/// one when there are none. Time runs only while the component is enabled on an active object.
class Animation : public Component {
 public:
  static constexpr const char* kTypeName = "Animation";
  std::vector<std::string> clips;
  /// Seconds each clip lasts; 0 or less ends it on its first frame.
  float length = 1.0f;
  bool play_automatically = true;

  /// Starts the default clip from its beginning.
  void play();
  /// Starts a clip of `clips` from its beginning; an unknown name is refused with a warning
  /// and whatever plays goes on.
  bool play(std::string_view clip);
  void stop() { playing_ = false; }

  bool is_playing() const { return playing_; }
  /// The clip playing, or the last one played.
  const std::string& current_clip() const { return current_; }
  /// Seconds since the current clip started.
  float time() const { return time_; }
  /// How many clips were started.
  int play_count() const { return plays_; }

  void on_enable() override;
  void on_disable() override { stop(); }
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void begin(std::string clip);

  std::string current_;
  float time_ = 0.0f;
  int plays_ = 0;
  bool playing_ = false;
};

}  // namespace sk
