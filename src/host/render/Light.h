#pragma once
// A light at its object's node. The sun (directional) lights everything along its node's forward
// (+Z) and casts the shadows; point and spot lights (headlights, indicator lamps) reach `range`
// metres. Scenes switch a light with its component's enabled flag.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  static void describe(TypeBuilder<Light>& t);

  // How many point and spot lights a frame can use at once; past that the nearest to the camera
  // win. Each mesh is lit by those whose range reaches it.
  static constexpr int kMaxLocalLights = 16;

  LightType lightType = LightType::Point;
  Color color{255, 255, 255, 255};
  float intensity = 1.f;
  float range = 10.f;      // metres, point and spot
  float spotAngle = 30.f;  // degrees, the full cone of a spot
  bool shadows = true;     // the sun only
};

}  // namespace ly
