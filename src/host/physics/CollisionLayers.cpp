/*
 * Turns the layer names used in content into layer indices and mask bits, and masks back into
 * names. Both readers go through layerOrFail, which looks a name up and throws an error listing
 * the valid ones when it is unknown. A name's position in kCollisionLayerNames is its layer's
 * index, and so decides its bit.
 */
#include "host/physics/CollisionLayers.h"

#include "host/physics/PhysicsFields.h"

namespace ly {

namespace {
std::string layerList() {
  std::string out;
  for (const char* n : kCollisionLayerNames) out += std::string(out.empty() ? "" : ", ") + n;
  return out;
}

CollisionLayer layerOrFail(const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.fail(FieldTraits<CollisionLayer>::name, j);
  auto layer = CollisionLayer::named(j.get<std::string>());
  if (!layer)
    throw ContentError(ctx.pointer, "expected a collision layer (" + layerList() + "), got unknown layer \"" +
                                        j.get<std::string>() + "\"");
  return *layer;
}
}  // namespace

std::optional<CollisionLayer> CollisionLayer::named(std::string_view name) {
  for (size_t i = 0; i < kCollisionLayerNames.size(); ++i)
    if (name == kCollisionLayerNames[i]) return CollisionLayer{static_cast<uint8_t>(i)};
  return std::nullopt;
}

void FieldTraits<CollisionLayer>::read(CollisionLayer& v, const Json& j, LoadContext& ctx) { v = layerOrFail(j, ctx); }

Json FieldTraits<CollisionMask>::write(const CollisionMask& v) {
  Json out = Json::array();
  // A full mask is written as the single name that read turns back into kEverything, even if
  // content had listed each layer.
  if (v.bits == CollisionMask::kEverything) {
    out.push_back(kEveryLayerName);
    return out;
  }
  for (size_t i = 0; i < kCollisionLayerNames.size(); ++i)
    if (v.bits & (1u << i)) out.push_back(kCollisionLayerNames[i]);
  return out;
}

void FieldTraits<CollisionMask>::read(CollisionMask& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.fail(name, j);
  // Names are joined by OR, so a repeated one changes nothing: ["Cargo", "Hook"] gives 2 | 4 = 6.
  // An empty array gives 0, a mask that holds no layer.
  uint32_t bits = 0;
  for (const Json& e : j) {
    if (e.is_string() && e.get<std::string>() == kEveryLayerName)
      bits = CollisionMask::kEverything;
    else
      bits |= layerOrFail(e, ctx).bit();
  }
  v.bits = bits;
}

}  // namespace ly
