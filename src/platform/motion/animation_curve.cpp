/*
 * Stores keyframes sorted by time and interpolates between them with cubic Hermite segments. Every
 * key enters through add_key, which keeps times finite and distinct; evaluate depends on that for
 * its binary search and for dividing by the gap between neighbours.
 */
#include "platform/motion/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace sk {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  // Keys may come in any order; of two at the same time, the first one stays.
  for (const Keyframe& key : keys) add_key(key);
}

AnimationCurve AnimationCurve::linear(float start_time, float start_value, float end_time,
                                      float end_value) {
  const float span = end_time - start_time;
  // From (0, 0) to (2, 10) the slope is 5. With equal times the slope is 0 and add_key drops the
  // second key, leaving a constant curve.
  const float slope = span != 0.0f ? (end_value - start_value) / span : 0.0f;
  return AnimationCurve(
      {{start_time, start_value, 0.0f, slope}, {end_time, end_value, slope, 0.0f}});
}

AnimationCurve AnimationCurve::ease_in_out(float start_time, float start_value, float end_time,
                                           float end_value) {
  return AnimationCurve({{start_time, start_value, 0.0f, 0.0f}, {end_time, end_value, 0.0f, 0.0f}});
}

int AnimationCurve::add_key(Keyframe key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
    Log::warning(
        fmt::format("animation curve: key at time {} with value {} dropped, both must be "
                    "finite numbers",
                    key.time, key.value));
    return -1;
  }
  // Finds the first key not earlier than the new one: both the place to insert and the only key
  // that could share its time.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    Log::warning(fmt::format("animation curve: second key at time {} dropped", key.time));
    return -1;
  }
  const auto inserted = keys_.insert(at, key);
  // Inserting ahead of existing keys moves their indices up by one.
  return static_cast<int>(inserted - keys_.begin());
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;

  // The returns above leave time strictly between the first and last key, so both neighbours
  // exist. A time exactly on a key makes that key k0, with s = 0.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  // An infinite tangent makes a step: the left value holds until the next key, and the formula
  // below never multiplies by infinity.
  if (!std::isfinite(k0.out_tangent) || !std::isfinite(k1.in_tangent)) return k0.value;

  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. For the
  // line from (0, 0) to (2, 10) at time 1, the terms are 0 + 1.25 + 5 - 1.25 = 5.
  return h00 * k0.value + h10 * span * k0.out_tangent + h01 * k1.value + h11 * span * k1.in_tangent;
}

}  // namespace sk
