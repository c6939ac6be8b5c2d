#pragma once
// How a material field reads from and writes to content, for the sources that declare one.
// In content a material is a shared name, "truckBody", or an object that defines it:
// {"name": "truckBody", "color": [..], "emissionColor": [..], "smoothness": 0.5,
//  "texture": "painted_steel", "textureScale": 2, "keywords": ["_EMISSION"]}: the shared material of that name becomes what the object says, with
// the defaults for what it leaves out (so a scene loaded again starts with its headlights' emission
// off, whatever the last run switched); {"name": "truckBody"} alone only shares it. An object
// without a name is a material of its own.
#include "host/core/Registry.h"
#include "host/render/Material.h"

namespace ly {

template <>
struct FieldTraits<MaterialPtr> {
  static constexpr const char* name = "a material name or {\"name\", \"color\", \"emissionColor\", \"keywords\"}";
  static Json write(const MaterialPtr& m);
  static void read(MaterialPtr& m, const Json& j, LoadContext& ctx);
  // Copies of an object share its material, as the original did.
  static void copy(MaterialPtr& to, const MaterialPtr& from, const CloneMap&) { to = from; }
};

}  // namespace ly
