#pragma once
// The crane missions played as a careful player works them, through the crane's own handlers
// (the on-screen buttons' press and release) and its keys, for the scene tests that need a level
// won or a lift made.
#include <cmath>
#include <string>

#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace mission {

inline const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane#CraneController.";

// Ties the cargo the hook sits on (the cargo key) and lifts it clear: rope in, boom up.
inline void tieAndLift(HeadlessScene& scene) {
  scene.tap("L");
  scene.hold(kCrane, "halatkaldirac", "halatkaldiracdur", 80);
  scene.run(20);
  scene.hold(kCrane, "kolukaldir", "kolkaldirdur", 90);
  scene.run(20);
}

// Pays the rope out for `ropeOut` frames onto the crate under the hook, then ties and lifts it.
inline void pickUp(HeadlessScene& scene, int ropeOut) {
  scene.hold(kCrane, "halatindirac", "halatindiracdur", ropeOut);
  scene.run(30);
  tieAndLift(scene);
}

// Where a point stands from the turret's axis, seen from above: bearing in degrees (clockwise
// from +z) and reach in metres.
struct FromTheTurret {
  double bearing, reach;
};
inline FromTheTurret fromTheTurret(HeadlessScene& scene, double x, double z) {
  Json pivot = scene.watch("CraneTruck/Carrier/TurretMount/Crane/Turret")[0];
  const double dx = x - pivot[0].get<double>(), dz = z - pivot[2].get<double>();
  return {std::atan2(dx, dz) * 180.0 / M_PI, std::hypot(dx, dz)};
}
inline FromTheTurret fromTheTurret(HeadlessScene& scene, const std::string& path) {
  Json at = scene.watch(path)[0];
  return fromTheTurret(scene, at[0].get<double>(), at[2].get<double>());
}
inline const std::string kBoomTip = "CraneTruck/Carrier/TurretMount/Crane/Turret/BoomPivot/Section3/BoomTip";

// Holds one of two crane motions, whichever brings `offBy` toward 0, until it is within
// `tolerance`; then waits for the hook's swing to settle. False when that takes more than
// `maxFrames`.
template <class F>
bool motionUntil(HeadlessScene& scene, F offBy, double tolerance, const char* up, const char* upStop, const char* down,
                 const char* downStop, int maxFrames) {
  const bool raise = offBy() > 0;
  scene.call(kCrane + (raise ? up : down));
  bool there = scene.runUntil([&] { return raise ? offBy() <= tolerance : offBy() >= -tolerance; }, maxFrames);
  scene.call(kCrane + (raise ? upStop : downStop));
  scene.run(90);
  return there;
}

// Slews the turret until the boom points at the ground point (x, z).
inline bool slewOver(HeadlessScene& scene, double x, double z, int maxFrames) {
  auto offBy = [&] {
    return std::remainder(fromTheTurret(scene, x, z).bearing - fromTheTurret(scene, kBoomTip).bearing, 360.0);
  };
  // Clockwise seen from above is to the right.
  return motionUntil(scene, offBy, 0.1, "kabinsagac", "kabinsagacdur", "kabinsolac", "kabinsolacdur", maxFrames);
}
inline bool slewOver(HeadlessScene& scene, const std::string& target, int maxFrames) {
  Json at = scene.watch(target)[0];
  return slewOver(scene, at[0].get<double>(), at[2].get<double>(), maxFrames);
}

// Slews and then luffs, as a player lining the hook up does, until the boom's tip stands over the
// ground point (x, z), so the hook comes down there.
inline bool lineUpOver(HeadlessScene& scene, double x, double z, int maxFrames) {
  if (!slewOver(scene, x, z, maxFrames)) return false;
  // Lowering the boom reaches further.
  auto shortBy = [&] { return fromTheTurret(scene, kBoomTip).reach - fromTheTurret(scene, x, z).reach; };
  return motionUntil(scene, shortBy, 0.03, "kolukaldir", "kolkaldirdur", "koluindir", "kolindirdur", maxFrames);
}
inline bool lineUpOver(HeadlessScene& scene, const std::string& target, int maxFrames) {
  Json at = scene.watch(target)[0];
  return lineUpOver(scene, at[0].get<double>(), at[2].get<double>(), maxFrames);
}

// Pays the rope out until the Tie button of the cargo at `target` shows (the hook sits in its
// zone), then ties it and lifts it clear as pickUp does. False when the hook never gets there.
inline bool pickUpWhenTieShows(HeadlessScene& scene, const std::string& target, int maxFrames) {
  scene.call(kCrane + "halatindirac");
  bool there = scene.runUntil([&] { return scene.watch(target + "#Props.onKey").get<bool>(); }, maxFrames);
  scene.run(10);
  scene.call(kCrane + "halatindiracdur");
  scene.run(30);
  tieAndLift(scene);
  return there;
}

// Slews to the flatbed, lowers the rope until the crate sits on the bed, lets it go and brings the
// boom back down.
inline void setDownRight(HeadlessScene& scene, int slewFrames) {
  scene.hold(kCrane, "kabinsagac", "kabinsagacdur", slewFrames);  // 12 degrees a second
  scene.run(90);
  scene.hold(kCrane, "halatindirac", "halatindiracdur", 15);
  scene.run(60);
  scene.tap("L");
  scene.run(20);
  scene.hold(kCrane, "koluindir", "kolindirdur", 90);
  scene.run(30);
}

// Mission 1 as a careful player works it: crate A a quarter turn and a little more to the
// right, back left to crate B, and crate B onto the bed beside A.
inline void playMissionOne(HeadlessScene& scene) {
  readyTheCrane(scene);
  pickUp(scene, 40);
  setDownRight(scene, 475);
  scene.hold(kCrane, "halatkaldirac", "halatkaldiracdur", 40);
  scene.run(10);
  scene.hold(kCrane, "kabinsolac", "kabinsolacdur", 625);
  scene.run(90);
  pickUp(scene, 80);
  setDownRight(scene, 575);
  scene.run(40);
}

}  // namespace mission
}  // namespace ly
