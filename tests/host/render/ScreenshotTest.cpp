// Frames of small scenes built in code, rendered off-screen with Mesa's software GL and compared
// with stored references (see ImageCompare.h for regenerating them).
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Polyline.h"
#include "host/render/Quality.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

// The same width and height go to renderImage and projectToPixel, so a projected world point lands
// on the matching pixel of the frame. Changing either number changes the frames that the stored
// references are compared with.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

class ScreenshotTest : public ::testing::Test {
 protected:
  // The quality level is static state shared by the whole process. Pinning it here keeps the
  // frames independent of what ran before, and TearDown puts the default back for whatever runs
  // next.
  void SetUp() override { Quality::setLevel(2, true); }
  void TearDown() override { Quality::setLevel(Quality::defaultLevel(), true); }

  // The position is set before lookAt because the direction to the target depends on where the
  // camera stands. Tests keep the returned reference to project world points into the frame.
  Camera& addCamera(const std::string& name, Vec3 position, Vec3 target) {
    auto& c = world.createObject(name).addComponent<Camera>();
    c.transform().setPosition(position);
    c.transform().lookAt(target);
    return c;
  }
  // A directional light is defined by its rotation, so no position is set.
  Light& addSun(Vec3 euler) {
    auto& sun = world.createObject("Sun").addComponent<Light>();
    sun.lightType = LightType::Directional;
    sun.transform().setEuler(euler);
    return sun;
  }
  MeshRenderer& addMesh(const std::string& name, PrimitiveShape shape, Vec3 position, Color color, Vec3 scale = Vec3(1.f)) {
    auto& m = world.createObject(name).addComponent<MeshRenderer>();
    m.shape = shape;
    m.color = color;
    m.scale = scale;
    m.transform().setPosition(position);
    return m;
  }
  // The ground lies at y = 0, which is why the tests below use points with y = 0 when they sample
  // it. Boxes of height 1 are placed at y = 0.5 to stand on it.
  void addGround() { addMesh("Ground", PrimitiveShape::Plane, Vec3(0.f), Color(120, 150, 100), Vec3(60.f, 1.f, 60.f)); }

  // GoogleTest builds a new fixture for each test, so no objects carry over from one scene to the
  // next.
  World world;
};

TEST_F(ScreenshotTest, LitBoxesCastShadowsOnTheGround) {
  addGround();
  addSun({30.f, -120.f, 0.f});  // low from the right and behind, shadows fall left toward the camera
  Camera& camera = addCamera("Camera", {0.f, 5.f, -9.f}, {0.f, 0.5f, 0.f});
  addMesh("Box1", PrimitiveShape::Box, {-2.f, 0.5f, 0.f}, Color(200, 60, 50));
  addMesh("Box2", PrimitiveShape::Box, {0.f, 0.75f, 1.f}, Color(60, 90, 200), Vec3(1.f, 1.5f, 1.f));
  addMesh("Box3", PrimitiveShape::Box, {2.f, 0.5f, 0.f}, Color(230, 200, 60));
  FrameImage image = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(image, "lit_boxes_shadow"), "");
  // Without pixels there is nothing to sample, so the checks on single points are left out. The
  // comparison with the reference has already run by then.
  if (image.rgba.empty()) return;

  // The ground left of and in front of a box lies in its shadow; ground away from the boxes is lit.
  Vec2 shaded = projectToPixel(camera, {2.f - 1.f, 0.f, -0.7f}, kWidth, kHeight);
  // Box3 spans x from 1.5 to 2.5, so this point is one unit to its right, on the side the sun
  // comes from, and two units in front of its front face. The shaded point above is half a unit to
  // the left of the box.
  Vec2 lit = projectToPixel(camera, {3.5f, 0.f, -2.5f}, kWidth, kHeight);
  float shadedLevel = image.brightness(int(shaded.x), int(shaded.y));
  float litLevel = image.brightness(int(lit.x), int(lit.y));
  // The shadow must take away more than a fifth of the brightness: with lit ground at 150, the
  // shaded pixel has to be below 120.
  EXPECT_LT(shadedLevel, litLevel * 0.8f) << "shadow " << shadedLevel << " against lit ground " << litLevel;
  // A box's top, toward the sun, is brighter than its front, turned away from it.
  Vec2 top = projectToPixel(camera, {2.f, 1.f, 0.f}, kWidth, kHeight);
  Vec2 front = projectToPixel(camera, {2.f, 0.5f, -0.5f}, kWidth, kHeight);
  EXPECT_GT(image.brightness(int(top.x), int(top.y)), image.brightness(int(front.x), int(front.y)) + 20.f);
}

