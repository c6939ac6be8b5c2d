#pragma once
// A line through any number of world points drawn as a ribbon that faces the camera: cables,
// ropes and slings. The width runs from `startWidth` at the first point to `endWidth` at the last,
// times `widthMultiplier`.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/render/Material.h"

namespace ly {

class Polyline : public Component {
 public:
  static void describe(TypeBuilder<Polyline>& t);

  List<Vec3> points;  // world positions, metres
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.f;
  Color color{40, 40, 40, 255};  // used when there is no material
  MaterialPtr material;

  void setPointCount(int count) { points.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  int pointCount() const { return static_cast<int>(points.size()); }
  // Throws MissingReference for an index past the end.
  void setPoint(int index, Vec3 worldPosition) { points[static_cast<size_t>(index)] = worldPosition; }
  // The colour drawn: the material's when there is one.
  Color drawColor() const { return material ? material->color : color; }
};

}  // namespace ly
