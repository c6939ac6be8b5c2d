// The cabin view during a lift in the free-mode yard: swapped to, it has the hook and the tied
// load in frame, and keeps them there while the crane slews.
#include <gtest/gtest.h>

#include <string>

#include "host/render/Camera.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane";
const std::string kController = kCrane + "#CraneController.";
constexpr int kWidth = 1280, kHeight = 720;

// Where a point shows in a 1280x720 frame of the camera, and whether it shows at all (in front of
// the camera and inside the frame).
bool inFrame(const Camera& camera, Vec3 point, Vec2& pixel) {
  pixel = projectToPixel(camera, point, kWidth, kHeight);
  const bool inFront = glm::dot(point - camera.transform().position(), camera.transform().forward()) > 0.f;
  return inFront && pixel.x >= 0.f && pixel.x <= kWidth && pixel.y >= 0.f && pixel.y <= kHeight;
}

TEST(CamCabineTest, TheSwapToTheCabinFramesTheHookAndTheLoadAndFollowsThemThroughASlew) {
  HeadlessScene scene("serbest");
  readyTheCrane(scene);
  scene.hold(kController, "halatindirac", "halatindiracdur", 40);
  scene.run(30);
  scene.tap("L");
  ASSERT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false);
  scene.hold(kController, "halatkaldirac", "halatkaldiracdur", 60);
  scene.hold(kController, "kolukaldir", "kolkaldirdur", 300);
  scene.run(30);

  scene.tap("C");
  const Camera& cabin = scene.component<Camera>("CabinCamera");
  ASSERT_EQ(Camera::rendering(scene.world()), &cabin) << "C swapped to the cabin view";
  struct Moment {
    const char* label;
    int slewFrames;
  } moments[] = {{"right after the swap", 0}, {"after a 45 degree slew", 225}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.label);
    if (m.slewFrames) scene.hold(kController, "kabinsagac", "kabinsagacdur", m.slewFrames);
    scene.run(1);
    for (const char* thing : {"CraneTruck/Carrier/TurretMount/Crane/Hook", "Crate A"}) {
      Vec2 pixel;
      const Vec3 at = scene.object(thing).transform().position();
      EXPECT_TRUE(inFrame(cabin, at, pixel)) << thing << " shows at " << pixel.x << ", " << pixel.y;
    }
  }
}

}  // namespace
}  // namespace ly