TEST_F(ScreenshotTest, EmissionKeywordChangesOnlyTheEmissiveObject) {
  addGround();
  addSun({50.f, 30.f, 0.f});
  Camera& camera = addCamera("Camera", {0.f, 3.f, -7.f}, {0.f, 0.5f, 0.f});
  addMesh("Plain", PrimitiveShape::Box, {-1.5f, 0.5f, 0.f}, Color(90, 90, 90));
  MeshRenderer& lamp = addMesh("Lamp", PrimitiveShape::Sphere, {1.5f, 0.5f, 0.f}, Color(90, 90, 90));
  // The emission colour is set before the first frame, so the keyword is the one thing that
  // differs between the three frames.
  lamp.material().emissionColor = Color(255, 180, 40);

  FrameImage off = renderImage(world, kWidth, kHeight);
  lamp.material().enableKeyword(kEmissionKeyword);
  FrameImage on = renderImage(world, kWidth, kHeight);
  lamp.material().disableKeyword(kEmissionKeyword);
  FrameImage offAgain = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(off, "emission_off"), "");
  EXPECT_EQ(compareWithReference(on, "emission_on"), "");
  if (on.rgba.empty()) return;

  // With a tolerance of 0, this shows both that rendering the same scene twice gives identical
  // pixels and that switching the keyword off leaves no trace.
  EXPECT_EQ(countTrue(differingPixels(off, offAgain, 0)), 0);
  std::vector<bool> changed = differingPixels(off, on);
  // A minimum count is needed because an unchanged frame would pass the check below with no pixel
  // outside the circle.
  EXPECT_GT(countTrue(changed), 200);
  // Every changed pixel lies on the sphere: inside its projected circle, with a pixel of margin.
  Vec2 centre = projectToPixel(camera, lamp.transform().position(), kWidth, kHeight);
  // The rim is a point half a unit, the sphere's radius, to the side of its centre. The distance
  // between the two in pixels is then widened, as perspective can stretch the outline: 20 pixels
  // become 20 * 1.25 + 2 = 27.
  Vec2 rim = projectToPixel(camera, lamp.transform().position() + Vec3(0.5f, 0.f, 0.f), kWidth, kHeight);
  float radius = glm::distance(centre, rim) * 1.25f + 2.f;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (changed[static_cast<size_t>(y * kWidth + x)] && glm::distance(Vec2(x, y), centre) > radius) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST_F(ScreenshotTest, OnlyTheEnabledCameraRenders) {
  addGround();
  addSun({50.f, 30.f, 0.f});
  // The two objects stand 20 units apart, each in front of its own camera, so the colour near the
  // middle of a frame tells which camera drew it.
  addMesh("Red", PrimitiveShape::Box, {-10.f, 0.5f, 0.f}, Color(220, 40, 40));
  addMesh("Blue", PrimitiveShape::Sphere, {10.f, 0.5f, 0.f}, Color(40, 60, 220));
  Camera& orbit = addCamera("Orbit", {-10.f, 2.f, -4.f}, {-10.f, 0.5f, 0.f});
  Camera& cabin = addCamera("Cabin", {10.f, 2.f, -4.f}, {10.f, 0.5f, 0.f});
  cabin.depth = 1.f;

  // The cameras are never enabled together during a render here, so the depth set above does not
  // decide which one is seen.
  cabin.setEnabled(false);
  FrameImage orbitView = renderImage(world, kWidth, kHeight);
  orbit.setEnabled(false);
  cabin.setEnabled(true);
  FrameImage cabinView = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(orbitView, "camera_orbit"), "");
  EXPECT_EQ(compareWithReference(cabinView, "camera_cabin"), "");
  if (cabinView.rgba.empty()) return;

  // The x component is red and z is blue. A lead of 50 is asked for so that grey ground or sky,
  // with similar channels, cannot pass.
  Vec4 orbitCentre = orbitView.at(kWidth / 2, kHeight / 2 + 10);
  Vec4 cabinCentre = cabinView.at(kWidth / 2, kHeight / 2 + 10);
  EXPECT_GT(orbitCentre.x, orbitCentre.z + 50.f) << "the orbit camera looks at the red box";
  EXPECT_GT(cabinCentre.z, cabinCentre.x + 50.f) << "the cabin camera looks at the blue sphere";

  // With no enabled camera nothing of the scene is drawn.
  cabin.setEnabled(false);
  FrameImage none = renderImage(world, kWidth, kHeight);
  if (none.rgba.empty()) return;
  // Sampling every seventh pixel gives 46 * 26 = 1196 points, and ASSERT stops at the first one
  // that is not black instead of reporting them all.
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(none.brightness(x, y), 0.f) << x << "," << y;
}

