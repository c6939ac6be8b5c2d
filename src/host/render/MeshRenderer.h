#pragma once
// Draws one primitive mesh made in code at its object's node, lit by the sun and the lights.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/render/Material.h"

namespace ly {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane, Cone, Tyre, BoomSection, HookBlock };
inline constexpr int kPrimitiveShapeCount = 9;

// Content names: "box", "cylinder", "sphere", "capsule", "plane", "cone", "tyre", "boomSection",
// "hookBlock".
const char* shapeName(PrimitiveShape shape);
bool shapeFromName(const std::string& name, PrimitiveShape* out);

// Every shape is one metre across, centred on the origin: the box and plane span -0.5..0.5 (the
// plane faces +Y), the cylinder and cone stand 1 m tall along +Y (the cone's tip up), the capsule
// 2 m tall. The machine parts fit the same cube: the tyre stands along +Y like the cylinder, with
// tread blocks round it and an open bore 0.6 m across for its rim; the boom section runs along Z
// with a rounded belly below; the hook block's plates stand in the XY plane, round at the top.
class MeshRenderer : public Component {
 public:
  static void describe(TypeBuilder<MeshRenderer>& t);

  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 scale{1.f};    // size of the mesh in the node's space, metres
  Vec3 offset{0.f};   // mesh centre in the node's space, metres
  // The colour of the renderer's own material when content names no shared one.
  Color color{200, 200, 200, 255};
  MaterialPtr sharedMaterial;
  bool castShadows = true;

  // The material drawn with. Asking for it to change it: the renderer first gets its own copy of
  // a shared material, so the change stays on this renderer.
  Material& material();
  // The material as drawn: the own copy, else the shared one, else one of `color`.
  const Material& drawMaterial() const;
  // material().color = c.
  void setColor(Color c);
  bool hasOwnMaterial() const { return own_ != nullptr; }

 private:
  MaterialPtr own_;
  mutable Material plain_;
};

}  // namespace ly
