#pragma once
// The crane missions played as a careful player works them, through the crane's own handlers
// (the on-screen buttons' press and release) and its keys, for the scene tests that need a level
// won or a lift made.
#include <string>

#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace mission {

inline const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane#CraneController.";

// Ties the crate under the hook and lifts it clear: rope in, boom up.
inline void pickUp(HeadlessScene& scene, int ropeOut) {
  scene.hold(kCrane, "halatindirac", "halatindiracdur", ropeOut);
  scene.run(30);
  scene.tap("L");
  scene.hold(kCrane, "halatkaldirac", "halatkaldiracdur", 80);
  scene.run(20);
  scene.hold(kCrane, "kolukaldir", "kolkaldirdur", 90);
  scene.run(20);
}

// Slews to the flatbed, lowers the boom and the rope, and lets the crate go on the bed.
inline void setDownRight(HeadlessScene& scene, int slewFrames) {
  scene.hold(kCrane, "kabinsagac", "kabinsagacdur", slewFrames);  // 12 degrees a second
  scene.run(90);
  scene.hold(kCrane, "koluindir", "kolindirdur", 90);
  scene.run(30);
  scene.hold(kCrane, "halatindirac", "halatindiracdur", 30);
  scene.run(60);
  scene.tap("L");
  scene.run(20);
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