TEST_F(ScreenshotTest, PolylineIsDrawnBetweenItsPoints) {
  addGround();
  addSun({50.f, 30.f, 0.f});
  Camera& camera = addCamera("Camera", {0.f, 2.f, -8.f}, {0.f, 2.f, 0.f});
  // This frame is taken before the cable exists, so the difference from the later one is the
  // cable's doing.
  FrameImage before = renderImage(world, kWidth, kHeight);
  auto& cable = world.createObject("Cable").addComponent<Polyline>();
  Vec3 from{-3.f, 1.f, 0.f}, to{3.f, 3.f, 0.f};
  cable.setPointCount(2);
  cable.setPoint(0, from);
  cable.setPoint(1, to);
  cable.startWidth = cable.endWidth = 0.1f;
  cable.color = Color(20, 20, 20);
  FrameImage after = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(after, "polyline"), "");
  if (after.rgba.empty()) return;

  Vec2 a = projectToPixel(camera, from, kWidth, kHeight), b = projectToPixel(camera, to, kWidth, kHeight);
  // A straight segment stays straight when projected, so points mixed between the two projected
  // ends lie on the drawn cable. The samples stay clear of the ends themselves.
  for (float t : {0.1f, 0.5f, 0.9f}) {
    Vec2 p = glm::mix(a, b, t);
    EXPECT_LT(after.brightness(int(p.x), int(p.y)), 40.f) << "on the cable at t=" << t;
  }
  // Changed pixels hug the segment: none farther than a few pixels from it, nor past its ends.
  std::vector<bool> changed = differingPixels(before, after);
  EXPECT_GT(countTrue(changed), 100);
  int far = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!changed[static_cast<size_t>(y * kWidth + x)]) continue;
      Vec2 p(x + 0.5f, y + 0.5f);
      // This is the nearest point of the segment to p, as a fraction from a to b. Clamping makes
      // overshoot count: with a = (0, 0), b = (100, 0) and p = (110, 0), t goes from 1.1 to 1 and
      // the distance is 10, over the limit. The ends must project to different points, or the
      // division is by zero.
      float t = clamp01(glm::dot(p - a, b - a) / glm::dot(b - a, b - a));
      if (glm::distance(p, a + (b - a) * t) > 4.f) ++far;
    }
  EXPECT_EQ(far, 0);
}

TEST_F(ScreenshotTest, QualityLevelChangesTheShadow) {
  addGround();
  addSun({30.f, -120.f, 0.f});
  Camera& camera = addCamera("Camera", {0.f, 4.f, -6.f}, {0.f, 0.5f, 0.f});
  addMesh("Post", PrimitiveShape::Cylinder, {0.f, 1.f, 0.f}, Color(200, 200, 200), Vec3(0.3f, 2.f, 0.3f));
  addMesh("Box", PrimitiveShape::Box, {1.5f, 0.5f, 0.5f}, Color(200, 120, 60));

  Quality::setLevel(0, true);
  // The unshadowed frame is the baseline for the checks below, so the test stops if level 0 has a
  // shadow map after all.
  ASSERT_EQ(Quality::active().shadowMapSize, 0);
  FrameImage noShadow = renderImage(world, kWidth, kHeight);
  Quality::setLevel(1, true);
  FrameImage coarse = renderImage(world, kWidth, kHeight);
  Quality::setLevel(4, true);
  FrameImage fine = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(noShadow, "quality_very_low"), "");
  EXPECT_EQ(compareWithReference(coarse, "quality_low"), "");
  EXPECT_EQ(compareWithReference(fine, "quality_very_high"), "");
  if (fine.rgba.empty()) return;

  // The box's shadow on the ground to its left is there only with shadows on.
  Vec2 shade = projectToPixel(camera, {1.5f - 1.f, 0.f, 0.f}, kWidth, kHeight);
  // The box's left face is at x = 1, so the sampled point at x = 0.5 is half a unit away from it.
  // The same pixel is read in all three frames.
  int x = int(shade.x), y = int(shade.y);
  EXPECT_LT(fine.brightness(x, y), noShadow.brightness(x, y) * 0.8f);
  EXPECT_LT(coarse.brightness(x, y), noShadow.brightness(x, y) * 0.8f);
  EXPECT_GT(countTrue(differingPixels(coarse, fine)), 50) << "the shadow's resolution and edges change";
}

