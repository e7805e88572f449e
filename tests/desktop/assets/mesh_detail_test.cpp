// The round shapes' coarser cuts: each a sound mesh with fewer triangles, used only where the
// outline still keeps within a pixel of the true curve.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "app/desktop/meshes.h"

namespace sk::desktop {
namespace {

constexpr Shape kRound[] = {Shape::sphere, Shape::cylinder, Shape::capsule, Shape::cone};
constexpr Detail kDetailsInOrder[] = {Detail::fine, Detail::medium, Detail::coarse};

std::size_t triangles(Shape shape, Detail detail) {
  return build_mesh(shape, detail).indices.size() / 3;
}

TEST(MeshDetail, EveryCutIsASoundMeshAndCoarserHasFewerTriangles) {
  for (const Shape shape : kRound) {
    for (const Detail detail : kDetailsInOrder) {
      const MeshData m = build_mesh(shape, detail);
      ASSERT_EQ(m.indices.size() % 3, 0u);
      for (const std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
      for (const Vertex& v : m.vertices) {
        // Within the unit box every shape is drawn in, normals of unit length.
        EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      }
    }
    EXPECT_GT(triangles(shape, Detail::fine), triangles(shape, Detail::medium));
    EXPECT_GT(triangles(shape, Detail::medium), triangles(shape, Detail::coarse));
  }
  // The flat shapes have one cut.
  EXPECT_EQ(triangles(Shape::cube, Detail::coarse), triangles(Shape::cube, Detail::fine));
  EXPECT_EQ(triangles(Shape::plane, Detail::coarse), triangles(Shape::plane, Detail::fine));
}

// Round the sphere's equator, and from pole to pole, how far the cut strays from the circle
// at a sphere `pixels` across.
double outline_error(Detail detail, double pixels) {
  std::set<std::tuple<float, float>> equator;
  std::set<float> rings;
  for (const Vertex& v : build_mesh(Shape::sphere, detail).vertices) {
    if (std::abs(v.position.y) < 1e-6f) equator.insert({v.position.x, v.position.z});
    rings.insert(v.position.y);
  }
  const double segments = static_cast<double>(equator.size());
  const double steps = static_cast<double>(rings.size() - 1);  // rings, poles included
  const double across = std::max(1.0 - std::cos(glm::pi<double>() / segments),
                                 1.0 - std::cos(glm::pi<double>() / (2.0 * steps)));
  return pixels * 0.5 * across;
}

TEST(MeshDetail, ACoarserCutIsChosenOnlyWhereItsOutlineKeepsWithinAPixel) {
  const struct {
    float pixels;
    Detail detail;
  } cases[] = {{1.0f, Detail::coarse},  {15.9f, Detail::coarse}, {16.0f, Detail::medium},
               {39.9f, Detail::medium}, {40.0f, Detail::fine},   {600.0f, Detail::fine}};
  for (const auto& c : cases) {
    EXPECT_EQ(detail_for(c.pixels), c.detail) << c.pixels;
    if (c.detail != Detail::fine) {
      EXPECT_LT(outline_error(c.detail, c.pixels), 1.0) << c.pixels;
    }
  }
}

}  // namespace
}  // namespace sk::desktop
