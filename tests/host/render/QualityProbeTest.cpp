// The quality level a first start picks from the renderer's speed: the choice from measured frame
// times (a table of machines), and the measure itself on this machine's software GL.
#include <gtest/gtest.h>

#include <vector>

#include "host/core/World.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Quality.h"
#include "host/render/QualityProbe.h"
#include "host/render/Renderer.h"

namespace ly {
namespace {

// The search starts at level 2. If that fits it climbs until a level is over budget, otherwise it
// goes down until one fits or level 0 is reached. In the fifth row level 2 takes b + 1 and fails,
// level 1 takes b - 1 and is chosen, and level 0 is not timed.
TEST(QualityProbeTest, PicksTheHighestLevelThatFitsAndTimesOnlyWhatItNeeds) {
  struct Case {
    const char* label;
    std::vector<double> frameMs;  // per level, lowest first
    int expect;
    std::vector<int> tried;  // the levels timed, in order
  };
  // Rows are written in multiples of the budget so that they keep their meaning if the constant
  // changes.
  const double b = kQualityFrameBudgetMs;
  const Case cases[] = {
      {"every level fits", {1, 1, 2, 3, 4, 5}, 5, {2, 3, 4, 5}},
      {"the default fits, the next does not", {1, 2, 4, 3 * b, 4 * b, 9 * b}, 2, {2, 3}},
      {"fits up to the second highest", {1, 2, 3, 4, b, 2 * b}, 4, {2, 3, 4, 5}},
      {"exactly the budget fits", {1, 2, b, b + 0.1, 9 * b, 9 * b}, 2, {2, 3}},
      {"only the one below the default fits", {1, b - 1, b + 1, 2 * b, 3 * b, 4 * b}, 1, {2, 1}},
      {"only the lowest fits", {b, 2 * b, 3 * b, 4 * b, 5 * b, 6 * b}, 0, {2, 1, 0}},
      {"nothing fits: the lowest", {2 * b, 3 * b, 4 * b, 5 * b, 6 * b, 7 * b}, 0, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> tried;
    // The timing callback is faked from the row and notes each call, so a needless measurement
    // fails the test even when the chosen level is right.
    int level = chooseQualityLevel(2, static_cast<int>(c.frameMs.size()), [&](int l) {
      tried.push_back(l);
      return c.frameMs[static_cast<size_t>(l)];
    });
    EXPECT_EQ(level, c.expect) << c.label;
    EXPECT_EQ(tried, c.tried) << c.label;
  }
}

TEST(QualityProbeTest, MeasuresTheWorldsSceneAndLeavesTheLevelAsItWas) {
  std::string error;
  Renderer* renderer = offscreenRenderer(&error);
  // The skip returns here, before the quality level is touched, so there is nothing to restore.
  if (!renderer) GTEST_SKIP() << "no off-screen GL: " << error;
  // A known level, applied at once, gives the checks at the end something to compare with.
  Quality::setLevel(1, true);
  World world;
  // Without a camera the measure answers -1, which is not a level and must not be used as an
  // index.
  EXPECT_EQ(measureQualityLevel(*renderer, world, 320, 180), -1) << "nothing looks at an empty world";
  auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
  ground.shape = PrimitiveShape::Plane;
  ground.scale = {40.f, 1.f, 40.f};
  world.createObject("Box").addComponent<MeshRenderer>().transform().setPosition({0.f, 0.5f, 0.f});
  auto& sun = world.createObject("Sun").addComponent<Light>();
  sun.lightType = LightType::Directional;
  sun.transform().setEuler({40.f, 30.f, 0.f});
  auto& camera = world.createObject("Camera").addComponent<Camera>();
  camera.transform().setPosition({0.f, 3.f, -6.f});
  camera.transform().lookAt({0.f, 0.5f, 0.f});
  int level = measureQualityLevel(*renderer, world, 320, 180);
  // Which level comes out depends on the machine, so only its range can be checked.
  EXPECT_GE(level, 0);
  EXPECT_LT(level, Quality::count());
  EXPECT_EQ(Quality::level(), 1);
  EXPECT_TRUE(renderer->reuseStillFrames) << "still frames are copied again after the measure";
  // The level number alone is not proof: settings in force can lag behind it, so the active shadow
  // map size is compared too.
  EXPECT_EQ(Quality::active().shadowMapSize, Quality::levels()[1].shadowMapSize) << "the level's buffers are back";
  Quality::setLevel(Quality::defaultLevel(), true);
}

}  // namespace
}  // namespace ly
