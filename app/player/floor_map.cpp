#include "app/player/floor_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/bodies/collider.h"
#include "platform/bodies/rigidbody.h"
#include "platform/runtime/world.h"

namespace sk::player {
namespace {
// Corners are taken a little outside the widened blocks, so a walk between two of them does
// not graze either block.
constexpr float kCornerMargin = 0.1f;

void collect(World& world, GameObject& object, const GameObject* walker,
             std::vector<FloorBlock>& out) {
  if (!object.active_self() || &object == walker) return;
  for (const SlotId& id : object.component_ids()) {
    const auto* box = dynamic_cast<const BoxCollider*>(world.component(id));
    if (box == nullptr || !box->enabled() || box->is_trigger) continue;
    // What the game moves (customers, a box in hand) is walked round as it comes; boxes lying
    // on the floor are in the way like the furniture.
    if (const Rigidbody* body = box->body(); body != nullptr && body->is_kinematic()) continue;
    const Transform t = object.world_transform();
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                           (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 local = (box->center + box->size * sign) * t.scale;
      const glm::vec3 p = t.position + t.rotation * local;
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (hi.y < FloorMap::kKneeHeight || lo.y > FloorMap::kChestHeight) continue;
    const float r = FloorMap::kBodyRadius;
    out.push_back({{lo.x - r, lo.z - r}, {hi.x + r, hi.z + r}});
  }
  for (const ObjectRef& child : object.children()) collect(world, *child, walker, out);
}

/// Whether the segment a-b passes through the inside of `block` (slab test).
bool crosses(const FloorBlock& block, glm::vec2 a, glm::vec2 b) {
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (a[axis] <= block.min[axis] || a[axis] >= block.max[axis]) return false;
      continue;
    }
    float ta = (block.min[axis] - a[axis]) / d[axis];
    float tb = (block.max[axis] - a[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return t1 - t0 > 1e-5f;
}
}  // namespace

FloorMap FloorMap::of(World& world, const GameObject* walker) {
  FloorMap map;
  for (const ObjectRef& root : world.roots(world.active_scene()))
    collect(world, *root, walker, map.blocks_);
  return map;
}

int FloorMap::block_at(glm::vec2 p) const {
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].contains(p)) return static_cast<int>(i);
  return -1;
}

bool FloorMap::free(glm::vec2 p) const {
  return block_at(p) < 0;
}

bool FloorMap::clear(glm::vec2 a, glm::vec2 b, int ignore_a, int ignore_b) const {
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index == ignore_a || index == ignore_b) continue;
    if (crosses(blocks_[i], a, b)) return false;
  }
  return true;
}

std::vector<glm::vec2> FloorMap::route(glm::vec2 from, glm::vec2 to) const {
  // Blocks the walker stands in, or the goal lies in, are walked through: that is the
  // straightest way out of (or into) them.
  const int start_block = block_at(from);
  const int goal_block = block_at(to);
  if (clear(from, to, start_block, goal_block)) return {to};

  // Shortest way over the corners of the blocks (a visibility graph).
  std::vector<glm::vec2> nodes{from, to};
  for (const FloorBlock& b : blocks_) {
    const glm::vec2 lo = b.min - glm::vec2(kCornerMargin);
    const glm::vec2 hi = b.max + glm::vec2(kCornerMargin);
    for (const glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)})
      if (free(c)) nodes.push_back(c);
  }
  const std::size_t n = nodes.size();
  auto ignoring = [&](std::size_t i) { return i == 0 ? start_block : (i == 1 ? goal_block : -1); };
  std::vector<float> dist(n, std::numeric_limits<float>::max());
  std::vector<std::size_t> previous(n, n);
  std::vector<bool> done(n, false);
  dist[0] = 0.0f;
  for (std::size_t round = 0; round < n; ++round) {
    std::size_t u = n;
    for (std::size_t i = 0; i < n; ++i)
      if (!done[i] && dist[i] < std::numeric_limits<float>::max() && (u == n || dist[i] < dist[u]))
        u = i;
    if (u == n || u == 1) break;
    done[u] = true;
    for (std::size_t v = 0; v < n; ++v) {
      if (done[v] || v == u) continue;
      const float step = glm::distance(nodes[u], nodes[v]);
      if (dist[u] + step >= dist[v]) continue;
      if (!clear(nodes[u], nodes[v], ignoring(u), ignoring(v))) continue;
      dist[v] = dist[u] + step;
      previous[v] = u;
    }
  }
  if (previous[1] == n) return {to};  // no way round: straight, as a last resort
  std::vector<glm::vec2> path;
  for (std::size_t at = 1; at != 0; at = previous[at]) path.push_back(nodes[at]);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace sk::player
