// The meshes made in code: each is a closed surface inside its documented box, with every face
// wound and lit from the outside, so none shows a hole, a dark face or a face culled away.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "host/render/Primitives.h"

namespace ly {
namespace {

using Point = std::tuple<long, long, long>;

Point key(Vec3 p) { return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)}; }

TEST(Primitives, EveryShapeIsClosedInsideItsBoxAndFacesOutward) {
  struct Row {
    PrimitiveShape shape;
    Vec3 half;    // the box it fills, about the origin
    bool closed;  // the plane is one face
    bool convex;  // faces all look away from the centre
  };
  const Row rows[] = {
      {PrimitiveShape::Box, Vec3(0.5f), true, true},          {PrimitiveShape::Cylinder, Vec3(0.5f), true, true},
      {PrimitiveShape::Sphere, Vec3(0.5f), true, true},       {PrimitiveShape::Capsule, {0.5f, 1.f, 0.5f}, true, true},
      {PrimitiveShape::Plane, {0.5f, 0.f, 0.5f}, false, true}, {PrimitiveShape::Cone, Vec3(0.5f), true, true},
      {PrimitiveShape::Tyre, Vec3(0.5f), true, false},        {PrimitiveShape::BoomSection, Vec3(0.5f), true, true},
      {PrimitiveShape::HookBlock, Vec3(0.5f), true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(shapeName(r.shape));
    MeshData m = makePrimitive(r.shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], -r.half[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], r.half[axis], 1e-4f) << "axis " << axis;
    }
    // Closed: every edge, by where its ends lie, is walked once each way by the faces beside it.
    std::map<std::pair<Point, Point>, int> edges;
    int inward = 0, unlit = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const MeshVertex* v[3] = {&m.vertices[m.indices[t]], &m.vertices[m.indices[t + 1]], &m.vertices[m.indices[t + 2]]};
      for (int e = 0; e < 3; ++e) ++edges[{key(v[e]->position), key(v[(e + 1) % 3]->position)}];
      // Clockwise seen from outside in our left-handed world: the right-hand normal points out.
      Vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      Vec3 centroid = (v[0]->position + v[1]->position + v[2]->position) / 3.f;
      if (r.convex && glm::dot(face, centroid) < -1e-7f) ++inward;
      for (const MeshVertex* corner : v) unlit += glm::dot(corner->normal, face) < 0.f;
    }
    EXPECT_EQ(inward, 0) << "faces wound toward the centre";
    EXPECT_EQ(unlit, 0) << "normals against their face";
    if (!r.closed) continue;
    int open = 0;
    for (const auto& [edge, count] : edges) {
      auto back = edges.find({edge.second, edge.first});
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "edges without exactly one face each way";
  }
}

}  // namespace
}  // namespace ly
