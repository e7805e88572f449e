#pragma once
// A value that changes over time, drawn as keyframes with tangents.
#include <vector>

namespace sk {

/// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent holds
/// the value flat until the next key, as the engines' stepped keys do.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float in_tangent = 0.0f;
  float out_tangent = 0.0f;
  bool operator==(const Keyframe&) const = default;
};

/// Keyframes sampled with cubic Hermite interpolation between neighbouring keys (the engines'
/// standard), using the left key's out tangent and the right key's in tangent. Before the
/// first key it gives the first key's value and after the last the last key's; a curve without
/// keys gives 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys are sorted by time. A key with a time or value that is not finite, or a second key
  /// at a time already taken, is dropped with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (start_time, start_value) to (end_time, end_value).
  static AnimationCurve linear(float start_time, float start_value, float end_time,
                               float end_value);
  /// An S-curve between the two points: flat at both ends.
  static AnimationCurve ease_in_out(float start_time, float start_value, float end_time,
                                    float end_value);

  /// Adds a key and returns its index, or -1 (with a warning) when it is refused as above.
  int add_key(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  /// The curve's value at `time`.
  float evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace sk
