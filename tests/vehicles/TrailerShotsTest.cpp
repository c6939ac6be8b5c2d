// Frames of the free-mode yard's semi-trailer: the coupling ring as the truck backs under it, the
// coupled rig turning, and the truck's cargo body with its covers open. Each run leaves them in
// <build>/trailer-shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/platform/Platform.h"
#include "support/ImageCompare.h"
#include "vehicles/TrailerDriving.h"

namespace ly {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

FrameImage shoot(HeadlessScene& scene, const std::string& name) {
  FrameImage image = renderImage(scene.world(), kWidth, kHeight);
  const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "trailer-shots";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(renderScreenshot(scene.world(), kWidth, kHeight, (dir / (name + ".png")).string(), &error)) << error;
  return image;
}

// Pixels of the ring's green in a box about a point of the frame.
int greenPixelsNear(const FrameImage& image, int cx, int cy, int half) {
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      const Vec4 c = image.at(x, y);
      n += c.y > 180.f && c.x < 140.f && c.z < 160.f;
    }
  return n;
}

TEST(TrailerShotsTest, TheCouplingRingThenTheCoupledRigTurning) {
  HeadlessScene scene("serbest");
  ASSERT_TRUE(pullOutAndBackUnderTheTrailer(scene));
  const FrameImage hint = shoot(scene, "coupling-hint");
  // The ring sits 150 canvas units above the foot of the screen, centred: 1.2 pixels a unit here.
  EXPECT_GT(greenPixelsNear(hint, kWidth / 2, kHeight - 180, 30), 100);

  tapKey(scene, "X");
  keepPace(scene, "W", 2.5f, 150);
  scene.axis("Horizontal", 0.7f);
  keepPace(scene, "W", 2.5f, 180);
  const FrameImage turning = shoot(scene, "coupled-turning");
  EXPECT_EQ(greenPixelsNear(turning, kWidth / 2, kHeight - 180, 30), 0) << "no ring while coupled";
}

TEST(TrailerShotsTest, TheCargoBodyWithItsCoversOpen) {
  HeadlessScene scene("serbest");
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartTruck");
  scene.run(40);
  scene.call("Power#ONOFFTruckCrane.OnTrailer2");
  scene.call("Power#ONOFFTruckCrane.OnImageOnTraile");
  tapKey(scene, "O");
  scene.run(150);
  const FrameImage open = shoot(scene, "covers-open");
  // The badge in its frame at the top of the screen, 92 canvas units right of the middle (1.2
  // pixels a unit here): the body's green on the frame's white.
  const Vec4 badge = open.at(kWidth / 2 + 110, 12 + 18);
  EXPECT_GT(badge.y, badge.x + 40.f);  // green over red
}

}  // namespace
}  // namespace ly
