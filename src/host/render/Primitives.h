#pragma once
// The primitive meshes, made in code: positions and normals in the mesh's own unit space.
#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/render/MeshRenderer.h"

namespace ly {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Triangles wound clockwise seen from outside, the front faces of our left-handed world.
  std::vector<uint32_t> indices;
};

MeshData makePrimitive(PrimitiveShape shape);

}  // namespace ly
