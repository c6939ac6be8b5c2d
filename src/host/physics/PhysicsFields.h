/*
 * Plugs the physics field types into the field system by specialising FieldTraits. A
 * PhysicsSetting hands the work to the traits of the type it wraps, so a
 * PhysicsSetting<CollisionMask> ends up in the mask's own read and write. A source that declares
 * such fields without these specialisations in view would not find the right traits.
 */
#pragma once
// How the physics settings, collision layers and masks read from and write to content: for the
// sources that declare fields of these types.
#include "host/core/Registry.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsSetting.h"

namespace ly {

template <class T>
struct FieldTraits<PhysicsSetting<T>> {
  static constexpr const char* name = FieldTraits<T>::name;
  static Json write(const PhysicsSetting<T>& v) { return FieldTraits<T>::write(v.value()); }
  static void read(PhysicsSetting<T>& v, const Json& j, LoadContext& ctx) {
    // The inner reader needs a plain T to fill. Seeding it with the current value keeps whatever a
    // partial read leaves out, and assigning afterwards leaves the setting unchanged if the read
    // throws.
    T value = v.value();
    FieldTraits<T>::read(value, j, ctx);
    v = value;
  }
  static void copy(PhysicsSetting<T>& to, const PhysicsSetting<T>& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<CollisionLayer> {
  static constexpr const char* name = "a collision layer name";
  static Json write(const CollisionLayer& v) { return std::string(v.name()); }
  static void read(CollisionLayer& v, const Json& j, LoadContext& ctx);
  static void copy(CollisionLayer& to, const CollisionLayer& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<CollisionMask> {
  static constexpr const char* name = "an array of collision layer names";
  static Json write(const CollisionMask& v);
  static void read(CollisionMask& v, const Json& j, LoadContext& ctx);
  static void copy(CollisionMask& to, const CollisionMask& from, const CloneMap&) { to = from; }
};

}  // namespace ly
