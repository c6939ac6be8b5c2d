/*
 * Describes a light's fields for loading and saving, and converts the light type to and from its
 * JSON word. The FieldTraits specialisation stands ahead of Light::describe, which registers a
 * field of that type.
 */
#include "host/render/Light.h"

#include "host/core/Registry.h"

namespace ly {

template <>
struct FieldTraits<LightType> {
  // Also the text given to ctx.fail as what was expected.
  static constexpr const char* name = "a light type: directional, point or spot";
  static Json write(const LightType& t);
  static void read(LightType& t, const Json& j, LoadContext& ctx);
  static void copy(LightType& to, const LightType& from, const CloneMap&) { to = from; }
};

Json FieldTraits<LightType>::write(const LightType& t) {
  switch (t) {
    case LightType::Directional: return "directional";
    case LightType::Spot: return "spot";
    // Point shares the return after the switch, so a value outside the enum is written as "point"
    // too.
    case LightType::Point: break;
  }
  return "point";
}

void FieldTraits<LightType>::read(LightType& t, const Json& j, LoadContext& ctx) {
  // A value that is not a string becomes empty, matches no word and ends in the same failure as a
  // misspelt one. Matching is case-sensitive, and t is not assigned on that path.
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "directional") t = LightType::Directional;
  else if (s == "point") t = LightType::Point;
  else if (s == "spot") t = LightType::Spot;
  else ctx.fail(name, j);
}

void Light::describe(TypeBuilder<Light>& t) {
  t.about("A light: the directional sun, or a point or spot lamp.");
  t.field("lightType", &Light::lightType).about("directional, point or spot")
      .field("color", &Light::color).about("light colour")
      .field("intensity", &Light::intensity).about("brightness").range(0, 100)
      .field("range", &Light::range).about("reach of a point or spot light", "m").range(0, 1000)
      .field("spotAngle", &Light::spotAngle).about("full cone angle of a spot light", "deg").range(1, 179)
      .field("shadows", &Light::shadows).about("casts shadows (the sun only)");
}

}  // namespace ly
