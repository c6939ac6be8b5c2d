// The trucking level, Trailer 1, driven as a player drives it: couple the loaded semi-trailer, put
// the rig through a figure of eight at a walking pace and at 40 km/h, then haul the container up
// the road to the finish and the level-success panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "host/core/Log.h"
#include "vehicles/TrailerDriving.h"

namespace ly {
namespace {

const std::string kRing = "LevelUi/CouplingHint";

float heading(const Transform& t) {
  const Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// What a stretch of towing did to the rig: how far the kingpin strayed from where it was coupled
// on the fifth wheel, the widest angle between truck and trailer, and the trailer's largest roll
// and pitch (a trailer bucking on its pin shows there).
struct TowRecord {
  float kingpinDrift = 0.f;
  float widestArticulation = 0.f;
  float largestRoll = 0.f;
  float largestPitch = 0.f;
};

struct Rig {
  HeadlessScene& scene;
  const Transform& truck = scene.object("Truck").transform();
  const Transform& trailer = scene.object("SemiTrailer").transform();
  const Transform& kingpin = scene.object("SemiTrailer/Kingpin").transform();
  const Transform& fifthWheel = scene.object("Truck/FifthWheel/Point").transform();
  float coupledGap = 0.f;

  float gap() const { return glm::distance(kingpin.position(), fifthWheel.position()); }
  void record(TowRecord& r) const {
    r.kingpinDrift = std::max(r.kingpinDrift, std::abs(gap() - coupledGap));
    r.widestArticulation = std::max(r.widestArticulation, std::abs(deltaAngle(heading(truck), heading(trailer))));
    r.largestRoll = std::max(r.largestRoll, glm::degrees(std::asin(std::abs(trailer.right().y))));
    r.largestPitch = std::max(r.largestPitch, glm::degrees(std::asin(std::abs(trailer.forward().y))));
  }
  // Holds the pace and steers with the stick until the truck has turned a full circle.
  bool circle(float pace, float steering, TowRecord& r, int maxFrames) {
    float turned = 0.f, last = heading(truck);
    scene.axis("Horizontal", steering);
    for (int i = 0; i < maxFrames && std::abs(turned) < 360.f; ++i) {
      scene.key("W", truckSpeed(scene) < pace);
      scene.run(1);
      const float now = heading(truck);
      turned += deltaAngle(last, now);
      last = now;
      record(r);
    }
    scene.axis("Horizontal", 0.f);
    return std::abs(turned) >= 360.f;
  }
  float distanceTo(Vec3 target) const {
    const Vec3 to = target - truck.position();
    return glm::length(Vec2(to.x, to.z));
  }
  // Drives toward a point on the ground at a pace, steering with the stick; true once `done` holds.
  template <class Done>
  bool driveTo(Vec3 target, float pace, Done done, TowRecord& r, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      const Vec3 to = target - truck.position();
      const float error = deltaAngle(heading(truck), glm::degrees(std::atan2(to.x, to.z)));
      scene.axis("Horizontal", clamp(error / 40.f, -0.6f, 0.6f));
      scene.key("W", truckSpeed(scene) < pace);
      scene.run(1);
      record(r);
    }
    scene.key("W", false);
    return done();
  }
};

TEST(TrailerHaulTest, CoupleTowAFigureOfEightAtAWalkingPaceAndAt40AndHaulTheContainerToTheFinish) {
  LogCapture log;
  HeadlessScene scene("Trailer 1");
  Rig rig{scene};
  ASSERT_TRUE(backUnderTheTrailer(scene, kRing));
  tapKey(scene, "X");
  ASSERT_EQ(scene.watch("SemiTrailer#Trailer.key_joinTrailer_Bool"), false);
  rig.coupledGap = rig.gap();

  struct Stretch {
    const char* label;
    float pace;      // m/s
    float steering;  // stick, either way
    float runUp;     // m of straight to reach the pace
    int maxFrames;   // per circle
  } stretches[] = {{"walking pace", 1.5f, 0.6f, 40.f, 9000}, {"40 km/h", 11.1f, 0.25f, 120.f, 3600}};
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.label);
    TowRecord r;
    // Up to pace on the straight first.
    const Vec3 ahead = rig.truck.position() + rig.truck.forward() * s.runUp;
    ASSERT_TRUE(rig.driveTo(ahead, s.pace, [&] { return rig.distanceTo(ahead) < 5.f; }, r, 3000));
    EXPECT_TRUE(rig.circle(s.pace, -s.steering, r, s.maxFrames)) << "left loop";
    EXPECT_TRUE(rig.circle(s.pace, s.steering, r, s.maxFrames)) << "right loop";
    EXPECT_LT(r.kingpinDrift, 0.05f) << "the kingpin stays on the fifth wheel";
    EXPECT_LT(r.widestArticulation, 60.f) << "the trailer follows without jackknifing";
    EXPECT_LT(r.largestRoll, 8.f);
    EXPECT_LT(r.largestPitch, 3.f);
    std::printf("%s: kingpin drift %.3f m, widest articulation %.1f deg, largest roll %.1f deg, pitch %.1f deg\n",
                s.label, r.kingpinDrift, r.widestArticulation, r.largestRoll, r.largestPitch);
  }

  // Back to the road and up it, round the bend to the finish.
  TowRecord haul;
  const Vec3 road{0.f, 0.f, 150.f}, bend{20.f, 0.f, 175.f}, beyond{140.f, 0.f, 175.f};
  ASSERT_TRUE(rig.driveTo(road, 9.f, [&] { return rig.distanceTo(road) < 6.f; }, haul, 6000));
  ASSERT_TRUE(rig.driveTo(bend, 5.f, [&] { return rig.distanceTo(bend) < 6.f; }, haul, 3000));
  EXPECT_TRUE(rig.driveTo(beyond, 8.f, [&] { return scene.watch("LevelHud/levelbasarili.active") == true; }, haul, 3000))
      << "the level-success panel shows as the container reaches the finish";
  EXPECT_LT(haul.kingpinDrift, 0.05f);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front().text;
}

}  // namespace
}  // namespace ly
