/*
 * Builds the record that ties a wheel model to its physics wheel, and writes, reads and copies
 * such records member by member.
 */
#include "vehicles/WheelData.h"

#include "vehicles/WheelDataField.h"

namespace ly {

WheelData SetupWheels(Ref<Transform> wheel, Ref<PhysicsWheel> col) {
  WheelData data;
  data.wheelTransform = wheel;
  data.col = col;
  // placeWheelModels hangs the model from this height when the wheel is off the ground, so take
  // the record before the model has been moved.
  data.wheelStartPos = wheel->localPosition();
  data.rotation = 0.f;
  return data;
}

Json FieldTraits<WheelData>::write(const WheelData& w) {
  return Json{{"wheelTransform", FieldTraits<Ref<Transform>>::write(w.wheelTransform)},
              {"col", FieldTraits<Ref<PhysicsWheel>>::write(w.col)},
              {"wheelStartPos", FieldTraits<Vec3>::write(w.wheelStartPos)},
              {"rotation", w.rotation}};
}

void FieldTraits<WheelData>::read(WheelData& w, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail(name, j);
  const std::string base = ctx.pointer;
  auto member = [&](const char* key, auto& value) {
    // An absent key leaves the member as it was.
    if (!j.contains(key)) return;
    // Extends base, not the previous member's path: with a base of /wheels/0, the wheel reads at
    // /wheels/0/col.
    ctx.pointer = base + "/" + key;
    FieldTraits<std::decay_t<decltype(value)>>::read(value, j[key], ctx);
  };
  member("wheelTransform", w.wheelTransform);
  member("col", w.col);
  member("wheelStartPos", w.wheelStartPos);
  member("rotation", w.rotation);
  ctx.pointer = base;
}

void FieldTraits<WheelData>::copy(WheelData& to, const WheelData& from, const CloneMap& map) {
  // References are copied with the clone map, plain values as they are.
  FieldTraits<Ref<Transform>>::copy(to.wheelTransform, from.wheelTransform, map);
  FieldTraits<Ref<PhysicsWheel>>::copy(to.col, from.col, map);
  to.wheelStartPos = from.wheelStartPos;
  to.rotation = from.rotation;
}

}  // namespace ly
