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

// 2D outward normal of the edge a→b of a loop wound counter-clockwise.
Vec2 edgeOutward(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  return glm::normalize(Vec2(d.y, -d.x));
}

// Adds the face a-b-c-d with its own flat normal, skipping the triangles a collapsed edge leaves
// without area (where a tread step meets the fixed sidewall).
void addFlatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  auto triangle = [&](Vec3 p, Vec3 q, Vec3 r) {
    Vec3 n = glm::cross(q - p, r - p);
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(glm::dot(n, outward) < 0.f ? -n : n);
    addTriangle(m, addVertex(m, p, n), addVertex(m, q, n), addVertex(m, r, n), outward);
  };
  triangle(a, b, c);
  triangle(a, c, d);
}

// A loop in the XY plane (counter-clockwise, around the origin) pulled along Z from -0.5 to 0.5.
MeshData prism(const std::vector<Vec2>& loop) {
  MeshData m;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = loop[i], b = loop[(i + 1) % n];
    Vec2 out = edgeOutward(a, b);
    addFlatQuad(m, {a, -0.5f}, {b, -0.5f}, {b, 0.5f}, {a, 0.5f}, Vec3(out, 0.f));
  }
  for (float z : {-0.5f, 0.5f}) {
    Vec3 normal(0.f, 0.f, z > 0.f ? 1.f : -1.f);
    uint32_t centre = addVertex(m, {0.f, 0.f, z}, normal);
    for (size_t i = 0; i < n; ++i) {
      uint32_t a = addVertex(m, {loop[i], z}, normal), b = addVertex(m, {loop[(i + 1) % n], z}, normal);
      addTriangle(m, centre, a, b, normal);
    }
  }
  return m;
}

// A telescopic boom section along Z: flat top with chamfered edges, straight webs, and the rounded
// belly that carries the load.
MeshData boomSection() {
  return prism({{0.5f, 0.38f}, {0.42f, 0.5f}, {-0.42f, 0.5f}, {-0.5f, 0.38f}, {-0.5f, -0.1f}, {-0.4f, -0.34f},
                {-0.22f, -0.47f}, {0.f, -0.5f}, {0.22f, -0.47f}, {0.4f, -0.34f}, {0.5f, -0.1f}});
}

// A hook block's side plates, in the XY plane: round over the sheaves, narrowing to the hook's neck.
MeshData hookBlock() {
  std::vector<Vec2> loop;
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * static_cast<float>(i) / 8.f;
    loop.push_back({std::cos(a) * 0.5f, 0.05f + std::sin(a) * 0.45f});
  }
  loop.insert(loop.end(), {{-0.46f, -0.28f}, {-0.16f, -0.5f}, {0.16f, -0.5f}, {0.46f, -0.28f}});
  return prism(loop);
}

// A tyre standing along Y like the cylinder: an open bore for the rim, flat sidewalls, rounded
// shoulders and tread blocks standing proud of the grooves between them.
MeshData tyre() {
  constexpr int kBlocks = 20;
  constexpr float kBlockShare = 0.55f, kGroove = 0.035f, kBore = 0.3f;
  // Around the tyre: at each block's edges the tread radius steps, two samples at one angle.
  struct Sample {
    float angle, tread;
  };
  std::vector<Sample> samples;
  for (int b = 0; b < kBlocks; ++b) {
    float a0 = 2.f * kPi * static_cast<float>(b) / kBlocks, a1 = a0 + 2.f * kPi * kBlockShare / kBlocks;
    samples.insert(samples.end(), {{a0, 0.5f - kGroove}, {a0, 0.5f}, {a1, 0.5f}, {a1, 0.5f - kGroove}});
  }
  // The cross-section, (radius, height), counter-clockwise seen with the axis on the left.
  auto profile = [&](float tread) {
    return std::vector<Vec2>{{kBore, -0.5f}, {0.4f, -0.5f},         {tread - 0.04f, -0.47f}, {tread, -0.4f},
                             {tread, 0.4f},  {tread - 0.04f, 0.47f}, {0.4f, 0.5f},            {kBore, 0.5f}};
  };
  MeshData m;
  const size_t count = samples.size();
  for (size_t i = 0; i < count; ++i) {
    const Sample& s0 = samples[i];
    const Sample& s1 = samples[(i + 1) % count];
    std::vector<Vec2> p0 = profile(s0.tread), p1 = profile(s1.tread);
    auto at = [](Vec2 ry, float angle) { return Vec3(std::cos(angle) * ry.x, ry.y, std::sin(angle) * ry.x); };
    const size_t n = p0.size();
    for (size_t j = 0; j < n; ++j) {
      size_t k = (j + 1) % n;
      Vec3 outward;
      if (s0.angle == s1.angle) {
        // A step between two samples at one angle: a block's end wall, facing its groove.
        Vec3 around(-std::sin(s0.angle), 0.f, std::cos(s0.angle));
        outward = s1.tread > s0.tread ? -around : around;
      } else {
        // The loop closes through the bore, whose wall faces the axis.
        Vec2 out2 = edgeOutward(p0[j], p0[k]);
        // The last face runs on past a full turn to the first sample.
        float mid = (s0.angle + (s1.angle < s0.angle ? s1.angle + 2.f * kPi : s1.angle)) * 0.5f;
        outward = Vec3(std::cos(mid) * out2.x, out2.y, std::sin(mid) * out2.x);
      }
      addFlatQuad(m, at(p0[j], s0.angle), at(p1[j], s1.angle), at(p1[k], s1.angle), at(p0[k], s0.angle), outward);
    }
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
    case PrimitiveShape::Tyre: return tyre();
    case PrimitiveShape::BoomSection: return boomSection();
    case PrimitiveShape::HookBlock: return hookBlock();
  }
  return box();
}

}  // namespace ly
