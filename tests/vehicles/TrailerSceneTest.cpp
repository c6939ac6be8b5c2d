// The free-mode semi-trailer as a player meets it, run headless through the same runner as
// `liftyard sim`: from its parking place beside the trailer, pull the truck forward and back it
// round under the trailer with the keys, couple, tow it, leave it on its legs, and swap in the
// cargo body and open its covers.
#include <gtest/gtest.h>

#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "vehicles/TrailerDriving.h"

namespace ly {
namespace {

Vec3 position(HeadlessScene& scene, const std::string& path) {
  Json p = scene.watch(path)[0];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

float kingpinGap(HeadlessScene& scene) {
  return glm::distance(position(scene, "SemiTrailer/Kingpin"), position(scene, "Truck/FifthWheel/Point"));
}

TEST(TrailerSceneTest, PullOutBackRoundUnderCoupleTowUncoupleAndDriveAwayWithTheLegsDown) {
  LogCapture log;
  HeadlessScene scene("serbest");
  const Vec3 parked = position(scene, kTrailerPath);
  EXPECT_GT(std::abs(parked.x - position(scene, "Truck").x), 4.f) << "parked beside the truck, not in line with it";
  ASSERT_TRUE(pullOutAndBackUnderTheTrailer(scene));
  EXPECT_LT(glm::distance(position(scene, kTrailerPath), parked), 0.25f) << "the truck backed under without shoving it away";
  const float heading = glm::degrees(std::acos(std::clamp(
      glm::dot(scene.object("Truck").transform().forward(), scene.object(kTrailerPath).transform().forward()), -1.f, 1.f)));
  EXPECT_LT(heading, 3.f) << "in line with the trailer";
  EXPECT_TRUE(couplingRingShows(scene)) << "the truck stopped with the kingpin still over the fifth wheel";
  EXPECT_LT(scene.watch(kTrailerField + "dist").get<float>(), 0.1f);

  tapKey(scene, "X");
  ASSERT_EQ(scene.watch(kTrailerField + "key_joinTrailer_Bool"), false);
  EXPECT_EQ(scene.component<AudioSource>(kTrailerPath).oneShotsPlaying(), 1) << "the coupling clanks";
  EXPECT_FALSE(couplingRingShows(scene));
  EXPECT_EQ(scene.watch("SemiTrailer/Stand.localPosition"), Json::array({0.0, 0.42, -2.6}));
  const float coupledGap = kingpinGap(scene);

  // Tow it 12 m at a walking pace: the kingpin stays on the fifth wheel all the way.
  const Vec3 trailerStart = position(scene, kTrailerPath);
  float widest = 0.f;
  for (int i = 0; i < 12; ++i) {
    keepPace(scene, "W", 1.5f, 60);
    widest = std::max(widest, std::abs(kingpinGap(scene) - coupledGap));
  }
  scene.run(90);
  EXPECT_LT(widest, 0.05f);
  EXPECT_GT(position(scene, kTrailerPath).z - trailerStart.z, 10.f);
  EXPECT_LT(position(scene, "SemiTrailer/Stand/FootL").y, 0.5f + 0.1f) << "the legs are up, clear of the road";
  EXPECT_GT(position(scene, "SemiTrailer/Stand/FootL").y, 0.3f);

  // Uncouple and drive away: the trailer stays where it was left, on its legs.
  tapKey(scene, "X");
  ASSERT_EQ(scene.watch(kTrailerField + "key_joinTrailer_Bool"), true);
  const Vec3 leftAt = position(scene, kTrailerPath);
  keepPace(scene, "W", 2.f, 180);
  scene.run(120);
  EXPECT_GT(kingpinGap(scene), 3.f);
  EXPECT_LT(glm::distance(position(scene, kTrailerPath), leftAt), 0.1f);
  EXPECT_NEAR(position(scene, "SemiTrailer/Kingpin").y, 1.36f, 0.05f) << "standing on its lowered legs";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front().text;
}

TEST(TrailerSceneTest, TheCargoBodyTakesTheFifthWheelsPlaceAndOpensItsCovers) {
  LogCapture log;
  HeadlessScene scene("serbest");
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.OnTrailer2");
  EXPECT_EQ(scene.watch("Truck/CargoBody.active"), false) << "refused with the engine off";
  scene.call("Power#ONOFFTruckCrane.StartTruck");
  scene.run(40);
  scene.press("YardUi/Electrics/TrailerSwap");
  scene.release("YardUi/Electrics/TrailerSwap");
  scene.run(2);
  ASSERT_EQ(scene.watch("Truck/CargoBody.active"), true);
  EXPECT_EQ(scene.watch("Truck/FifthWheel.active"), false);
  EXPECT_EQ(scene.watch("SemiTrailer.active"), false);
  EXPECT_TRUE(log.contains("acti"));

  AudioSource& bodySound = scene.component<AudioSource>("Truck/CargoBody");
  EXPECT_EQ(bodySound.oneShotsPlaying(), 0);
  tapKey(scene, "O");
  EXPECT_EQ(bodySound.oneShotsPlaying(), 1) << "the covers' latches sound as they open";
  scene.run(120);
  // Each cover hangs from its top edge; open, it points out from the body and a little up.
  const Transform& truck = scene.object("Truck").transform();
  auto hangs = [&](const std::string& cover) { return scene.object("Truck/CargoBody/" + cover).transform().rotation() * -kUp; };
  EXPECT_LT(glm::dot(hangs("CoverLeft"), truck.right()), -0.97f) << "swung up and out to the left";
  EXPECT_GT(glm::dot(hangs("CoverRight"), truck.right()), 0.97f) << "swung up and out to the right";
  EXPECT_LT(glm::dot(hangs("CoverBack"), truck.forward()), -0.99f) << "swung up and out behind";
  EXPECT_GT(hangs("CoverBack").y, 0.f);

  scene.call("Power#ONOFFTruckCrane.OnTrailer2");
  scene.run(1);
  EXPECT_EQ(scene.watch("Truck/CargoBody.active"), false);
  EXPECT_EQ(scene.watch("SemiTrailer.active"), true);
  EXPECT_TRUE(log.contains("kapatti"));
}

}  // namespace
}  // namespace ly
