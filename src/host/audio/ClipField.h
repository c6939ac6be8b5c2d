#pragma once
// How a sound clip field reads from and writes to content: its asset path, "sounds/horn.wav".
// For the sources that declare clip fields.
#include "host/audio/AudioClip.h"
#include "host/core/Registry.h"

namespace ly {

template <>
struct FieldTraits<Clip> {
  static constexpr const char* name = "a sound clip path such as \"sounds/horn.wav\"";
  static Json write(const Clip& c) { return c.path.empty() ? Json(nullptr) : Json(c.path); }
  static void read(Clip& c, const Json& j, LoadContext& ctx);
  static void copy(Clip& to, const Clip& from, const CloneMap&) { to = from; }
};

}  // namespace ly
