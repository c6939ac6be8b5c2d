// A sun below dusk darkens the sky and the shade, so that lamps carry a night scene.
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Quality.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

// A small frame is enough, as the checks read brightness at three spots and compare the values
// with each other.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

// One world with a ground plane, a directional sun, a spot headlight and a camera. The pointers
// refer to components inside `world`, so they are good only as long as the scene itself. Scenes
// differ only in the sun's intensity, which the test sets after construction.
struct NightScene {
  World world;
  Light* sun = nullptr;
  Light* headlight = nullptr;
  Camera* camera = nullptr;
  NightScene() {
    auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
    ground.shape = PrimitiveShape::Plane;
    ground.scale = {40.f, 1.f, 40.f};
    ground.color = Color(140, 140, 140);
    sun = &world.createObject("Sun").addComponent<Light>();
    sun->lightType = LightType::Directional;
    sun->transform().setEuler({50.f, 30.f, 0.f});
    headlight = &world.createObject("Headlight").addComponent<Light>();
    headlight->lightType = LightType::Spot;
    headlight->intensity = 3.f;
    headlight->range = 12.f;
    headlight->spotAngle = 50.f;
    headlight->transform().setPosition({0.f, 1.f, -2.f});
    headlight->transform().lookAt({0.f, 0.f, 4.f});
    camera = &world.createObject("Camera").addComponent<Camera>();
    camera->transform().setPosition({0.f, 4.f, -8.f});
    camera->transform().lookAt({0.f, 1.f, 4.f});
  }
  // Mean brightness of the sky (top rows) and of the ground far off the beam (a bottom corner).
  void measure(float& sky, float& shade, float& beam) {
    // The results leave through references because gtest's ASSERT macros need a function that
    // returns void.
    FrameImage image = renderImage(world, kWidth, kHeight);
    ASSERT_FALSE(image.rgba.empty());
    sky = image.brightness(kWidth / 2, 2);
    shade = image.brightness(4, kHeight - 4);
    // The beam's axis meets the ground at z = 4. The point at z = 3 lies about 5.1 m from the lamp
    // and 2 degrees off that axis, well inside the range of 12 and the 50 degree cone.
    Vec2 lit = projectToPixel(*camera, {0.f, 0.f, 3.f}, kWidth, kHeight);
    beam = image.brightness(static_cast<int>(lit.x), static_cast<int>(lit.y));
  }
};

TEST(NightTest, ADimSunDarkensSkyAndShadeWhileAHeadlightStillLightsTheGround) {
  // The quality level is shared by all scenes, so it is pinned for the three renders and put back
  // afterwards.
  Quality::setLevel(2, true);
  NightScene day, dusk, night;
  day.sun->intensity = 1.f;
  dusk.sun->intensity = 0.25f;
  night.sun->intensity = 0.02f;
  float daySky, dayShade, dayBeam, duskSky, duskShade, duskBeam, nightSky, nightShade, nightBeam;
  day.measure(daySky, dayShade, dayBeam);
  dusk.measure(duskSky, duskShade, duskBeam);
  night.measure(nightSky, nightShade, nightBeam);
  Quality::setLevel(Quality::defaultLevel(), true);

  EXPECT_NEAR(duskSky, daySky, 2.f);  // down to dusk the sky keeps its light
  // Limits are ratios between renders, not fixed values: a day sky of 200 would need a night sky
  // under 40.
  EXPECT_LT(nightSky, daySky * 0.2f);
  EXPECT_LT(nightShade, duskShade * 0.3f);
  EXPECT_GT(nightBeam, nightShade * 3.f);
}

}  // namespace
}  // namespace ly
