#include "host/physics/AxisJoint.h"

namespace ly {

namespace {
constexpr const char* kMotionNames[] = {"Locked", "Limited", "Free"};
}

Json FieldTraits<AxisMotion>::write(const AxisMotion& m) { return kMotionNames[static_cast<int>(m)]; }

void FieldTraits<AxisMotion>::read(AxisMotion& m, const Json& j, LoadContext& ctx) {
  if (j.is_string())
    for (int i = 0; i < 3; ++i)
      if (j.get<std::string>() == kMotionNames[i]) {
        m = static_cast<AxisMotion>(i);
        return;
      }
  ctx.fail(name, j);
}

Json FieldTraits<LinearLimit>::write(const LinearLimit& l) {
  return Json{{"distance", l.distance}, {"bounciness", l.bounciness}, {"contactDistance", l.contactDistance}};
}

void FieldTraits<LinearLimit>::read(LinearLimit& l, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail(name, j);
  LinearLimit read = l;
  const std::string base = ctx.pointer;
  for (auto& [key, value] : j.items()) {
    ctx.pointer = base + "/" + key;
    float* target = key == "distance" ? &read.distance
                    : key == "bounciness" ? &read.bounciness
                    : key == "contactDistance" ? &read.contactDistance
                                               : nullptr;
    if (!target) ctx.fail("one of \"distance\", \"bounciness\", \"contactDistance\"", Json(key));
    FieldTraits<float>::read(*target, value, ctx);
  }
  ctx.pointer = base;
  l = read;
}

void AxisJoint::describe(TypeBuilder<AxisJoint>& t) {
  describeCommon(t);
  t.field("axis", &AxisJoint::axis)
      .field("secondaryAxis", &AxisJoint::secondaryAxis)
      .field("xMotion", &AxisJoint::xMotion)
      .field("yMotion", &AxisJoint::yMotion)
      .field("zMotion", &AxisJoint::zMotion)
      .field("angularXMotion", &AxisJoint::angularXMotion)
      .field("angularYMotion", &AxisJoint::angularYMotion)
      .field("angularZMotion", &AxisJoint::angularZMotion)
      .field("linearLimit", &AxisJoint::linearLimit)
      .field("angularLimit", &AxisJoint::angularLimit);
}

}  // namespace ly
