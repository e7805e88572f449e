#include "platform/motion/spline_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

namespace sk {
namespace {
// Enough samples that the chord table is within a fraction of a percent of the true length
// for the bends of a shop route.
constexpr std::size_t kSamplesPerSegment = 32;
// Knot spacing floor, so repeated waypoints do not divide by zero.
constexpr float kMinKnotSpacing = 1e-4f;
constexpr float kSameSpot = 1e-6f;

float knot_spacing(glm::vec3 from, glm::vec3 to) {
  return std::max(std::sqrt(glm::length(to - from)), kMinKnotSpacing);
}
}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> waypoints, bool closed)
    : waypoints_(std::move(waypoints)), closed_(closed) {
  build_segments();
  build_table();
}

void SplinePath::build_segments() {
  const std::size_t n = waypoints_.size();
  if (n < 2) return;
  const std::size_t count = closed_ ? n : n - 1;
  segments_.reserve(count);
  // Point i of the extended sequence: wrapped when closed, mirrored past the ends when open.
  auto point = [&](std::ptrdiff_t i) -> glm::vec3 {
    const auto size = static_cast<std::ptrdiff_t>(n);
    if (closed_) return waypoints_[static_cast<std::size_t>(((i % size) + size) % size)];
    if (i < 0) return 2.0f * waypoints_[0] - waypoints_[1];
    if (i >= size) return 2.0f * waypoints_[n - 1] - waypoints_[n - 2];
    return waypoints_[static_cast<std::size_t>(i)];
  };
  for (std::size_t s = 0; s < count; ++s) {
    const auto i = static_cast<std::ptrdiff_t>(s);
    const glm::vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    Segment segment;
    segment.d = p1;
    if (glm::length(p2 - p1) > kSameSpot) {
      // Catmull-Rom tangents for non-uniform knots, in the segment's own parameter.
      const float t01 = knot_spacing(p0, p1), t12 = knot_spacing(p1, p2),
                  t23 = knot_spacing(p2, p3);
      glm::vec3 m1 = (p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12;
      glm::vec3 m2 = (p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23;
      m1 *= t12;
      m2 *= t12;
      segment.a = 2.0f * p1 - 2.0f * p2 + m1 + m2;
      segment.b = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
      segment.c = m1;
    }
    segments_.push_back(segment);
  }
}

void SplinePath::build_table() {
  if (waypoints_.empty()) return;
  table_.reserve(segments_.size() * kSamplesPerSegment + 1);
  table_.push_back(0.0f);
  float total = 0.0f;
  for (const Segment& segment : segments_) {
    glm::vec3 previous = segment.at(0.0f);
    for (std::size_t k = 1; k <= kSamplesPerSegment; ++k) {
      const glm::vec3 next =
          segment.at(static_cast<float>(k) / static_cast<float>(kSamplesPerSegment));
      total += glm::length(next - previous);
      table_.push_back(total);
      previous = next;
    }
  }
}

float SplinePath::waypoint_distance(std::size_t index) const {
  assert(index < waypoints_.size() && "waypoint index out of range: check waypoint_count()");
  return table_[index * kSamplesPerSegment];
}

SplinePath::Location SplinePath::locate(float distance) const {
  assert(!segments_.empty());
  const float d = std::clamp(distance, 0.0f, length());
  // First sample beyond d; the sample before it starts the chord that holds d.
  const auto beyond = std::upper_bound(table_.begin(), table_.end(), d);
  std::size_t sample =
      beyond == table_.begin() ? 0 : static_cast<std::size_t>(beyond - table_.begin()) - 1;
  sample = std::min(sample, table_.size() - 2);
  const float chord = table_[sample + 1] - table_[sample];
  const float fraction = chord > 0.0f ? std::clamp((d - table_[sample]) / chord, 0.0f, 1.0f) : 0.0f;
  const std::size_t segment = sample / kSamplesPerSegment;
  const float u0 =
      static_cast<float>(sample % kSamplesPerSegment) / static_cast<float>(kSamplesPerSegment);
  float u = u0 + fraction / static_cast<float>(kSamplesPerSegment);
  // The curve's pace varies inside a sample, so the linear guess can be a few percent off;
  // Newton steps on the chord from the sample's start make equal distances equal again.
  const Segment& piece = segments_[segment];
  const glm::vec3 sample_start = piece.at(u0);
  const float wanted = d - table_[sample];
  for (int i = 0; i < 2; ++i) {
    const float pace = glm::length(piece.derivative(u));
    if (!(pace > kSameSpot)) break;
    u += (wanted - glm::length(piece.at(u) - sample_start)) / pace;
  }
  const float u1 = u0 + 1.0f / static_cast<float>(kSamplesPerSegment);
  return {segment, std::clamp(u, u0, u1)};
}

glm::vec3 SplinePath::position_at(float distance) const {
  if (waypoints_.empty()) return glm::vec3(0.0f);
  if (segments_.empty()) return waypoints_.front();
  const Location at = locate(distance);
  return segments_[at.segment].at(at.u);
}

glm::vec3 SplinePath::direction_at(float distance) const {
  if (segments_.empty() || length() <= 0.0f) return glm::vec3(0.0f);
  return direction_at(locate(distance), distance);
}

SplinePath::Point SplinePath::point_at(float distance) const {
  if (waypoints_.empty()) return {};
  if (segments_.empty()) return {waypoints_.front(), glm::vec3(0.0f)};
  const Location at = locate(distance);
  Point point{segments_[at.segment].at(at.u), glm::vec3(0.0f)};
  if (length() > 0.0f) point.direction = direction_at(at, distance);
  return point;
}

glm::vec3 SplinePath::direction_at(const Location& at, float distance) const {
  glm::vec3 direction = segments_[at.segment].derivative(at.u);
  if (glm::length(direction) <= kSameSpot) {
    // A resting spot of the curve (repeated waypoints): take the chord across it instead.
    constexpr float kProbe = 1e-3f;
    direction = position_at(distance + kProbe) - position_at(distance - kProbe);
    if (glm::length(direction) <= kSameSpot) return glm::vec3(0.0f);
  }
  return glm::normalize(direction);
}

}  // namespace sk
