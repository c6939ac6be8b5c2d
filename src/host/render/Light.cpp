#include "host/render/Light.h"

namespace ly {

Json FieldTraits<LightType>::write(const LightType& t) {
  switch (t) {
    case LightType::Directional: return "directional";
    case LightType::Spot: return "spot";
    case LightType::Point: break;
  }
  return "point";
}

void FieldTraits<LightType>::read(LightType& t, const Json& j, LoadContext& ctx) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "directional") t = LightType::Directional;
  else if (s == "point") t = LightType::Point;
  else if (s == "spot") t = LightType::Spot;
  else ctx.fail(name, j);
}

void Light::describe(TypeBuilder<Light>& t) {
  t.field("lightType", &Light::lightType)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows);
}

}  // namespace ly
