#pragma once
// A smooth route through waypoints, measured by distance travelled along it.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace sk {

/// A centripetal Catmull-Rom curve through every waypoint, in order. Centripetal knots keep the
/// curve from looping or overshooting at sharp turns and uneven waypoint spacing, which a
/// customer's route through narrow aisles needs. An arc-length table maps distance along the
/// curve to a point on it, so moving by equal distances moves at constant speed.
///
/// An open path runs from the first waypoint to the last; its ends are extended by mirroring the
/// neighbouring waypoint. A closed path also runs from the last waypoint back to the first.
/// Zero waypoints make an empty path; one waypoint makes a path of length 0 at that point.
class SplinePath {
 public:
  SplinePath() = default;
  explicit SplinePath(std::vector<glm::vec3> waypoints, bool closed = false);

  const std::vector<glm::vec3>& waypoints() const { return waypoints_; }
  std::size_t waypoint_count() const { return waypoints_.size(); }
  bool empty() const { return waypoints_.empty(); }
  bool closed() const { return closed_; }

  /// Length of the whole curve in world units (for a closed path, including the way back).
  float length() const { return table_.empty() ? 0.0f : table_.back(); }
  /// Distance along the curve at which waypoint `index` lies; `index` must be in range.
  float waypoint_distance(std::size_t index) const;

  /// The point `distance` along the curve, clamped to [0, length()]. Origin for an empty path.
  glm::vec3 position_at(float distance) const;
  /// Unit direction of travel at `distance` (clamped as above); the zero vector where the curve
  /// has no direction (an empty or zero-length path).
  glm::vec3 direction_at(float distance) const;

  struct Point {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
  };
  /// position_at and direction_at of one `distance` together, for the price of one.
  Point point_at(float distance) const;

 private:
  /// One piece between two waypoints as a cubic a*u^3 + b*u^2 + c*u + d, u in [0, 1].
  struct Segment {
    glm::vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};
    glm::vec3 at(float u) const { return ((a * u + b) * u + c) * u + d; }
    glm::vec3 derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
  };
  struct Location {
    std::size_t segment;
    float u;
  };

  void build_segments();
  void build_table();
  Location locate(float distance) const;
  /// direction_at, `at` being where `distance` lies.
  glm::vec3 direction_at(const Location& at, float distance) const;

  std::vector<glm::vec3> waypoints_;
  bool closed_ = false;
  std::vector<Segment> segments_;
  /// Cumulative chord length at each of kSamplesPerSegment steps of every segment.
  std::vector<float> table_;
};

}  // namespace sk
