/*
 * Converts a joint's axis motions and linear limit to and from JSON, and declares the joint's
 * fields to the type builder. The two FieldTraits specialisations teach the field system about
 * AxisMotion and LinearLimit; they stand ahead of describe because a specialisation must be
 * declared before the first use that would instantiate it. Both readers report bad content through
 * ctx.fail and change their target only once the whole value has been accepted.
 */
#include "host/physics/AxisJoint.h"

#include "host/core/Registry.h"

namespace ly {

template <>
struct FieldTraits<AxisMotion> {
  static constexpr const char* name = "one of \"Locked\", \"Limited\", \"Free\"";
  static Json write(const AxisMotion& m);
  static void read(AxisMotion& m, const Json& j, LoadContext& ctx);
  static void copy(AxisMotion& to, const AxisMotion& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<LinearLimit> {
  static constexpr const char* name = "a limit {\"distance\", \"bounciness\", \"contactDistance\"}";
  static Json write(const LinearLimit& l);
  static void read(LinearLimit& l, const Json& j, LoadContext& ctx);
  static void copy(LinearLimit& to, const LinearLimit& from, const CloneMap&) { to = from; }
};

namespace {
// Indexed by the value of AxisMotion, so the order must match the enum: Locked 0, Limited 1, Free
// 2. Another motion also needs the loop bound in read and the text in name extended.
constexpr const char* kMotionNames[] = {"Locked", "Limited", "Free"};
}

Json FieldTraits<AxisMotion>::write(const AxisMotion& m) { return kMotionNames[static_cast<int>(m)]; }

// The match is exact, case included: "Limited" is found at i = 1 and becomes AxisMotion::Limited.
// A value that is not a string, or a string not in the table, falls through to ctx.fail with m
// unchanged.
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
  // Starting from the current limit lets content leave keys out: {"distance": 3} sets the distance
  // and keeps the other two. Working on a copy keeps l whole if a later key fails.
  LinearLimit read = l;
  const std::string base = ctx.pointer;
  for (auto& [key, value] : j.items()) {
    // Built from base each time so that keys don't pile up: with base "/a", an error in the
    // distance is reported at "/a/distance".
    ctx.pointer = base + "/" + key;
    float* target = key == "distance" ? &read.distance
                    : key == "bounciness" ? &read.bounciness
                    : key == "contactDistance" ? &read.contactDistance
                                               : nullptr;
    // ctx.fail must not return here, since target is null and is dereferenced next.
    if (!target) ctx.fail("one of \"distance\", \"bounciness\", \"contactDistance\"", Json(key));
    FieldTraits<float>::read(*target, value, ctx);
  }
  // Restored so that whatever is read next with this context does not report its errors under the
  // last key.
  ctx.pointer = base;
  l = read;
}

void AxisJoint::describe(TypeBuilder<AxisJoint>& t) {
  t.about("A per-axis joint: each linear and angular axis locked, limited or free.");
  describeCommon(t);
  t.field("axis", &AxisJoint::axis).about("primary axis, local")
      .field("secondaryAxis", &AxisJoint::secondaryAxis).about("secondary axis, local")
      .field("xMotion", &AxisJoint::xMotion).about("along the primary axis: locked, limited or free")
      .field("yMotion", &AxisJoint::yMotion).about("along the secondary axis")
      .field("zMotion", &AxisJoint::zMotion).about("along the third axis")
      .field("angularXMotion", &AxisJoint::angularXMotion).about("about the primary axis")
      .field("angularYMotion", &AxisJoint::angularYMotion).about("about the secondary axis")
      .field("angularZMotion", &AxisJoint::angularZMotion).about("about the third axis")
      .field("linearLimit", &AxisJoint::linearLimit)
          .about("distance, bounciness and contact distance of the linear limit")
      .field("angularLimit", &AxisJoint::angularLimit)
          .about("angle either side of the zero on each limited angular axis", "deg").range(0, 180)
      .field("hangUpright", &AxisJoint::hangUpright)
          .about("a rope: holds this body's secondary axis to the world's up, so the body and its load hang level and swing on the rope's length")
      .field("swingDamping", &AxisJoint::swingDamping)
          .about("a rope: share of the swing's speed, relative to the rope's top, lost each second", "1/s").range(0, 10);
}

}  // namespace ly
