#include "host/render/Primitives.h"

#include <cmath>

namespace ly {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

// Adds a triangle whose face points along `outward`.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  Vec3 n = glm::cross(m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
  // The right-hand normal points out; seen through our left-handed view that face is clockwise.
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t addVertex(MeshData& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A quad a-b-c-d in order around its edge.
void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
  addTriangle(m, a, b, c, outward);
  addTriangle(m, a, c, d, outward);
}

MeshData box() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.f, 1.f}) {
      Vec3 n(0.f);
      n[axis] = sign;
      Vec3 u(0.f), v(0.f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      Vec3 c = n * 0.5f;
      uint32_t a = addVertex(m, c - u - v, n), b = addVertex(m, c + u - v, n), d = addVertex(m, c + u + v, n),
               e = addVertex(m, c - u + v, n);
      addQuad(m, a, b, d, e, n);
    }
  return m;
}

MeshData plane() {
  MeshData m;
  Vec3 n = kUp;
  uint32_t a = addVertex(m, {-0.5f, 0.f, -0.5f}, n), b = addVertex(m, {0.5f, 0.f, -0.5f}, n),
           c = addVertex(m, {0.5f, 0.f, 0.5f}, n), d = addVertex(m, {-0.5f, 0.f, 0.5f}, n);
  addQuad(m, a, b, c, d, n);
  return m;
}

Vec3 ring(int i, float radius, float y) {
  float a = 2.f * kPi * static_cast<float>(i) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void addDisc(MeshData& m, float y, float radius, Vec3 n) {
  uint32_t centre = addVertex(m, {0.f, y, 0.f}, n);
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < kSegments; ++i) addVertex(m, ring(i, radius, y), n);
  for (int i = 0; i < kSegments; ++i)
    addTriangle(m, centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % kSegments), n);
}

MeshData cylinder() {
  MeshData m;
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < kSegments; ++i) {
    Vec3 n = glm::normalize(ring(i, 1.f, 0.f));
    addVertex(m, ring(i, 0.5f, -0.5f), n);
    addVertex(m, ring(i, 0.5f, 0.5f), n);
  }
  for (int i = 0; i < kSegments; ++i) {
    uint32_t a = first + 2 * static_cast<uint32_t>(i), b = first + 2 * static_cast<uint32_t>((i + 1) % kSegments);
    Vec3 out = ring(i, 1.f, 0.f) + ring((i + 1) % kSegments, 1.f, 0.f);
    addQuad(m, a, b, b + 1, a + 1, out);
  }
  addDisc(m, 0.5f, 0.5f, kUp);
  addDisc(m, -0.5f, 0.5f, -kUp);
  return m;
}

MeshData cone() {
  MeshData m;
  // The side's normal leans up by the slope: radius 0.5 over a height of 1.
  const float slope = 0.5f;
  for (int i = 0; i < kSegments; ++i) {
    Vec3 a = ring(i, 0.5f, -0.5f), b = ring((i + 1) % kSegments, 0.5f, -0.5f);
    Vec3 mid = ring(i, 1.f, 0.f) + ring((i + 1) % kSegments, 1.f, 0.f);
    Vec3 tipNormal = glm::normalize(Vec3(mid.x, slope * glm::length(mid), mid.z));
    uint32_t va = addVertex(m, a, glm::normalize(Vec3(ring(i, 1.f, 0.f).x, slope, ring(i, 1.f, 0.f).z)));
    uint32_t vb = addVertex(m, b, glm::normalize(Vec3(ring((i + 1) % kSegments, 1.f, 0.f).x, slope,
                                                      ring((i + 1) % kSegments, 1.f, 0.f).z)));
    uint32_t tip = addVertex(m, {0.f, 0.5f, 0.f}, tipNormal);
    addTriangle(m, va, vb, tip, tipNormal);
  }
  addDisc(m, -0.5f, 0.5f, -kUp);
  return m;
}

// A sphere whose two halves are pulled `halfGap` up and down, with a straight band between: the
// capsule. With no gap it is a sphere.
MeshData roundBody(float radius, float halfGap) {
  MeshData m;
  const int rings = 16;
  struct Ring {
    float phi;  // 0 at the top pole
    float offset;
  };
  std::vector<Ring> ringList;
  for (int r = 0; r <= rings / 2; ++r) ringList.push_back({kPi * static_cast<float>(r) / rings, halfGap});
  for (int r = halfGap > 0.f ? rings / 2 : rings / 2 + 1; r <= rings; ++r)
    ringList.push_back({kPi * static_cast<float>(r) / rings, -halfGap});
  for (const Ring& ring : ringList)
    for (int i = 0; i <= kSegments; ++i) {
      float a = 2.f * kPi * static_cast<float>(i) / kSegments;
      Vec3 n(std::cos(a) * std::sin(ring.phi), std::cos(ring.phi), std::sin(a) * std::sin(ring.phi));
      addVertex(m, n * radius + Vec3(0.f, ring.offset, 0.f), n);
    }
  const uint32_t perRing = kSegments + 1;
  for (uint32_t r = 0; r + 1 < ringList.size(); ++r)
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSegments); ++i) {
      uint32_t a = r * perRing + i, b = a + 1, c = a + perRing, d = c + 1;
      Vec3 out = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal;
      // The poles' rings collapse to a point: one triangle per quad there.
      if (glm::distance(m.vertices[a].position, m.vertices[b].position) > 1e-6f) addTriangle(m, a, b, d, out);
      if (glm::distance(m.vertices[c].position, m.vertices[d].position) > 1e-6f) addTriangle(m, a, d, c, out);
    }
  return m;
}
}  // namespace

MeshData makePrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return box();
    case PrimitiveShape::Plane: return plane();
    case PrimitiveShape::Cylinder: return cylinder();
    case PrimitiveShape::Cone: return cone();
    case PrimitiveShape::Sphere: return roundBody(0.5f, 0.f);
    case PrimitiveShape::Capsule: return roundBody(0.5f, 0.5f);
  }
  return box();
}

}  // namespace ly