TEST_F(ScreenshotTest, EightLampsAndAHeadlightLightTheGroundWhileEnabled) {
  addGround();
  // The sun is dimmed so that the lamps have room to brighten the ground measurably.
  addSun({50.f, 30.f, 0.f}).intensity = 0.3f;
  Camera& camera = addCamera("Camera", {0.f, 6.f, -8.f}, {0.f, 0.f, 1.f});
  std::vector<Light*> lamps;
  for (int i = 0; i < 8; ++i) {
    auto& lamp = world.createObject("Lamp" + std::to_string(i)).addComponent<Light>();
    lamp.color = Color(255, 190, 90);
    lamp.intensity = 2.f;
    lamp.range = 1.6f;
    // The lamps form a row from x = -5.25 to x = 5.25. At height 0.8 with range 1.6, each reaches
    // a circle on the ground of radius sqrt(1.6 * 1.6 - 0.8 * 0.8), about 1.39.
    lamp.transform().setPosition({-5.25f + 1.5f * static_cast<float>(i), 0.8f, 3.f});
    lamps.push_back(&lamp);
  }
  auto& headlight = world.createObject("Headlight").addComponent<Light>();
  headlight.lightType = LightType::Spot;
  headlight.color = Color(200, 220, 255);
  headlight.intensity = 3.f;
  headlight.range = 8.f;
  headlight.spotAngle = 40.f;
  headlight.transform().setPosition({0.f, 1.f, -3.f});
  headlight.transform().lookAt({0.f, 0.f, 0.f});

  // The lights are switched off rather than left out, so both frames come from the same objects
  // and the test also covers setEnabled.
  for (Light* l : lamps) l->setEnabled(false);
  headlight.setEnabled(false);
  FrameImage dark = renderImage(world, kWidth, kHeight);
  for (Light* l : lamps) l->setEnabled(true);
  headlight.setEnabled(true);
  FrameImage lit = renderImage(world, kWidth, kHeight);
  EXPECT_EQ(compareWithReference(lit, "lamps_and_headlight"), "");
  if (lit.rgba.empty()) return;

  for (int i = 0; i < 8; ++i) {
    // Multiplying by (1, 0, 1) drops the height and gives the ground straight below the lamp:
    // (-5.25, 0.8, 3) becomes (-5.25, 0, 3).
    Vec2 under = projectToPixel(camera, lamps[static_cast<size_t>(i)]->transform().position() * Vec3(1.f, 0.f, 1.f), kWidth, kHeight);
    EXPECT_GT(lit.brightness(int(under.x), int(under.y)), dark.brightness(int(under.x), int(under.y)) + 30.f) << "lamp " << i;
  }
  Vec2 beam = projectToPixel(camera, {0.f, 0.f, 0.f}, kWidth, kHeight);
  // This point is about 3.7 units from the headlight, inside its range of 8, but about 54 degrees
  // off its axis, so the cone alone must keep it dark. The row of lamps is four units away in z,
  // beyond their range of 1.6.
  Vec2 beside = projectToPixel(camera, {3.f, 0.f, -1.f}, kWidth, kHeight);
  EXPECT_GT(lit.brightness(int(beam.x), int(beam.y)), dark.brightness(int(beam.x), int(beam.y)) + 30.f);
  EXPECT_NEAR(lit.brightness(int(beside.x), int(beside.y)), dark.brightness(int(beside.x), int(beside.y)), 2.f)
      << "outside the cone and the lamps' reach the ground stays as it was";
}

}  // namespace
}  // namespace ly
