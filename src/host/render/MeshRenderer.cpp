/*
 * Ties each primitive shape to its content name and settles which material a renderer draws with.
 * One table serves the lookup both ways, and the shape's field traits read and write through it.
 * Drawing goes through drawMaterial(), which makes no copy; material() and setColor() make the
 * renderer's own copy on first call, and from then on it wins over both sharedMaterial and color.
 */
#include "host/render/MeshRenderer.h"

#include "host/core/Registry.h"
#include "host/render/MaterialField.h"

namespace ly {

template <>
struct FieldTraits<PrimitiveShape> {
  static constexpr const char* name =
      "a shape: box, cylinder, sphere, capsule, plane, cone, tyre, boomSection or hookBlock";
  static Json write(const PrimitiveShape& s) { return shapeName(s); }
  static void read(PrimitiveShape& s, const Json& j, LoadContext& ctx);
  static void copy(PrimitiveShape& to, const PrimitiveShape& from, const CloneMap&) { to = from; }
};

namespace {
struct ShapeName {
  PrimitiveShape shape;
  const char* name;
};
constexpr ShapeName kShapes[] = {{PrimitiveShape::Box, "box"},         {PrimitiveShape::Cylinder, "cylinder"},
                                 {PrimitiveShape::Sphere, "sphere"},   {PrimitiveShape::Capsule, "capsule"},
                                 {PrimitiveShape::Plane, "plane"},     {PrimitiveShape::Cone, "cone"},
                                 {PrimitiveShape::Tyre, "tyre"},       {PrimitiveShape::BoomSection, "boomSection"},
                                 {PrimitiveShape::HookBlock, "hookBlock"}};
}  // namespace

// A value missing from the table is written as "box", so the result is a name that shapeFromName()
// can read back.
const char* shapeName(PrimitiveShape shape) {
  for (auto& s : kShapes)
    if (s.shape == shape) return s.name;
  return "box";
}

// The match is exact, so "Box" is not found. On failure `out` keeps its old value.
bool shapeFromName(const std::string& name, PrimitiveShape* out) {
  for (auto& s : kShapes)
    if (name == s.name) {
      *out = s.shape;
      return true;
    }
  return false;
}

// The string test comes first, so get<std::string>() is not reached for a number or an object.
void FieldTraits<PrimitiveShape>::read(PrimitiveShape& s, const Json& j, LoadContext& ctx) {
  if (!j.is_string() || !shapeFromName(j.get<std::string>(), &s)) ctx.fail(name, j);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.about("A mesh made in code drawn at its node: box, cylinder, sphere, capsule, plane, cone, or the machine parts tyre, boomSection and hookBlock.");
  t.field("shape", &MeshRenderer::shape).about("which primitive")
      .field("scale", &MeshRenderer::scale).about("size of the mesh in the node's space", "m")
      .field("offset", &MeshRenderer::offset).about("mesh centre in the node's space", "m")
      .field("color", &MeshRenderer::color).about("colour when no material is set")
      .field("material", &MeshRenderer::sharedMaterial).about("a named material shared by every renderer that names it")
      .field("castShadows", &MeshRenderer::castShadows).about("throws a shadow in the sun");
}

Material& MeshRenderer::material() {
  // The copy is taken once: later changes to sharedMaterial or color no longer reach this
  // renderer.
  if (!own_) {
    if (sharedMaterial) {
      own_ = sharedMaterial->clone();
    } else {
      own_ = std::make_shared<Material>(gameObject().name() + " (Instance)");
      own_->color = color;
    }
  }
  return *own_;
}

const Material& MeshRenderer::drawMaterial() const {
  if (own_) return *own_;
  if (sharedMaterial) return *sharedMaterial;
  // Refreshed on each call, so a changed color shows at the next draw without making an own copy.
  plain_.color = color;
  return plain_;
}

void MeshRenderer::setColor(Color c) { material().color = c; }

}  // namespace ly
